/*
 * Runs the behaviour of a header button: its down and hot states, its image and menu links, and
 * the clicks it reports. Presses and property setters meet in SetButtonDown and
 * SetArrowButtonDown, which change the flags, repaint and, for a button in the caption, call
 * DoButtonClick to open the menu or fire OnButtonClick. With FTrackMouse set, the button registers
 * with the mouse manager when it goes down, so that a press elsewhere or a loss of focus can bring
 * it up again. Hit tests use FButtonRect and FArrowRect, which PaintButton fills in, so they
 * follow the last paint.
 */
#include "vxout/headerbutton.h"

#include "host/controls/forms.h"
#include "host/core/exceptions.h"
#include "host/core/resstrings.h"
#include "host/windows/input.h"
#include "host/windows/paint.h"
#include "vxout/mousemanager.h"

namespace vx {

using namespace host;

HOST_IMPLEMENT_CLASS(TVXCustomHeaderButton)
HOST_IMPLEMENT_CLASS(TVXHeaderButton)

TVXCustomHeaderButton::TVXCustomHeaderButton(TComponent* Owner)
    : TGraphicControl(Owner), FBitmap(std::make_unique<TBitmap>()) {
  TControlStyle Style = ControlStyle();
  Style << csSetCaption << csOpaque;
  SetControlStyle(Style);
  SetBounds(Left(), Top(), 100, 30);
  SetColor(clBtnFace);
  // Font, bitmap and image list changes all lead to DoChanged, so there is one place that reports
  // and repaints.
  FOnFontChange = TNotifyEvent([this](TObject*) { DoChanged(); });
  FBitmap->OnChange = TNotifyEvent([this](TObject*) { DoChanged(); });
}

// The image list and the mouse manager can both hold pointers to parts of this button, so both
// ties are cut before its memory goes.
TVXCustomHeaderButton::~TVXCustomHeaderButton() {
  Destroying();
  SetImageList(nullptr);
  GetMouseManager()->RemoveHandler(this);
}

// The properties stay protected here, so a descendant chooses which to show, as TVXHeaderButton
// does by name.
void TVXCustomHeaderButton::DeclareProperties(TPropertyDecl<TVXCustomHeaderButton>& P) {
  using B = TVXCustomHeaderButton;
  P.Enum("ArrowAlignment", &B::ArrowAlignment, &B::SetArrowAlignment).AlwaysStored().Protected();
  P.Boolean("ArrowButtonDown", &B::ArrowButtonDown, &B::SetArrowButtonDown)
      .AlwaysStored()
      .Protected();
  P.Integer("ArrowFontSize", &B::ArrowFontSize, &B::SetArrowFontSize).AlwaysStored().Protected();
  P.Object("Bitmap", &B::Bitmap, &B::SetBitmap).AlwaysStored().Protected();
  P.Boolean("ButtonDown", &B::ButtonDown, &B::SetButtonDown).AlwaysStored().Protected();
  P.Boolean("ButtonInCaption", &B::ButtonInCaption, &B::SetButtonInCaption)
      .AlwaysStored()
      .Protected();
  P.Enum("ImageAlignment", &B::ImageAlignment, &B::SetImageAlignment).AlwaysStored().Protected();
  P.Integer("ImageIndex", &B::ImageIndex, &B::SetImageIndex).AlwaysStored().Protected();
  P.Component("ImageList", &B::ImageList, &B::SetImageList).AlwaysStored().Protected();
  P.Event("OnButtonClick", &B::OnButtonClick).Protected();
  P.Event("OnTrackMouse", &B::OnTrackMouse).Protected();
  P.Boolean("SeparateArrow", &B::SeparateArrow, &B::SetSeparateArrow).AlwaysStored().Protected();
  P.Boolean("TrackMouse", &B::TrackMouse, &B::SetTrackMouse).AlwaysStored().Protected();
}

void TVXHeaderButton::DeclareProperties(TPropertyDecl<TVXHeaderButton>& P) {
  for (const char* Name : {"ArrowAlignment",
                           "ArrowButtonDown",
                           "ArrowFontSize",
                           "Bitmap",
                           "ButtonDown",
                           "ButtonInCaption",
                           "ImageAlignment",
                           "ImageIndex",
                           "ImageList",
                           "OnButtonClick",
                           "OnTrackMouse",
                           "SeparateArrow",
                           "TrackMouse",
                           "Align",
                           "Caption",
                           "Color",
                           "DragCursor",
                           "DragMode",
                           "Enabled",
                           "Font",
                           "ParentColor",
                           "ParentFont",
                           "ParentShowHint",
                           "PopupMenu",
                           "ShowHint",
                           "Visible",
                           "OnClick",
                           "OnDblClick",
                           "OnDragDrop",
                           "OnDragOver",
                           "OnEndDrag",
                           "OnMouseDown",
                           "OnMouseMove",
                           "OnMouseUp",
                           "OnStartDrag",
                           "Anchors",
                           "BiDiMode",
                           "Constraints",
                           "DragKind",
                           "OnCanResize",
                           "OnConstrainedResize",
                           "OnEndDock",
                           "OnStartDock",
                           "ParentBiDiMode",
                           "OnResize",
                           "Left",
                           "Top",
                           "Width",
                           "Height",
                           "Cursor",
                           "Hint"}) {
    P.Publish(Name);
  }
}

// ---- properties

void TVXCustomHeaderButton::SetArrowAlignment(TArrowAlignment Value) {
  if (Value == FArrowAlignment)
    return;
  FArrowAlignment = Value;
  Invalidate();
}

void TVXCustomHeaderButton::SetArrowFontSize(int Value) {
  if (Value == FArrowFontSize)
    return;
  // Trying the size on a throwaway font first keeps the old value in place when the new one is
  // refused.
  TFont Probe;
  Probe.SetSize(Value);  // raises for a size no font can take
  FArrowFontSize = Value;
  Invalidate();
}

// Value goes into the button's own bitmap and its pointer is not kept. Repainting is left to the
// OnChange handler set in the constructor.
void TVXCustomHeaderButton::SetBitmap(TBitmap* Value) {
  FBitmap->Assign(Value);
}

void TVXCustomHeaderButton::SetImageAlignment(TImageAlignment Value) {
  if (Value == FImageAlignment)
    return;
  FImageAlignment = Value;
  Invalidate();
}

void TVXCustomHeaderButton::SetImageIndex(int Value) {
  if (Value == FImageIndex)
    return;
  FImageIndex = Value;
  Invalidate();
}

// The old link goes before the new list is taken, so changes of the old list no longer reach this
// button. FreeNotification makes Notification clear the pointer when the list is destroyed first.
void TVXCustomHeaderButton::SetImageList(TCustomImageList* Value) {
  // The link lets go of its list itself, and not of one that is already being destroyed.
  FImageChangeLink.reset();
  FImageList = Value;
  if (Value) {
    Value->FreeNotification(this);
    FImageChangeLink = std::make_unique<TChangeLink>();
    FImageChangeLink->OnChange = TNotifyEvent([this](TObject*) { DoChanged(); });
    Value->RegisterChanges(FImageChangeLink.get());
  }
  Invalidate();
}

void TVXCustomHeaderButton::SetSeparateArrow(bool Value) {
  FSeparateArrow = Value;
  Invalidate();
}

// The menu is not owned; FreeNotification lets Notification drop the pointer if the menu is
// destroyed first.
void TVXCustomHeaderButton::SetDropDownMenu(TCustomPopupMenu* Value) {
  FDropDownMenu = Value;
  if (Value)
    Value->FreeNotification(this);
}

// Moving or resizing can bring the button under a resting cursor or away from it, so the hot state
// is worked out again.
void TVXCustomHeaderButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  UpdateButton();
}

