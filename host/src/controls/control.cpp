/*
 * Gives a control its bounds, alignment, inherited appearance, mouse handling and published
 * properties, along with the size limits it owns. Setters store a value and then tell the control
 * through Perform, so the reactions sit in the message handlers. Incoming messages go through
 * WindowProc to WndProc, which lets design-time and drag handling take mouse messages before
 * Dispatch. The parent does the aligning, the invalidating and the membership changes, so most of
 * those methods do nothing without one. Colour, font, 3D look, hint display and reading direction
 * share one table-driven scheme that follows the parent until the control gets a value of its own.
 */
#include "host/controls/control.h"

#include <algorithm>
#include <utility>

#include "controlglobals.h"
#include "host/controls/dragdrop.h"
#include "host/controls/menus.h"
#include "host/controls/wincontrol.h"
#include "host/core/exceptions.h"
#include "host/graphics/text.h"
#include "host/windows/input.h"

namespace host {

HOST_IMPLEMENT_CLASS(TSizeConstraints)
HOST_IMPLEMENT_CLASS(TControl)

// ---- TSizeConstraints

void TSizeConstraints::DeclareProperties(TPropertyDecl<TSizeConstraints>& P) {
  // Zero, the default for all four limits, means no limit, which is why each range starts there.
  P.Integer("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight)
      .Default(0)
      .Range(0, INT32_MAX);
  P.Integer("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth)
      .Default(0)
      .Range(0, INT32_MAX);
  P.Integer("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight)
      .Default(0)
      .Range(0, INT32_MAX);
  P.Integer("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth)
      .Default(0)
      .Range(0, INT32_MAX);
}

// Keeps the minimum from exceeding an active maximum by lowering it. With a minimum of 50, a
// maximum of 30 brings the minimum down to 30, while a maximum of 0 lifts the limit and leaves 50
// alone. The other field is written directly, so Changed runs once for the pair.
void TSizeConstraints::SetMaxHeight(int Value) {
  if (Value == FMaxHeight)
    return;
  FMaxHeight = Value;
  if (Value > 0 && Value < FMinHeight)
    FMinHeight = Value;
  Changed();
}

void TSizeConstraints::SetMaxWidth(int Value) {
  if (Value == FMaxWidth)
    return;
  FMaxWidth = Value;
  if (Value > 0 && Value < FMinWidth)
    FMinWidth = Value;
  Changed();
}

// The mirror case: the limit set last wins, so a larger minimum pushes the maximum up. With a
// maximum of 30, a minimum of 40 makes both 40. A maximum of 0 stays 0, because raising it would
// create a limit nobody asked for.
void TSizeConstraints::SetMinHeight(int Value) {
  if (Value == FMinHeight)
    return;
  FMinHeight = Value;
  if (FMaxHeight > 0 && Value > FMaxHeight)
    FMaxHeight = Value;
  Changed();
}

void TSizeConstraints::SetMinWidth(int Value) {
  if (Value == FMinWidth)
    return;
  FMinWidth = Value;
  if (FMaxWidth > 0 && Value > FMaxWidth)
    FMaxWidth = Value;
  Changed();
}

// Copies the fields without the setters, so the pairs are never adjusted against half-copied
// values and Changed runs once, after all four are in place. It runs even when the values were
// equal already.
void TSizeConstraints::Assign(TPersistent* Source) {
  auto* Other = As<TSizeConstraints>(Source);
  if (!Other) {
    TPersistent::Assign(Source);
    return;
  }
  FMinWidth = Other->FMinWidth;
  FMinHeight = Other->FMinHeight;
  FMaxWidth = Other->FMaxWidth;
  FMaxHeight = Other->FMaxHeight;
  Changed();
}

TPersistent* TSizeConstraints::GetOwner() {
  return FControl;
}

// While the control is loading its bounds are left alone, but OnChange is still called.
void TSizeConstraints::Changed() {
  // The control takes its own bounds again, which applies the new limits.
  if (FControl && !FControl->ComponentState().Contains(csLoading)) {
    FControl->SetBounds(FControl->Left(), FControl->Top(), FControl->Width(), FControl->Height());
  }
  if (OnChange)
    OnChange(this);
}

namespace {
// The alignment's numeric value is the index, so the rows must stay in the order of TAlign. An
// aligned control is anchored to the edges it touches; the first and last rows fall back to left
// and top.
TAnchors AnchorsOfAlign(TAlign Align) {
  static constexpr TAnchors Anchors[] = {{akLeft, akTop},
                                         {akLeft, akTop, akRight},
                                         {akLeft, akRight, akBottom},
                                         {akLeft, akTop, akBottom},
                                         {akRight, akTop, akBottom},
                                         {akLeft, akTop, akRight, akBottom},
                                         {akLeft, akTop}};
  return Anchors[Align];
}
}  // namespace

// Anchors that merely follow from the alignment need no storing, since SetAlign produces them
// again.
bool TControl::IsAnchorsStored() const {
  return FAnchors != AnchorsOfAlign(FAlign);
}

// ---- TControl: construction

TControl::TControl(TComponent* Owner)
    : TComponent(Owner), FConstraints(new TSizeConstraints(this)), FFont(new TFont) {
  // Messages are delivered by calling WindowProc, so code that replaces it sees them before
  // WndProc does, and must call the earlier value to keep the normal handling.
  WindowProc = [this](TMessage& Message) { WndProc(Message); };
  FFont->OnChange = [this](TObject* Sender) { FontChanged(Sender); };
}

TControl::~TControl() {
  // The parent is left while the font and the constraints still exist; both are owned here and are
  // deleted last.
  detail::ControlDestroyed(this);
  if (FParent)
    FParent->RemoveControl(this);
  delete FFont;
  delete FConstraints;
}

void TControl::DeclareProperties(TPropertyDecl<TControl>& P) {
  // Declared here, published by the classes that show them.
  P.Integer("Left", &TControl::Left, &TControl::SetLeft).AlwaysStored().Protected();
  P.Integer("Top", &TControl::Top, &TControl::SetTop).AlwaysStored().Protected();
  P.Integer("Width", &TControl::Width, &TControl::SetWidth).AlwaysStored().Protected();
  P.Integer("Height", &TControl::Height, &TControl::SetHeight).AlwaysStored().Protected();
  P.Enum("Align", &TControl::Align, &TControl::SetAlign).Default(alNone).Protected();
  P.Set("Anchors", &TControl::Anchors, &TControl::SetAnchors)
      .Stored(&TControl::IsAnchorsStored)
      .AlwaysStored()
      .Protected();
  P.Object("Constraints", &TControl::Constraints, &TControl::SetConstraints).Protected();
  P.Boolean("Visible", &TControl::Visible, &TControl::SetVisible).Default(true).Protected();
  P.Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true).Protected();
  P.Color("Color", &TControl::Color, &TControl::SetColor)
      .Default(clWindow)
      .Stored(&TControl::IsColorStored)
      .Protected();
  P.Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
      .Default(true)
      .Protected();
  P.Object("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored).Protected();
  P.Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
      .Default(true)
      .Protected();
  P.Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D)
      .Default(true)
      .Stored(&TControl::IsCtl3DStored)
      .Protected();
  P.Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D)
      .Default(true)
      .Protected();
  P.String("Hint", &TControl::Hint, &TControl::SetHint).Protected();
  P.Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .Default(false)
      .Stored(&TControl::IsShowHintStored)
      .Protected();
  P.Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
      .Default(true)
      .Protected();
  P.Integer("Cursor", &TControl::Cursor, &TControl::SetCursor)
      .OfType(CursorType())
      .Default(crDefault)
      .Protected();
  P.Integer("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor)
      .OfType(CursorType())
      .Default(crDrag)
      .Protected();
  P.Enum("DragKind", &TControl::DragKind, &TControl::SetDragKind).Default(dkDrag).Protected();
  P.Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(dmManual).Protected();
  P.Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu).Protected();
  P.Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode)
      .Default(bdLeftToRight)
      .Stored(&TControl::IsBiDiModeStored)
      .Protected();
  P.Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode)
      .Default(true)
      .Protected();
  P.Integer("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext)
      .Default(0)
      .Protected();
  P.String("Caption", &TControl::Caption, &TControl::SetCaption).Protected();
  // Text reads through the same getter as Caption, so the two names show one value.
  P.String("Text", &TControl::Caption, &TControl::SetText).Protected();
  P.Event("OnClick", &TControl::OnClick).Protected();
  P.Event("OnDblClick", &TControl::OnDblClick).Protected();
  P.Event("OnResize", &TControl::OnResize).Protected();
  P.Event("OnCanResize", &TControl::OnCanResize).Protected();
  P.Event("OnConstrainedResize", &TControl::OnConstrainedResize).Protected();
  P.Event("OnMouseDown", &TControl::OnMouseDown).Protected();
  P.Event("OnMouseMove", &TControl::OnMouseMove).Protected();
  P.Event("OnMouseUp", &TControl::OnMouseUp).Protected();
  P.Event("OnMouseEnter", &TControl::OnMouseEnter).Protected();
  P.Event("OnMouseLeave", &TControl::OnMouseLeave).Protected();
  P.Event("OnDragOver", &TControl::OnDragOver).Protected();
  P.Event("OnDragDrop", &TControl::OnDragDrop).Protected();
  P.Event("OnEndDrag", &TControl::OnEndDrag).Protected();
  P.Event("OnStartDrag", &TControl::OnStartDrag).Protected();
  P.Event("OnContextPopup", &TControl::OnContextPopup).Protected();
  P.Event("OnDockOver", &TControl::OnDockOver).Protected();
  P.Event("OnDockDrop", &TControl::OnDockDrop).Protected();
  P.Event("OnEndDock", &TControl::OnEndDock).Protected();
  P.Event("OnStartDock", &TControl::OnStartDock).Protected();
  P.Event("OnUnDock", &TControl::OnUnDock).Protected();
  P.Event("OnGetSiteInfo", &TControl::OnGetSiteInfo).Protected();
}

// ---- bounds

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // The handler behind CanResize may rewrite the size, and the constraints are applied afterwards,
  // so they have the last word. A refusal keeps the old size only: the new position is still
  // taken.
  if (CanResize(AWidth, AHeight))
    ApplyConstraints(AWidth, AHeight);
  else {
    AWidth = FWidth;
    AHeight = FHeight;
  }
  // Compared after the constraints, so a request that is cut back to the present size ends here.
  // At a width of 80 with a maximum of 80, asking for 100 changes nothing and fires no Resize.
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight)
    return;
  // Must come before the fields change, because the area is worked out from the current bounds.
  // This marks the place being left; the Invalidate further down marks the new one.
  InvalidateControl(Visible(), false);
  bool Sized = AWidth != FWidth || AHeight != FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  detail::RememberAnchors(this);
  Invalidate();
  RequestAlign();
  if (Sized && !ComponentState().Contains(csLoading))
    Resize();
}

