// What the designer tests design: a gauge control that publishes a property of every kind and
// asks for the presses on its left half at design time, a descendant of it, a form class with
// one handler, and a designer of the tests' own that logs what the editors ask of it.
#pragma once

#include <string>
#include <vector>

#include "host/controls/forms.h"
#include "host/controls/wincontrol.h"
#include "host/design/designer.h"
#include "host/windows/messageviews.h"

namespace designtest {

using namespace host;

HOST_ENUM(TGaugeKind, gkBar, gkDial, gkText)
HOST_ENUM(TGaugePart, gpFrame, gpScale, gpNeedle)
using TGaugeParts = TSet<TGaugePart>;

class TGauge : public TCustomControl {
  HOST_CLASS(TGauge, TCustomControl)
 public:
  using TCustomControl::TCustomControl;
  int Position() const { return FPosition; }
  void SetPosition(int Value) { FPosition = Value; }
  static void DeclareProperties(TPropertyDecl<TGauge>& P);

  TGaugeKind FKind = gkBar;
  TGaugeParts FParts{gpFrame};
  double FRatio = 0.5;
  bool FLit = false;
  std::string FUnit;
  std::string FSerial = "G-1";
  TGauge* FBuddy = nullptr;
  TNotifyEvent OnChange;
  int Presses = 0;

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // Its left half takes presses at design time.
  HOST_MESSAGE(CM_DESIGNHITTEST, CMDesignHitTest, TWMMouse)

 private:
  int FPosition = 0;
};

// A descendant, for the lookups that go up the class chain.
class TBigGauge : public TGauge {
  HOST_CLASS(TBigGauge, TGauge)
 public:
  using TGauge::TGauge;
};

// A component without events, and one whose only event is not a preferred one.
class TCounter : public TComponent {
  HOST_CLASS(TCounter, TComponent)
 public:
  using TComponent::TComponent;
};
class TAlarm : public TComponent {
  HOST_CLASS(TAlarm, TComponent)
 public:
  using TComponent::TComponent;
  static void DeclareProperties(TPropertyDecl<TAlarm>& P);
  TNotifyEvent OnRing;
  TNotifyEvent OnSnooze;
};

// A form class that has the handler Gauge1Change.
class TGaugeForm : public TForm {
  HOST_CLASS(TGaugeForm, TForm)
 public:
  using TForm::TForm;
  void Gauge1Change(TObject* Sender);
  HOST_METHOD(Gauge1Change)
  std::vector<TObject*> Changes;
};

// Logs the notices and requests that reach it, in order.
class TLoggingDesigner : public TDesigner {
 public:
  using TDesigner::TDesigner;
  void Modified() override;
  void ShowMethod(const std::string& Name) override;
  std::vector<std::string> Log;
};

}  // namespace designtest