// ---- the down state and the mouse manager

bool TVXCustomHeaderButton::Designing() const {
  return ComponentState().Contains(csDesigning);
}

void TVXCustomHeaderButton::Register() {
  if (!Designing())
    GetMouseManager()->AddHandler(this);
}

void TVXCustomHeaderButton::Unregister() {
  if (!Designing())
    GetMouseManager()->RemoveHandler(this);
}

// OnButtonClick can follow a change in either direction, down or up, but only while the button is
// in the caption. Otherwise the flag changes and the button repaints without a click.
void TVXCustomHeaderButton::SetButtonDown(bool Value) {
  if (Value == FButtonDown)
    return;
  // Stored before DoButtonClick, which reads the flag to decide whether the menu opens.
  FButtonDown = Value;
  Invalidate();
  if (FButtonInCaption) {
    if (Value && FTrackMouse)
      Register();
    DoButtonClick();
  }
  // The click may have brought the button up again (a closed drop-down menu).
  if (!FButtonDown && FTrackMouse)
    Unregister();
}

// In the caption the main flag follows the arrow flag. It is set directly instead of through
// SetButtonDown, which would fire a click of its own.
void TVXCustomHeaderButton::SetArrowButtonDown(bool Value) {
  if (Value == FArrowButtonDown)
    return;
  FArrowButtonDown = Value;
  if (FButtonInCaption) {
    if (Value) {
      if (FTrackMouse)
        Register();
      FButtonDown = true;
    } else {
      FButtonDown = false;
    }
    DoButtonClick();
  }
  if (!FArrowButtonDown && FTrackMouse)
    Unregister();
  Invalidate();
}