// Skips CanResize, the constraints, invalidation and alignment, which SetBounds would go through.
// Resize still fires when the size differs, so handlers hear of both kinds of change.
void TControl::UpdateBoundsRect(const TRect& R) {
  // The window moved by itself (the window manager told us): take its place without moving it.
  bool Sized = R.Width() != FWidth || R.Height() != FHeight;
  FLeft = R.Left;
  FTop = R.Top;
  FWidth = R.Width();
  FHeight = R.Height();
  detail::RememberAnchors(this);
  if (Sized && !ComponentState().Contains(csLoading))
    Resize();
}

// The sums are made in 64 bits and then clamped, so a control far out does not wrap to a negative
// edge. Left 2147483000 with width 1000 gives a right edge of 2147483647.
TRect TControl::BoundsRect() const {
  return {FLeft, FTop, ClampToInt32(int64_t{FLeft} + FWidth),
          ClampToInt32(int64_t{FTop} + FHeight)};
}

void TControl::SetBoundsRect(const TRect& R) {
  SetBounds(R.Left, R.Top, ClampToInt32(int64_t{R.Right} - R.Left),
            ClampToInt32(int64_t{R.Bottom} - R.Top));
}

// A negative width or height yields an empty rectangle instead of an inverted one, and the upper
// end is held to kFarthest.
TRect TControl::GetClientRect() {
  auto Extent = [](int Size) {
    return static_cast<int32_t>(std::clamp<int64_t>(Size, 0, detail::kFarthest));
  };
  return Rect(0, 0, Extent(FWidth), Extent(FHeight));
}

