// The scroll button: its glyphs, its size and the repeat while it is held.
#include "vxout/scrollbutton.h"

#include <array>

#include "controlcanvas.h"
#include "host/graphics/framecontrol.h"
#include "host/graphics/theme.h"
#include "host/windows/input.h"

namespace vx {

using namespace host;

// The button repaints itself straight from its mouse handlers. MouseDown starts the hold,
// MouseMove follows the cursor in and out, the timer repeats OnSelect, and EndHold closes the hold
// whether the mouse button goes up or the capture is lost.
HOST_IMPLEMENT_CLASS(TCustomVXScrollButton)
HOST_IMPLEMENT_CLASS(TVXScrollButton)

namespace {

struct TScrollButtonGlyph {
  uint32_t Kind;
  uint32_t State;
};

// The frame control of each style, in the enumeration's order.
constexpr std::array<TScrollButtonGlyph, 9> ScrollButtonGlyphs{{
    {DFC_SCROLL, DFCS_SCROLLDOWN},
    {DFC_SCROLL, DFCS_SCROLLLEFT},
    {DFC_SCROLL, DFCS_SCROLLRIGHT},
    {DFC_SCROLL, DFCS_SCROLLUP},
    {DFC_CAPTION, DFCS_CAPTIONCLOSE},
    {DFC_CAPTION, DFCS_CAPTIONHELP},
    {DFC_CAPTION, DFCS_CAPTIONMAX},
    {DFC_CAPTION, DFCS_CAPTIONMIN},
    {DFC_CAPTION, DFCS_CAPTIONRESTORE},
}};

}  // namespace

// The timer exists from the start but stays off until MouseDown starts a hold. SetAutoSize(true)
// also gives the new button its first size.
TCustomVXScrollButton::TCustomVXScrollButton(TComponent* Owner) : TCustomControl(Owner) {
  FTimer = new TTimer(this);
  FTimer->SetEnabled(false);
  FTimer->SetOnTimer(TNotifyEvent([this](TObject* Sender) { OnTimer(Sender); }));
  SetAutoSize(true);
}

TCustomVXScrollButton::~TCustomVXScrollButton() {
  FTimer->Free();
  FTimer = nullptr;
}

void TCustomVXScrollButton::DeclareProperties(TPropertyDecl<TCustomVXScrollButton>& P) {
  DeclareVersion(P, &TCustomVXScrollButton::FVersion);
  P.Boolean("AutoSize", &TCustomVXScrollButton::AutoSize, &TCustomVXScrollButton::SetAutoSize)
      .AlwaysStored()
      .Protected();
  P.Enum("ButtonStyle", &TCustomVXScrollButton::ButtonStyle, &TCustomVXScrollButton::SetButtonStyle)
      .AlwaysStored()
      .Protected();
  P.Integer("Frequency", &TCustomVXScrollButton::Frequency, &TCustomVXScrollButton::SetFrequency)
      .AlwaysStored()
      .Protected();
  P.Event("OnSelect", &TCustomVXScrollButton::OnSelect).Protected();
}

void TVXScrollButton::DeclareProperties(TPropertyDecl<TVXScrollButton>& P) {
  // The bounds first, as every control writes them: a stored AutoSize then squares the button
  // again, and a cleared one keeps the stored size.
  for (const char* Name :
       {"Left", "Top", "Width", "Height", "AutoSize", "ButtonStyle", "Frequency", "OnSelect",
        "Enabled", "Align", "Hint", "ShowHint", "Visible", "ParentShowHint", "OnClick",
        "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"}) {
    P.Publish(Name);
  }
}

// There is no test for an unchanged value, so setting true again squares a button that was resized
// in between.
void TCustomVXScrollButton::SetAutoSize(bool Value) {
  FAutoSize = Value;
  InitAutoSize();
  Invalidate();
}

void TCustomVXScrollButton::SetButtonStyle(TVXScrollButtonStyle Value) {
  if (Value == FButtonStyle)
    return;
  FButtonStyle = Value;
  Invalidate();
}

// Zero and negative values are ignored and the former frequency stays. A change during a hold does
// not reach the running timer, as MouseDown sets the interval at each press.
void TCustomVXScrollButton::SetFrequency(int Value) {
  if (Value != FFrequency && Value > 0)
    FFrequency = Value;
}

// The side is the system's width of a vertical scroll bar, so the button matches the bars around
// it.
void TCustomVXScrollButton::InitAutoSize() {
  if (!FAutoSize)
    return;
  int Side = GetSystemMetrics(SM_CXVSCROLL);
  SetHeight(Side);
  SetWidth(Side);
}

// Loading may have set a width and height of its own; with AutoSize on, the square is restored
// here.
void TCustomVXScrollButton::Loaded() {
  TCustomControl::Loaded();
  InitAutoSize();
}

void TCustomVXScrollButton::DrawButton(bool Pressed) {
  detail::DrawOnControlCanvas(*this, *Canvas(), [&] {
    // A style outside the table (a value cast from a number) draws the default arrow.
    const TScrollButtonGlyph& Glyph = FButtonStyle < ScrollButtonGlyphs.size()
                                          ? ScrollButtonGlyphs[FButtonStyle]
                                          : ScrollButtonGlyphs[vxsbs_ScrollDown];
    uint32_t State = Glyph.State;
    // Pushed and inactive are flags added to the glyph's own state, so both can apply to one
    // drawing.
    if (Pressed)
      State |= DFCS_PUSHED;
    if (!Enabled())
      State |= DFCS_INACTIVE;
    DrawFrameControl(Canvas()->Handle(), GetClientRect(), Glyph.Kind, State);
  });
}

void TCustomVXScrollButton::Paint() {
  DrawButton(false);
}

void TCustomVXScrollButton::DoOnSelect() {
  if (FPressed && OnSelect)
    OnSelect(this);
}

// ---- the hold

bool TCustomVXScrollButton::HoldsCapture() {
  return HandleAllocated() && GetCapture() == Handle();
}

// FPressed has to be set before DoOnSelect, which fires only while it is true. The first OnSelect
// thus comes with the press itself, and the timer supplies the later ones.
void TCustomVXScrollButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft)
    return;
  DrawButton(true);
  FPressed = true;
  SetCapture(Handle());
  FTimer->SetInterval(static_cast<uint32_t>(FFrequency));
  FTimer->SetEnabled(true);
  DoOnSelect();
}

