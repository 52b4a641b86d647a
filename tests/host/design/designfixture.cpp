/*
 * Publishes the gauge's and the alarm's properties and events for the designer's editors to find,
 * and records mouse presses, handler calls and designer requests in plain members that the tests
 * read back afterwards.
 */
#include "host/design/designfixture.h"

namespace designtest {

HOST_IMPLEMENT_CLASS(TGauge)
HOST_IMPLEMENT_CLASS(TBigGauge)
HOST_IMPLEMENT_CLASS(TCounter)
HOST_IMPLEMENT_CLASS(TAlarm)
HOST_IMPLEMENT_CLASS(TGaugeForm)

void TGauge::DeclareProperties(TPropertyDecl<TGauge>& P) {
  P.Publish("Caption");
  P.Publish("Color");
  P.Publish("Font");
  P.Integer("Position", &TGauge::Position, &TGauge::SetPosition).Range(-100, 100);
  P.Enum("Kind", &TGauge::FKind, &TGauge::FKind);
  P.Set("Parts", &TGauge::FParts, &TGauge::FParts);
  P.Float("Ratio", &TGauge::FRatio, &TGauge::FRatio);
  P.Boolean("Lit", &TGauge::FLit, &TGauge::FLit);
  P.String("Unit", &TGauge::FUnit, &TGauge::FUnit);
  // With no writer given, the editors treat this property as read-only.
  P.String("Serial", &TGauge::FSerial, nullptr);
  P.Component("Buddy", &TGauge::FBuddy, &TGauge::FBuddy);
  P.Publish("OnClick");
  P.Event("OnChange", &TGauge::OnChange);
}

void TGauge::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  ++Presses;
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TGauge::CMDesignHitTest(TWMMouse& Message) {
  // Integer division sets the border: at a width of 101 the limit is 50, so an XPos of 49 answers
  // 1 and 50 answers 0.
  Message.Result = Message.XPos < Width() / 2 ? 1 : 0;
}

void TAlarm::DeclareProperties(TPropertyDecl<TAlarm>& P) {
  P.Event("OnRing", &TAlarm::OnRing);
  P.Event("OnSnooze", &TAlarm::OnSnooze);
}

void TGaugeForm::Gauge1Change(TObject* Sender) {
  Changes.push_back(Sender);
}

void TLoggingDesigner::Modified() {
  TDesigner::Modified();
  Log.push_back("Modified");
}

void TLoggingDesigner::ShowMethod(const std::string& Name) {
  TDesigner::ShowMethod(Name);
  Log.push_back("Show " + Name);
}

}  // namespace designtest