// Keeps the difference between outer and client width and adds it to the request. With width 110
// and client width 100, asking for 200 sets the width to 210. The constraints in SetBounds may
// still alter the outcome.
void TControl::SetClientWidth(int Value) {
  SetWidth(ClampToInt32(int64_t{FWidth} - ClientWidth() + Value));
}

void TControl::SetClientHeight(int Value) {
  SetHeight(ClampToInt32(int64_t{FHeight} - ClientHeight() + Value));
}

// Adds up positions along the chain of parents. A parent whose client origin is (100, 50) puts a
// control at (10, 20) at (110, 70). Without a parent the control's own position is the answer.
TPoint TControl::ClientOrigin() {
  if (!FParent)
    return {FLeft, FTop};
  TPoint P = FParent->ClientOrigin();
  return {ClampToInt32(int64_t{P.X} + FLeft), ClampToInt32(int64_t{P.Y} + FTop)};
}

TPoint TControl::ClientToScreen(TPoint P) {
  const TPoint O = ClientOrigin();
  return {ClampToInt32(int64_t{P.X} + O.X), ClampToInt32(int64_t{P.Y} + O.Y)};
}

TPoint TControl::ScreenToClient(TPoint P) {
  const TPoint O = ClientOrigin();
  return {ClampToInt32(int64_t{P.X} - O.X), ClampToInt32(int64_t{P.Y} - O.Y)};
}