void TCustomVXScrollButton::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!HoldsCapture())
    return;
  bool Over = PtInRect(GetClientRect(), {X, Y});
  // Only crossing the edge redraws the button. The timer keeps running outside, since OnTimer
  // checks the cursor position for itself.
  if (Over != FPressed) {
    FPressed = Over;
    DrawButton(FPressed);
  }
}

void TCustomVXScrollButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  // The hold ends before the capture is released, so that WMCaptureChanged finds the timer off and
  // FPressed false and does not end it a second time.
  EndHold();
  if (HoldsCapture())
    ReleaseCapture();
}

// The cursor is read afresh at each tick: outside the button the tick passes silently, and the
// repeat resumes when the cursor returns.
void TCustomVXScrollButton::OnTimer(TObject*) {
  TPoint P = ScreenToClient(GetCursorPos());
  if (PtInRect(GetClientRect(), P) && OnSelect)
    OnSelect(this);
}

void TCustomVXScrollButton::EndHold() {
  FTimer->SetEnabled(false);
  FPressed = false;
  DrawButton(false);
}

// Reporting the background as erased avoids flicker, as Paint draws the frame control over the
// whole client area.
void TCustomVXScrollButton::WMEraseBkgnd(TMessage& Message) {
  Message.Result = 1;
}

void TCustomVXScrollButton::CMVisibleChanged(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  FTimer->SetEnabled(false);
  // Releasing the capture leads to WMCaptureChanged, which clears a FPressed that is still set.
  if (HoldsCapture())
    ReleaseCapture();
}

// Capture can be taken away without a MouseUp, for instance by another window. Without this
// handler the timer would go on repeating.
void TCustomVXScrollButton::WMCaptureChanged(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  if (FTimer->Enabled() || FPressed)
    EndHold();
}

}  // namespace vx
