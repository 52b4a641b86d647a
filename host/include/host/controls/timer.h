// TTimer: a component that raises OnTimer every Interval milliseconds while it is enabled.
#pragma once

#include <cstdint>

#include "host/core/component.h"

namespace host {

class TTimer : public TComponent {
  HOST_CLASS(TTimer, TComponent)
 public:
  explicit TTimer(TComponent* Owner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  // Milliseconds between two OnTimer events; 0 stops the timer.
  uint32_t Interval() const { return FInterval; }
  void SetInterval(uint32_t Value);
  const TNotifyEvent& OnTimer() const { return FOnTimer; }
  void SetOnTimer(TNotifyEvent Value);

  void Loaded() override;
  static void DeclareProperties(TPropertyDecl<TTimer>& P);

 protected:
  virtual void Timer();

 private:
  // Starts or stops the underlying timer to match Enabled, Interval and OnTimer.
  void UpdateTimer();
  bool FEnabled = true;
  uint32_t FInterval = 1000;
  TNotifyEvent FOnTimer;
  uintptr_t FTimerId = 0;
};

}  // namespace host