// Without a handler every size is accepted. A handler may both veto and change the size, since the
// dimensions are passed by reference.
bool TControl::CanResize(int& NewWidth, int& NewHeight) {
  bool Result = true;
  if (OnCanResize)
    OnCanResize(this, NewWidth, NewHeight, Result);
  return Result;
}

void TControl::ConstrainedResize(int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight) {
  if (OnConstrainedResize)
    OnConstrainedResize(this, MinWidth, MinHeight, MaxWidth, MaxHeight);
}

// Works on copies of the limits, so an OnConstrainedResize handler can tighten or loosen them for
// this one call. The minimum is tested after the maximum and therefore wins when a handler makes
// them conflict: width 100 with maximum 50 and minimum 80 becomes 50, then 80. Limits of zero or
// less are ignored.
void TControl::ApplyConstraints(int& NewWidth, int& NewHeight) {
  int MinW = FConstraints->MinWidth(), MinH = FConstraints->MinHeight();
  int MaxW = FConstraints->MaxWidth(), MaxH = FConstraints->MaxHeight();
  ConstrainedResize(MinW, MinH, MaxW, MaxH);
  if (MaxW > 0 && NewWidth > MaxW)
    NewWidth = MaxW;
  if (MinW > 0 && NewWidth < MinW)
    NewWidth = MinW;
  if (MaxH > 0 && NewHeight > MaxH)
    NewHeight = MaxH;
  if (MinH > 0 && NewHeight < MinH)
    NewHeight = MinH;
}

void TControl::Resize() {
  if (OnResize)
    OnResize(this);
}

// Replaces the anchors as a side effect, so anchors chosen earlier are lost. Any alignment other
// than alNone brings its own set, even during loading; going back to alNone restores left and top,
// except during loading.
void TControl::SetAlign(TAlign Value) {
  if (FAlign == Value)
    return;
  TAlign Old = FAlign;
  FAlign = Value;
  // Aligned to an edge, a control keeps anchors to the edges it is glued to.
  if (!ComponentState().Contains(csLoading) && Old != alNone && Value == alNone) {
    FAnchors = {akLeft, akTop};
  } else if (Value != alNone) {
    FAnchors = AnchorsOfAlign(Value);
  }
  RequestAlign();
}

void TControl::SetAnchors(TAnchors Value) {
  if (FAnchors == Value)
    return;
  FAnchors = Value;
  detail::RememberAnchors(this);
}

void TControl::RequestAlign() {
  if (FParent)
    FParent->AlignControl(this);
}

// ---- visibility, enabling, parent

void TControl::SetVisible(bool Value) {
  if (FVisible == Value)
    return;
  // VisibleChanging runs while Visible still has its old value. The message and the alignment
  // follow the assignment because both need the new one.
  VisibleChanging();
  FVisible = Value;
  Perform(CM_VISIBLECHANGED, Value ? 1 : 0);
  RequestAlign();
}

void TControl::VisibleChanging() {}

// A hidden control still counts as showing in the designer unless its style has csNoDesignVisible.
// The answer then depends on the parent, and here a control without one is not showing.
bool TControl::Showing() const {
  if (!FVisible &&
      !(ComponentState().Contains(csDesigning) && !FControlStyle.Contains(csNoDesignVisible))) {
    return false;
  }
  return FParent && FParent->Showing();
}

void TControl::SetEnabled(bool Value) {
  if (FEnabled == Value)
    return;
  FEnabled = Value;
  Perform(CM_ENABLEDCHANGED);
}

// FParent is not written here; that is left to RemoveControl and InsertControl, and the old parent
// is left before the new one is joined. The self-parent check comes first, so a rejected call
// leaves the control where it was. Null just detaches it.
void TControl::SetParent(TWinControl* Value) {
  if (FParent == Value)
    return;
  if (Value == this)
    throw EComponentError("A control cannot have itself as its parent");
  if (FParent)
    FParent->RemoveControl(this);
  if (Value)
    Value->InsertControl(this);
}

TComponent* TControl::GetParentComponent() const {
  return FParent;
}

void TControl::SetParentComponent(TComponent* Value) {
  if (auto* W = As<TWinControl>(Value))
    SetParent(W);
}

// ---- appearance with parent-following flags

struct TControl::TFollowing {
  bool TControl::*Follows;  // the ParentXxx flag
  uint32_t ParentChanged;   // what a parent sends its children when its value changes
  uint32_t Changed;         // what the control sends itself when its value changes
  // Copies the parent's value; false when the control had it already.
  bool (*Take)(TControl& Control, const TWinControl& Parent);
};

