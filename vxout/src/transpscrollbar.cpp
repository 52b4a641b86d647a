// The transparent scroll bar: range and position, the arrow geometry, painting and the repeat
// while an arrow is held.
#include "vxout/transpscrollbar.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "controlcanvas.h"
#include "host/graphics/framecontrol.h"
#include "host/graphics/theme.h"
#include "host/windows/input.h"

namespace vx {

using namespace host;

HOST_IMPLEMENT_CLASS(TCustomVXTranspScrollBar)
HOST_IMPLEMENT_CLASS(TVXTranspScrollBar)

namespace {
// Clamps instead of casting, since a cast would wrap a value beyond the int range and could swap
// two edges.
int ClampBarEdge(int64_t Value) {
  return static_cast<int>(
      std::clamp<int64_t>(Value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

TCustomVXTranspScrollBar::TCustomVXTranspScrollBar(TComponent* Owner) : TGraphicControl(Owner) {
  FTimer = new TTimer(this);
  FTimer->SetEnabled(false);
  FTimer->SetOnTimer(TNotifyEvent([this](TObject* Sender) { OnTimer(Sender); }));
  SetBounds(Left(), Top(), 100, 100);
  SetColor(clSilver);
  SetTransparent(false);
  InitAutoSize();
}

TCustomVXTranspScrollBar::~TCustomVXTranspScrollBar() {
  // Freed before the base destructor runs, so that no tick can reach OnTimer on a bar that is half
  // gone.
  FTimer->Free();
  FTimer = nullptr;
}

void TCustomVXTranspScrollBar::DeclareProperties(TPropertyDecl<TCustomVXTranspScrollBar>& P) {
  using C = TCustomVXTranspScrollBar;
  DeclareVersion(P, &C::FVersion);
  P.Boolean("AutoSize", &C::AutoSize, &C::SetAutoSize).AlwaysStored().Protected();
  P.Integer("Max", &C::Max, &C::SetMax).AlwaysStored().Protected();
  P.Integer("Min", &C::Min, &C::SetMin).AlwaysStored().Protected();
  P.Integer("Position", &C::Position, &C::SetPosition).AlwaysStored().Protected();
  P.Enum("Kind", &C::Kind, &C::SetKind).AlwaysStored().Protected();
  P.Boolean("Transparent", &C::GetTransparent, &C::SetTransparent).AlwaysStored().Protected();
  P.Integer("Frequency", &C::Frequency, &C::SetFrequency).AlwaysStored().Protected();
  P.Integer("Shift", &C::Shift, &C::SetShift).AlwaysStored().Protected();
  P.Event("OnChange", &C::OnChange).Protected();
}

void TVXTranspScrollBar::DeclareProperties(TPropertyDecl<TVXTranspScrollBar>& P) {
  // The bounds first, as every control writes them; Max before Min and Position, so that a
  // stored range above the default one is not cut on the way in.
  for (const char* Name :
       {"Left",       "Top",         "Width",       "Height",         "AutoSize",
        "Max",        "Min",         "Position",    "Kind",           "Transparent",
        "Frequency",  "Shift",       "OnChange",    "Color",          "Align",
        "Hint",       "ShowHint",    "Visible",     "ParentShowHint", "OnClick",
        "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"}) {
    P.Publish(Name);
  }
}

// ---- range and position

void TCustomVXTranspScrollBar::SetMin(int Value) {
  if (Value == FMin)
    return;
  // Stored before it is checked: a value above FMax recurses once with FMax and ends there. In a
  // range of 0 to 100 at position 20, SetMin(150) leaves FMin and FPosition at 100.
  FMin = Value;
  if (FMin > FMax)
    SetMin(FMax);
  if (FPosition < FMin)
    SetPosition(FMin);
  Invalidate();
}

void TCustomVXTranspScrollBar::SetMax(int Value) {
  if (Value == FMax)
    return;
  // A maximum below FMin pulls FMin down with it. In a range of 10 to 100 at position 80,
  // SetMax(5) leaves FMin, FMax and FPosition at 5.
  FMax = Value;
  if (FMax < FMin)
    SetMin(FMax);
  if (FPosition > FMax)
    SetPosition(FMax);
  Invalidate();
}

void TCustomVXTranspScrollBar::SetPosition(int Value) {
  // A value outside the range is dropped, not clamped, so the range setters pass the limit itself.
  if (Value == FPosition || Value < FMin || Value > FMax)
    return;
  // Old may lie outside the range when SetMin or SetMax has just narrowed it, hence the <= and >=
  // in the test below.
  int Old = FPosition;
  FPosition = Value;
  if (OnChange)
    OnChange(this);
  // Only at an end does an arrow appear or vanish.
  if (Old <= FMin || Old >= FMax || Value <= FMin || Value >= FMax)
    Invalidate();
}

// ---- appearance and size

void TCustomVXTranspScrollBar::SetKind(TScrollBarKind Value) {
  if (Loading()) {
    // While loading, the kind is stored alone, so that the width and height being read are not
    // swapped.
    FKind = Value;
    return;
  }
  if (Value == FKind)
    return;
  // FKind changes before the sides are swapped, because SetBounds leads through WM_SIZE to
  // InitAutoSize, which picks the axis by it. A vertical bar of 17 by 100 becomes 100 by 17.
  FKind = Value;
  SetBounds(Left(), Top(), Height(), Width());
  InitAutoSize();
}

void TCustomVXTranspScrollBar::SetAutoSize(bool Value) {
  if (Loading()) {
    FAutoSize = Value;
    return;
  }
  if (Value == FAutoSize)
    return;
  FAutoSize = Value;
  InitAutoSize();
  Invalidate();
}

// Sets the thickness, leaves the length alone and takes the system's arrow length into
// FButtonSize. WMSize calls this too; that ends by itself, because SetBounds sends no WM_SIZE to a
// bar that already has the thickness.
void TCustomVXTranspScrollBar::InitAutoSize() {
  if (!FAutoSize)
    return;
  if (FKind == sbHorizontal) {
    FButtonSize = GetSystemMetrics(SM_CXHSCROLL);
    SetHeight(GetSystemMetrics(SM_CYHSCROLL));
  } else {
    SetWidth(GetSystemMetrics(SM_CXVSCROLL));
    FButtonSize = GetSystemMetrics(SM_CYVSCROLL);
  }
}

bool TCustomVXTranspScrollBar::GetTransparent() const {
  return !ControlStyle().Contains(csOpaque);
}

void TCustomVXTranspScrollBar::SetTransparent(bool Value) {
  if (Value == GetTransparent())
    return;
  TControlStyle Style = ControlStyle();
  if (Value)
    Style >> csOpaque;
  else
    Style << csOpaque;
  SetControlStyle(Style);
  Repaint();
}

void TCustomVXTranspScrollBar::SetFrequency(int Value) {
  // Zero and negative values are ignored. A new value counts from the next press, when MouseDown
  // hands it to the timer.
  if (Value != FFrequency && Value > 0)
    FFrequency = Value;
}

void TCustomVXTranspScrollBar::SetShift(int Value) {
  if (Value == FShift)
    return;
  FShift = Value;
  Invalidate();
}

void TCustomVXTranspScrollBar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  int OldWidth = Width();
  int OldHeight = Height();
  TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // The size is read back after the base call, so what counts is the size the bar really took. A
  // pure move sends no WM_SIZE.
  if ((Width() != OldWidth || Height() != OldHeight) && !Loading())
    Perform(WM_SIZE, SIZE_RESTORED, MAKELPARAM(Width(), Height()));
}

void TCustomVXTranspScrollBar::WMSize(TMessage& Message) {
  DefaultHandler(Message);
  InitAutoSize();
}

void TCustomVXTranspScrollBar::Loaded() {
  TGraphicControl::Loaded();
  SetKind(FKind);
  SetAutoSize(FAutoSize);
}

// ---- arrows

TRect TCustomVXTranspScrollBar::GetButtonRect(bool Up) {
  // In 64 bits: a stored Shift or size near the 32-bit limits must not overflow.
  const int64_t W = Width();
  const int64_t H = Height();
  const int64_t S = FShift;
  // A is the length left for both arrows once Shift is taken off each end; P is how far an arrow's
  // inner edge lies from its end of the bar. With width 100, Shift 5 and FButtonSize 17, A is 90
  // and P is 22: the arrows span 5 to 22 and 78 to 95. With width 20 and no Shift they share the
  // bar, 0 to 10 and 10 to 20.
  const int64_t A = (FKind == sbHorizontal ? W : H) - 2 * S;
  int64_t P = 0;
  if (A > 0) {
    int64_t L = A > 2 * int64_t{FButtonSize} ? FButtonSize : A / 2;
    P = L > 0 ? L + S : L;
  }
  // No room for an arrow: PtInRect finds no point in the empty rectangle, so the arrow cannot be
  // pressed.
  if (P == 0)
    return TRect();
  auto R = [](int64_t Left, int64_t Top, int64_t Right, int64_t Bottom) {
    return TRect{ClampBarEdge(Left), ClampBarEdge(Top), ClampBarEdge(Right), ClampBarEdge(Bottom)};
  };
  if (FKind == sbHorizontal)
    return Up ? R(S, 0, P, H) : R(W - P, 0, W - S, H);
  return Up ? R(0, S, W, P) : R(0, H - P, W, H - S);
}

void TCustomVXTranspScrollBar::DrawButton(bool Up, bool Pressed) {
  detail::DrawOnControlCanvas(*this, *Canvas(), [&] {
    uint32_t Glyph = FKind == sbHorizontal ? (Up ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT)
                                           : (Up ? DFCS_SCROLLUP : DFCS_SCROLLDOWN);
    if (Pressed)
      Glyph |= DFCS_PUSHED;
    DrawFrameControl(Canvas()->Handle(), GetButtonRect(Up), DFC_SCROLL, Glyph);
  });
}

void TCustomVXTranspScrollBar::Paint() {
  Canvas()->Brush().SetColor(Color());
  Canvas()->Brush().SetStyle(bsSolid);
  if (!GetTransparent())
    Canvas()->FillRect(GetClientRect());
  if (Designing()) {
    DrawButton(true, false);
    DrawButton(false, false);
    return;
  }
  bool Held = HoldsCapture();
  if (FPosition > FMin)
    DrawButton(true, Held && FUpButton);
  if (FPosition < FMax)
    DrawButton(false, Held && !FUpButton);
}

// ---- the hold

bool TCustomVXTranspScrollBar::HoldsCapture() const {
  return GetCaptureControl() == this;
}

bool TCustomVXTranspScrollBar::DoPosition() {
  // The limit is tested before the step, so FPosition - 1 can neither pass FMin nor overflow.
  if (FUpButton) {
    if (FPosition <= FMin)
      return false;
    SetPosition(FPosition - 1);
    return true;
  }
  if (FPosition >= FMax)
    return false;
  SetPosition(FPosition + 1);
  return true;
}

void TCustomVXTranspScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft)
    return;
  if (PtInRect(GetButtonRect(true), {X, Y}) && FPosition > FMin)
    FUpButton = true;
  else if (PtInRect(GetButtonRect(false), {X, Y}) && FPosition < FMax)
    FUpButton = false;
  else
    return;
  // No step is made here: the first comes with a tick or with the release. Away from the ends, a
  // short click steps once, and a hold of three ticks released over the arrow steps four times.
  FPressed = true;
  DrawButton(FUpButton, true);
  FTimer->SetInterval(static_cast<uint32_t>(FFrequency));
  FTimer->SetEnabled(true);
}

void TCustomVXTranspScrollBar::MouseMove(TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (!HoldsCapture())
    return;
  // FUpButton stays as the press set it, so sliding onto the other arrow does not switch the
  // direction.
  bool Over = PtInRect(GetButtonRect(FUpButton), {X, Y});
  if (Over == FPressed)
    return;
  FPressed = Over;
  if (Inside())
    DrawButton(FUpButton, FPressed);
}

void TCustomVXTranspScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft)
    return;
  // Stopped before the step, whose OnChange handler may run a message loop and so let in another
  // tick.
  FTimer->SetEnabled(false);
  if (PtInRect(GetButtonRect(FUpButton), {X, Y}))
    DoPosition();
  if (Inside())
    DrawButton(FUpButton, false);
}

void TCustomVXTranspScrollBar::OnTimer(TObject*) {
  // The release may never come here once the capture went elsewhere (another window took it,
  // the bar was hidden): a tick then ends the repeat instead of stepping on.
  if (!HoldsCapture() || !Showing()) {
    FTimer->SetEnabled(false);
    return;
  }
  // The timer keeps running while the pointer is off the arrow, so stepping resumes once it is
  // back.
  if (PtInRect(GetButtonRect(FUpButton), ScreenToClient(GetCursorPos())))
    DoPosition();
}

}  // namespace vx