void TVXCustomHeaderButton::SetButtonInCaption(bool Value) {
  if (Value == FButtonInCaption)
    return;
  // The new mode is stored first because SetArrowButtonDown reads it: when the button leaves the
  // caption, a pressed arrow comes up without a click.
  FButtonInCaption = Value;
  SetArrowButtonDown(false);
  Invalidate();
}

void TVXCustomHeaderButton::SetTrackMouse(bool Value) {
  if (Value == FTrackMouse)
    return;
  FTrackMouse = Value;
  // SetButtonDown registers only at the moment of going down, so a button that is already down has
  // to catch up here.
  if (Value && FButtonDown)
    Register();
}

// Lifts both parts, then has the form drawn at once instead of waiting for the next paint message.
void TVXCustomHeaderButton::ReleaseDown() {
  SetButtonDown(false);
  SetArrowButtonDown(false);
  if (TCustomForm* Form = GetParentForm(this)) {
    UpdateWindow(Form->Handle());
    Form->Repaint();
  }
}

void TVXCustomHeaderButton::WMMouseDown(TMessage&) {
  if (!FButtonDown && !FArrowButtonDown)
    return;
  // The position comes from the cursor, not from the message, and is turned into this button's own
  // coordinates to match FButtonRect.
  const TPoint P = ScreenToClient(GetCursorPos());
  // A press on the button itself is the button's own MouseDown, which comes next.
  if (FButtonDown && PtInRect(FButtonRect, P))
    return;
  bool Close = true;
  if (OnTrackMouse)
    OnTrackMouse(this, Close);
  // Tested after the handler, so an open menu keeps the button down whatever OnTrackMouse
  // answered.
  if (FMenuShowing)
    Close = false;
  if (Close)
    ReleaseDown();
  UpdateButton();
}

// Unlike a press elsewhere, losing the focus does not ask OnTrackMouse; only an open menu holds
// the button down.
void TVXCustomHeaderButton::WMAppLostFocus(TMessage&) {
  if (!FButtonDown && !FArrowButtonDown)
    return;
  if (!FMenuShowing)
    ReleaseDown();
  UpdateButton();
}

void TVXCustomHeaderButton::DoButtonClick() {
  // A plain button opens its menu when it goes down, a split button only through its arrow. For
  // the main part of a split button with a menu, the return below also skips OnButtonClick on the
  // way down; the way up still fires it.
  if (FDropDownMenu && (FButtonDown || (FArrowButtonDown && FSeparateArrow))) {
    // The main part of a split button has no menu.
    if ((FButtonDown && !FArrowButtonDown && FSeparateArrow) || Designing())
      return;
    // The menu opens at the button's lower left corner: for a height of 30, client point (0, 30)
    // turned into screen coordinates.
    const TPoint P = ClientToScreen({0, Height()});
    {
      // Presses inside the open menu reach the mouse manager too; they must not release us.
      struct TMenuShown {
        // The destructor resets the flag even if Popup throws; left set, it would block every
        // later release by the mouse manager.
        bool& Showing;
        ~TMenuShown() { Showing = false; }
      } Shown{FMenuShowing};
      FMenuShowing = true;
      FDropDownMenu->Popup(P.X, P.Y);
    }
    // Waiting messages run while the button still counts as down. A queued press on a plain button
    // therefore makes MouseDown compute !true and lift it, instead of opening the menu again.
    Application().ProcessMessages();
    // Cleared by hand because SetArrowButtonDown(false) returns at once when the arrow was not
    // down, as with a plain button.
    FButtonDown = false;
    Invalidate();
    SetArrowButtonDown(false);
  }
  if (OnButtonClick)
    OnButtonClick(this);
}