// Rows are picked by the numeric value of TFollowed and must keep its order. The Take functions
// write the fields directly, because the public setters would end in OwnValueChanged and clear the
// very flag that made the control follow.
const TControl::TFollowing& TControl::Following(TFollowed Which) {
  static constexpr TFollowing Rows[] = {
      {&TControl::FParentColor, CM_PARENTCOLORCHANGED, CM_COLORCHANGED,
       [](TControl& C, const TWinControl& P) {
         return std::exchange(C.FColor, P.Color()) != P.Color();
       }},
      {&TControl::FParentFont, CM_PARENTFONTCHANGED, CM_FONTCHANGED,
       [](TControl& C, const TWinControl& P) {
         // Following the parent is not a change of our own: the flag stays set.
         TNotifyEvent Saved = std::move(C.FFont->OnChange);
         // Assign would otherwise reach FontChanged through OnChange. The handler is put back
         // afterwards, so later edits of the font count as the control's own again. No comparison
         // is made: the result is true even when the fonts were equal.
         C.FFont->Assign(P.Font());
         C.FFont->OnChange = std::move(Saved);
         return true;
       }},
      {&TControl::FParentCtl3D, CM_PARENTCTL3DCHANGED, CM_CTL3DCHANGED,
       [](TControl& C, const TWinControl& P) {
         return std::exchange(C.FCtl3D, P.Ctl3D()) != P.Ctl3D();
       }},
      {&TControl::FParentShowHint, CM_PARENTSHOWHINTCHANGED, CM_SHOWHINTCHANGED,
       [](TControl& C, const TWinControl& P) {
         return std::exchange(C.FShowHint, P.ShowHint()) != P.ShowHint();
       }},
      {&TControl::FParentBiDiMode, CM_PARENTBIDIMODECHANGED, CM_BIDIMODECHANGED,
       [](TControl& C, const TWinControl& P) {
         return std::exchange(C.FBiDiMode, P.BiDiMode()) != P.BiDiMode();
       }},
  };
  return Rows[static_cast<size_t>(Which)];
}

// Switching the flag on makes the control send itself the message a parent would send, which leads
// to FollowParent and fetches the value. Switching it off keeps the current value. During reading
// nothing is fetched; Loaded catches up once the parent is set.
void TControl::SetFollowsParent(TFollowed Which, bool Value) {
  const TFollowing& Row = Following(Which);
  if (this->*Row.Follows == Value)
    return;
  this->*Row.Follows = Value;
  if (Value && FParent && !ComponentState().Contains(csReading))
    Perform(Row.ParentChanged);
}

// The flag is cleared before the message goes out, so handlers already see an independent value.
// After SetColor, for instance, ParentColor is false and later colour changes in the parent pass
// this control by.
void TControl::OwnValueChanged(TFollowed Which) {
  const TFollowing& Row = Following(Which);
  this->*Row.Follows = false;
  Perform(Row.Changed);
}

// Sends the control's own change message only if Take reports a change, which stops needless
// repaints for the four values it compares. The font reports one each time.
void TControl::FollowParent(TFollowed Which) {
  const TFollowing& Row = Following(Which);
  if (this->*Row.Follows && FParent && Row.Take(*this, *FParent))
    Perform(Row.Changed);
}

// Goes through Perform rather than calling FollowParent, so the handlers for the parent messages
// take part as they do when the parent itself changes.
void TControl::FollowParentValues() {
  for (auto Which : {TFollowed::Color, TFollowed::Font, TFollowed::Ctl3D, TFollowed::ShowHint,
                     TFollowed::BiDiMode}) {
    if (this->*Following(Which).Follows)
      Perform(Following(Which).ParentChanged);
  }
}

// Setting the colour the control already has returns early and leaves ParentColor as it was.
// Assigning the very colour inherited from the parent therefore does not stop the following.
void TControl::SetColor(TColor Value) {
  if (FColor == Value)
    return;
  FColor = Value;
  OwnValueChanged(TFollowed::Color);
}

void TControl::SetParentColor(bool Value) {
  SetFollowsParent(TFollowed::Color, Value);
}

// Reached through the font's OnChange, so editing the font in place ends ParentFont just as
// assigning another font does.
void TControl::FontChanged(TObject*) {
  OwnValueChanged(TFollowed::Font);
}

void TControl::SetParentFont(bool Value) {
  SetFollowsParent(TFollowed::Font, Value);
}

void TControl::SetCtl3D(bool Value) {
  if (FCtl3D == Value)
    return;
  FCtl3D = Value;
  OwnValueChanged(TFollowed::Ctl3D);
}

void TControl::SetParentCtl3D(bool Value) {
  SetFollowsParent(TFollowed::Ctl3D, Value);
}

void TControl::SetShowHint(bool Value) {
  if (FShowHint == Value)
    return;
  FShowHint = Value;
  OwnValueChanged(TFollowed::ShowHint);
}

void TControl::SetParentShowHint(bool Value) {
  SetFollowsParent(TFollowed::ShowHint, Value);
}

