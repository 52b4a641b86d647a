/*
 * Runs a host timer for a component and calls OnTimer on its ticks. Property changes, the end of
 * loading and destruction all lead to UpdateTimer, which drops the running timer and starts a new
 * one only when its conditions hold. FTimerId is nonzero just while a timer is set.
 */
#include "host/controls/timer.h"

#include "host/controls/forms.h"
#include "host/windows/timers.h"

namespace host {

HOST_IMPLEMENT_CLASS(TTimer)

TTimer::TTimer(TComponent* Owner) : TComponent(Owner) {}

TTimer::~TTimer() {
  // The callback holds a raw this, so the timer must be killed before the object goes; with
  // FEnabled false, UpdateTimer kills it and starts none.
  FEnabled = false;
  UpdateTimer();
}

void TTimer::DeclareProperties(TPropertyDecl<TTimer>& P) {
  P.Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true);
  P.Integer("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000).Range(0, 4294967295);
  P.Event<TNotifyEvent::Signature>("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
}

void TTimer::SetEnabled(bool Value) {
  if (FEnabled == Value)
    return;
  FEnabled = Value;
  UpdateTimer();
}

void TTimer::SetInterval(uint32_t Value) {
  if (FInterval == Value)
    return;
  FInterval = Value;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent Value) {
  FOnTimer = std::move(Value);
  UpdateTimer();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

void TTimer::Timer() {
  if (FOnTimer)
    FOnTimer(this);
}

void TTimer::UpdateTimer() {
  if (FTimerId) {
    KillTimer(nullptr, FTimerId);
    FTimerId = 0;
  }
  if (!FEnabled || FInterval == 0 || !FOnTimer || ComponentState().Contains(csLoading) ||
      ComponentState().Contains(csDesigning)) {
    return;
  }
  FTimerId = SetTimer(nullptr, 0, FInterval, [this](HWND, uint32_t, uintptr_t, uint32_t) {
    try {
      Timer();
    } catch (...) {
      // A failed OnTimer is reported as the timer's, and the timer goes on ticking.
      if (!HasApplication())
        throw;
      Application().HandleException(this);
    }
  });
}

}  // namespace host