void TVXCustomHeaderButton::DoChanged() {
  if (FOnInternalChange)
    FOnInternalChange(this);
  Invalidate();
}

// ---- messages and mouse

void TVXCustomHeaderButton::Loaded() {
  TGraphicControl::Loaded();
  // If ButtonDown is read while FButtonInCaption is still false, SetButtonDown fires no click. It
  // is made up for here, once all properties are in.
  if (FButtonDown && FButtonInCaption)
    DoButtonClick();
}

void TVXCustomHeaderButton::Notification(TComponent* Component, TOperation Operation) {
  TGraphicControl::Notification(Component, Operation);
  if (Operation != opRemove)
    return;
  // Going through the setter also drops the change link, not just the pointer.
  if (Component == FImageList)
    SetImageList(nullptr);
  if (Component == FDropDownMenu)
    SetDropDownMenu(nullptr);
}

void TVXCustomHeaderButton::CMTextChanged(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  DoChanged();
}

void TVXCustomHeaderButton::CMFontChanged(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  // The constructor points this hook at DoChanged, so replacing it also takes over the report and
  // the repaint.
  if (FOnFontChange)
    FOnFontChange(this);
}

void TVXCustomHeaderButton::MouseDown(TMouseButton Button, TShiftState, int X, int Y) {
  if (Designing() || Button != mbLeft || !FButtonInCaption)
    return;
  // Example: a button from 1 to 80 with an arrow part 14 wide has its arrow from 66 to 80, so Main
  // ends at 66. PtInRect leaves out the right edge: x = 65 hits the main part and x = 66 the
  // arrow.
  TRect Main = FButtonRect;
  // The arrow part comes off only when it spans the button's height at its right end.
  if (FSeparateArrow && FArrowRect.Top == Main.Top && FArrowRect.Bottom == Main.Bottom &&
      FArrowRect.Right == Main.Right && FArrowRect.Left > Main.Left)
    Main.Right = FArrowRect.Left;
  if (PtInRect(Main, {X, Y})) {
    // The arrow comes up first, which also clears FButtonDown. Pressing the main part while the
    // arrow is down thus gives !false and presses the main part, where the other order would lift
    // it.
    SetArrowButtonDown(false);
    SetButtonDown(FMenuShowing ? false : !FButtonDown);
  }
  if (IsOnArrowButton(X, Y))
    SetArrowButtonDown(!FArrowButtonDown);
}

void TVXCustomHeaderButton::MouseMove(TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (Designing())
    return;
  const TPoint P{X, Y};
  const bool Over =
      FButtonInCaption && (PtInRect(FButtonRect, P) || (FSeparateArrow && PtInRect(FArrowRect, P)));
  if (Over) {
    // Repaints only when the hot state changes, not on each move. A button that is down already
    // has its frame and does not turn hot.
    if (!FButtonDown && !FHot) {
      FHot = true;
      Invalidate();
    }
  } else if (FHot) {
    FHot = false;
    Invalidate();
  }
}

void TVXCustomHeaderButton::CMMouseLeave(TMessage& Message) {
  if (!Designing()) {
    if (!FButtonDown)
      Invalidate();
    // Once the cursor has left, no further MouseMove arrives to clear the hot state.
    if (FHot) {
      FHot = false;
      Invalidate();
    }
  }
  HOST_INHERITED_MESSAGE(Message);
}

void TVXCustomHeaderButton::UpdateButton() {
  // Replays a mouse move at the cursor's present position to refresh the hot state. Without a
  // parent there is no window to convert the coordinates with, as when the constructor sets the
  // bounds.
  if (Parent())
    MouseMove({}, ScreenToClient(GetCursorPos()).X, ScreenToClient(GetCursorPos()).Y);
}

bool TVXCustomHeaderButton::IsOnArrowButton(int X, int Y) const {
  return FSeparateArrow && PtInRect(FArrowRect, {X, Y});
}

TSize TVXCustomHeaderButton::GetButtonImageSize() const {
  // The image list wins over the bitmap, in the same order as DrawButtonImage, so the measured and
  // the drawn image agree. A zero size tells PaintButton and GetCalcWidth to leave out the image
  // and its 4-pixel gap.
  if (FImageList)
    return {FImageList->Width(), FImageList->Height()};
  if (!FBitmap->Empty())
    return {FBitmap->Width(), FBitmap->Height()};
  return {0, 0};
}

}  // namespace vx