// Mirrors horizontal alignment for right-to-left text: DT_RIGHT is removed, which leaves left
// alignment, and text that is neither right-aligned nor centred gains DT_RIGHT. Flags of 0 become
// DT_RIGHT, and DT_CENTER alone stays. Reading order is decided separately.
uint32_t TControl::DrawTextBiDiModeFlags(uint32_t Flags) const {
  if (UseRightToLeftAlignment()) {
    if (Flags & DT_RIGHT)
      Flags &= ~uint32_t{DT_RIGHT};
    else if (!(Flags & DT_CENTER))
      Flags |= DT_RIGHT;
  }
  if (UseRightToLeftReading())
    Flags |= DT_RTLREADING;
  return Flags;
}

void TControl::SetBiDiMode(TBiDiMode Value) {
  if (FBiDiMode == Value)
    return;
  FBiDiMode = Value;
  OwnValueChanged(TFollowed::BiDiMode);
}

void TControl::SetParentBiDiMode(bool Value) {
  SetFollowsParent(TFollowed::BiDiMode, Value);
}

void TControl::SetCursor(TCursor Value) {
  if (FCursor == Value)
    return;
  FCursor = Value;
  Perform(CM_CURSORCHANGED);
}

// The menu is not owned. FreeNotification makes it report its destruction, and Notification then
// clears the pointer so it cannot dangle.
void TControl::SetPopupMenu(TCustomPopupMenu* Value) {
  FPopupMenu = Value;
  if (Value)
    Value->FreeNotification(this);
}

// The flag tells WMContextMenu that this base version was reached. An override that returns null
// without calling it is thereby giving a deliberate answer of no menu.
TCustomPopupMenu* TControl::GetPopupMenu() {
  FPopupLeftToBase = true;
  return FPopupMenu;
}

void TControl::WMContextMenu(TWMContextMenu& Message) {
  const TPoint Screen{Message.XPos, Message.YPos};
  bool Handled = false;
  if (OnContextPopup) {
    // The message carries screen coordinates, while the handler expects them relative to the
    // control.
    TPoint P = ScreenToClient(Screen);
    OnContextPopup(this, P.X, P.Y, Handled);
  }
  if (Handled) {
    Message.Result = 1;
    return;
  }
  // Cleared just before the call so that its value afterwards describes this request alone. A null
  // menu with the flag set means the control has no opinion, and the request moves on to the
  // parent, still in screen coordinates.
  FPopupLeftToBase = false;
  if (TCustomPopupMenu* Menu = GetPopupMenu()) {
    // Having a menu handles the request, even when the menu does not pop up by itself.
    Menu->PopupFor(this, Screen);
    Message.Result = 1;
  } else if (!FPopupLeftToBase) {
    Message.Result = 1;  // the control's own answer is no menu
  } else if (FParent) {
    Message.Result = FParent->Perform(WM_CONTEXTMENU, reinterpret_cast<intptr_t>(Message.hWnd),
                                      MAKELPARAM(Screen.X, Screen.Y));
  }
}

void TControl::Notification(TComponent* Component, TOperation Operation) {
  TComponent::Notification(Component, Operation);
  if (Operation == opRemove && Component == FPopupMenu)
    FPopupMenu = nullptr;
}

// A value taken from the parent is not stored, here and in the four methods below;
// FollowParentValues fetches it again after loading.
bool TControl::IsColorStored() const {
  return !FParentColor;
}
bool TControl::IsFontStored() const {
  return !FParentFont;
}
bool TControl::IsCtl3DStored() const {
  return !FParentCtl3D;
}
bool TControl::IsShowHintStored() const {
  return !FParentShowHint;
}
bool TControl::IsBiDiModeStored() const {
  return !FParentBiDiMode;
}

// ---- text

std::string TControl::GetTextBuf() {
  return FText;
}

void TControl::SetTextBuf(const std::string& Value) {
  FText = Value;
}

// Compares through GetTextBuf rather than FText, so the test uses whatever text the getter
// reports. Equal text sends no CM_TEXTCHANGED.
void TControl::SetText(const std::string& Value) {
  if (GetTextBuf() == Value)
    return;
  SetTextBuf(Value);
  Perform(CM_TEXTCHANGED);
}

// ---- painting

void TControl::InvalidateControl(bool IsVisible, bool IsOpaque) {
  // The area belongs to the parent's window, so nothing is marked until that window exists. In the
  // designer hidden controls are marked too.
  if ((IsVisible || ComponentState().Contains(csDesigning)) && FParent &&
      FParent->HandleAllocated()) {
    TRect R = BoundsRect();
    FParent->InvalidateChildArea(R, !IsOpaque);
  }
}

void TControl::Invalidate() {
  InvalidateControl(Visible(), FControlStyle.Contains(csOpaque));
}

void TControl::Update() {
  if (FParent)
    FParent->Update();
}

void TControl::Repaint() {
  if (!Visible() && !ComponentState().Contains(csDesigning))
    return;
  Invalidate();
  Update();
}

void TControl::SetZOrder(bool TopMost) {
  if (FParent)
    FParent->MoveControlInZOrder(this, TopMost);
}

// ---- messages

void TControl::PerformMessage(TMessage& Message) {
  WindowProc(Message);
}

bool TControl::IsDesignMessage(TMessage& Message) {
  return detail::IsDesignMessage(this, Message);
}

// Mouse messages pass two filters, and either can consume them: first the designer's, then that of
// a drag in progress. What neither takes, and everything that is not a mouse message, is
// dispatched to the handlers.
void TControl::WndProc(TMessage& Message) {
  bool IsMouse = Message.Msg >= detail::MouseFirst && Message.Msg <= detail::MouseLast;
  if (IsMouse && ComponentState().Contains(csDesigning) && IsDesignMessage(Message))
    return;
  if (IsMouse && detail::DragActive() && detail::DragMouseMessage(this, Message))
    return;
  Dispatch(Message);
}

void TControl::Click() {
  if (OnClick)
    OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick)
    OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown)
    OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove)
    OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp)
    OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseButtonMessage(TWMMouse& Message, TMouseButton Button, TMouseAction Action) {
  const TPoint P{Message.XPos, Message.YPos};
  TShiftState Shift = KeysToShiftState(Message.Keys);
  switch (Action) {
    case TMouseAction::Down:
    case TMouseAction::DoubleClick:
      // Comes before the capture is taken and csClicked is set, because a WMCancelMode arriving at
      // this control undoes both.
      detail::SendCancelMode(this);
      if (FControlStyle.Contains(csCaptureMouse))
        detail::SetCaptureControl(this);
      // A double click does not set csClicked, so the release after it produces no second Click.
      // Press, release, double click, release gives one Click and one DblClick.
      if (Action == TMouseAction::DoubleClick) {
        if (FControlStyle.Contains(csClickEvents))
          DblClick();
        Shift << ssDouble;
      } else if (Button == mbLeft && FControlStyle.Contains(csClickEvents)) {
        FControlState << csClicked;
      }
      // An automatic drag begins only on a plain left press outside the designer, and is started
      // before MouseDown is called.
      if (Button == mbLeft && FDragMode == dmAutomatic && !ComponentState().Contains(csDesigning) &&
          Action == TMouseAction::Down) {
        BeginDrag(false);
      }
      if (!FControlStyle.Contains(csNoStdEvents))
        MouseDown(Button, Shift, P.X, P.Y);
      break;
    case TMouseAction::Up:
      if (FControlStyle.Contains(csCaptureMouse))
        detail::SetCaptureControl(nullptr);
      // The press must have begun on this control, and the release must fall inside it. On a
      // control 80 wide, a release at X 90 clears the flag without a Click. The flag goes first,
      // so code run by Click does not find it still set, and MouseUp follows Click.
      if (Button == mbLeft && FControlState.Contains(csClicked)) {
        FControlState >> csClicked;
        if (PtInRect(GetClientRect(), P))
          Click();
      }
      if (!FControlStyle.Contains(csNoStdEvents))
        MouseUp(Button, Shift, P.X, P.Y);
      break;
  }
}

void TControl::WMLButtonDown(TWMMouse& M) {
  MouseButtonMessage(M, mbLeft, TMouseAction::Down);
}
void TControl::WMRButtonDown(TWMMouse& M) {
  MouseButtonMessage(M, mbRight, TMouseAction::Down);
}
void TControl::WMMButtonDown(TWMMouse& M) {
  MouseButtonMessage(M, mbMiddle, TMouseAction::Down);
}
void TControl::WMLButtonDblClk(TWMMouse& M) {
  MouseButtonMessage(M, mbLeft, TMouseAction::DoubleClick);
}
void TControl::WMRButtonDblClk(TWMMouse& M) {
  MouseButtonMessage(M, mbRight, TMouseAction::DoubleClick);
}
void TControl::WMMButtonDblClk(TWMMouse& M) {
  MouseButtonMessage(M, mbMiddle, TMouseAction::DoubleClick);
}
void TControl::WMLButtonUp(TWMMouse& M) {
  MouseButtonMessage(M, mbLeft, TMouseAction::Up);
}
void TControl::WMRButtonUp(TWMMouse& M) {
  MouseButtonMessage(M, mbRight, TMouseAction::Up);
  // The platform's default handling of a right release asks for the context menu.
  if (!ComponentState().Contains(csDestroying)) {
    // WMContextMenu takes its position in screen coordinates, so the client point is converted
    // first. A control already being destroyed by its mouse handlers asks for no menu.
    TPoint P = ClientToScreen({M.XPos, M.YPos});
    Perform(WM_CONTEXTMENU, 0, MAKELPARAM(P.X, P.Y));
  }
}
void TControl::WMMButtonUp(TWMMouse& M) {
  MouseButtonMessage(M, mbMiddle, TMouseAction::Up);
}

void TControl::WMMouseMove(TWMMouse& Message) {
  // A move outside the control comes only while it holds the capture; the mouse is then over
  // another control (or none), which hears of it as if the mouse were not captured.
  TControl* Under = this;
  // Under ends up as the control found at that point, else the window itself, else null when no
  // window is there.
  if (!PtInRect(GetClientRect(), {Message.XPos, Message.YPos})) {
    TPoint Screen = ClientToScreen({Message.XPos, Message.YPos});
    TWinControl* Window = FindVCLWindow(Screen);
    Under = Window ? Window->ControlAtPos(Window->ScreenToClient(Screen), false) : nullptr;
    if (Window && !Under)
      Under = Window;
  }
  // Tracking happens even for controls without standard events. The captured control still gets
  // its own MouseMove, with coordinates that may lie outside it.
  detail::TrackMouseControl(Under);
  if (FControlStyle.Contains(csNoStdEvents))
    return;
  MouseMove(KeysToShiftState(Message.Keys), Message.XPos, Message.YPos);
}

// Drops a half-finished click, so a later release does not fire Click. The capture is released
// only if this control holds it, leaving another control's capture alone.
void TControl::WMCancelMode(TMessage&) {
  FControlState >> csClicked;
  if (detail::CaptureControl() == this)
    detail::SetCaptureControl(nullptr);
}

void TControl::CMVisibleChanged(TMessage&) {
  // FVisible already has its new value here. Passing true marks the area even when the control has
  // just been hidden; a hidden control no longer covers its background, so it is not treated as
  // opaque.
  InvalidateControl(true, FVisible && FControlStyle.Contains(csOpaque));
}

void TControl::CMEnabledChanged(TMessage&) {
  Invalidate();
}

void TControl::CMFontChanged(TMessage&) {
  Invalidate();
}

void TControl::CMColorChanged(TMessage&) {
  Invalidate();
}

void TControl::CMParentFontChanged(TMessage&) {
  FollowParent(TFollowed::Font);
}

void TControl::CMParentColorChanged(TMessage&) {
  FollowParent(TFollowed::Color);
}

void TControl::CMParentCtl3DChanged(TMessage&) {
  FollowParent(TFollowed::Ctl3D);
}

void TControl::CMParentShowHintChanged(TMessage&) {
  FollowParent(TFollowed::ShowHint);
}

void TControl::CMParentBiDiModeChanged(TMessage&) {
  FollowParent(TFollowed::BiDiMode);
}

// Claims every point it is asked about, so the whole control reacts to the mouse.
void TControl::CMHitTest(TMessage& Message) {
  Message.Result = 1;
}

void TControl::CMMouseEnter(TMessage&) {
  if (OnMouseEnter)
    OnMouseEnter(this);
}

void TControl::CMMouseLeave(TMessage&) {
  if (OnMouseLeave)
    OnMouseLeave(this);
}

void TControl::CMDrag(TCMDrag& Message) {
  detail::HandleDragMessage(this, Message);
}

// ---- drag and drop

void TControl::BeginDrag(bool Immediate, int Threshold) {
  detail::BeginDrag(this, Immediate, Threshold);
}

void TControl::EndDrag(bool Drop) {
  detail::EndDrag(this, Drop);
}

bool TControl::Dragging() const {
  return detail::DragSource() == this;
}

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  // A control without an OnDragOver handler refuses the drag. With one, acceptance is the starting
  // value, and the handler has to clear it to refuse.
  Accept = static_cast<bool>(OnDragOver);
  if (OnDragOver)
    OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TObject* Source, int X, int Y) {
  if (OnDragDrop)
    OnDragDrop(this, Source, X, Y);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y) {
  if (OnEndDrag)
    OnEndDrag(this, Target, X, Y);
}

// The object is passed by reference, so the handler can supply its own.
void TControl::DoStartDrag(TDragObject*& DragObject) {
  if (OnStartDrag)
    OnStartDrag(this, DragObject);
}

// ---- streaming

void TControl::Loaded() {
  TComponent::Loaded();
  // Values that follow the parent are taken now that the parent is known.
  if (FParent)
    FollowParentValues();
  // Recorded last, from the bounds and anchors as they stand once the parent's values have been
  // taken.
  detail::RememberAnchors(this);
}

}  // namespace host
