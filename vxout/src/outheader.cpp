/*
 * Implements a header strip made of two buttons side by side, and drives a linked panel that is
 * either docked in its own place or taken out to drop down below the header. SetHeaderPanel makes
 * the link, and UpdateStateByHeaderPanel saves the panel's look and place on the way out and
 * restores them on the way back. In between, a non-null FSavedParent marks the panel as taken out.
 * The header lays out its buttons itself in RePositionButtons and paints them together with its
 * background and border in WMPaint.
 */
#include "vxout/outheader.h"

#include <algorithm>

#include "host/controls/forms.h"
#include "host/graphics/offscreen.h"
#include "host/windows/input.h"
#include "host/windows/messages.h"
#include "host/windows/paint.h"
#include "paneldraw.h"

namespace vx {

using namespace host;

HOST_IMPLEMENT_CLASS(TVXCustomOutHeader)
HOST_IMPLEMENT_CLASS(TVXOutHeader)

const TTypeInfo& BackgroundPanelModeType() {
  // Built once, on the first call. It copies the description of the global enumeration and cuts
  // the names after bkmGradientVert, so the property offers just the modes that DrawBackground can
  // paint.
  static const TTypeInfo Type = [] {
    TTypeInfo T = TypeInfoOf<TBackgroundModeGlobal>();
    T.Name = "TBackgroundPanelMode";
    T.EnumNames.resize(bkmGradientVert + 1);
    return T;
  }();
  return Type;
}

TVXCustomOutHeader::TVXCustomOutHeader(TComponent* Owner) : TCustomControl(Owner) {
  TControlStyle Style = ControlStyle();
  Style << csSetCaption << csOpaque;
  SetControlStyle(Style);
  FBorderSides = AllBorderSides();
  FGradientBeginColor = clBlue;
  // The height leaves 30 pixels between an upper and a lower border: a border size of 2 would give
  // 34. The width is a quarter of the screen, such as 480 of 1920.
  SetBounds(Left(), Top(), Screen().Width() / 4, FBorderSideSize * 2 + 30);
  SetColor(clBtnShadow);
  FBorderColor = clBtnFace;
  FImageAlignment = iaRight;

  FLeftButton = new TVXHeaderButton(this);
  FLeftButton->SetArrowAlignment(aaBottom);
  FLeftButton->SetArrowFontSize(6);
  FLeftButton->SetAlign(alLeft);
  FLeftButton->SetColor(Color());
  FLeftButton->SetInset(true);
  FLeftButton->SetImageAlignment(iaLeft);
  FLeftButton->SetParent(this);
  FLeftButton->FSelectionColor = clBlack;
  // Clicks pass through the header first, so that the linked panel is moved or hidden before the
  // user's own handler runs.
  FLeftButton->OnButtonClick = TNotifyEvent([this](TObject* Sender) { DoLeftButtonClick(Sender); });
  FLeftButton->OnTrackMouse =
      TTrackMouseEvent([this](TObject* Sender, bool& IsClose) { DoTrackMouse(Sender, IsClose); });
  // A change inside a button can alter the width it asks for, so the space is divided anew.
  FLeftButton->FOnInternalChange = TNotifyEvent([this](TObject*) { RePositionButtons(); });

  FRightButton = new TVXHeaderButton(this);
  FRightButton->SetAlign(alRight);
  FRightButton->SetColor(Color());
  FRightButton->SetInset(true);
  FRightButton->SetImageAlignment(iaRight);
  FRightButton->SetParent(this);
  // The right caption has a font of its own, which follows the parent only while FParentRightFont
  // is set.
  FRightButton->SetParentFont(false);
  FRightButton->FOnInternalChange = TNotifyEvent([this](TObject*) { RePositionButtons(); });
  // FImageButton names the button that carries the picture and has to agree with FImageAlignment,
  // set to iaRight above.
  FImageButton = FRightButton;
}

TVXCustomOutHeader::~TVXCustomOutHeader() {
  delete FLeftButton;
  delete FRightButton;
  // The message handlers and RePositionButtons test these pointers, so they must not keep pointing
  // at deleted buttons.
  FLeftButton = FRightButton = FImageButton = nullptr;
  // Unlinking takes back the click handler that captures this header, and the panel's FOutHeader
  // pointer, both of which would otherwise outlive it.
  SetHeaderPanel(nullptr);
}

void TVXCustomOutHeader::DeclareProperties(TPropertyDecl<TVXCustomOutHeader>& P) {
  using C = TVXCustomOutHeader;
  DeclareVersion(P, &C::FVersion);
  // These properties are declared protected so that a derived class chooses what to show;
  // TVXOutHeader publishes them by name.
  P.Enum("BackgroundMode", &C::BackgroundMode, &C::SetBackgroundMode)
      .OfType(BackgroundPanelModeType())
      .Default(bkmNone)
      .Protected();
  P.Object("Bitmap", &C::Bitmap, &C::SetBitmap).AlwaysStored().Protected();
  P.Color("BorderColor", &C::BorderColor, &C::SetBorderColor).Default(clBtnFace).Protected();
  P.Set("BorderSides", &C::BorderSides, &C::SetBorderSides).Default(AllBorderSides()).Protected();
  P.Integer("BorderSideSize", &C::BorderSideSize, &C::SetBorderSideSize).Default(0).Protected();
  P.Boolean("ButtonDown", &C::ButtonDown, &C::SetButtonDown).Default(false).Protected();
  P.Boolean("ButtonInCaption", &C::ButtonInCaption, &C::SetButtonInCaption)
      .Default(false)
      .Protected();
  P.Color("GradientBeginColor", &C::GradientBeginColor, &C::SetGradientBeginColor)
      .Default(clBlue)
      .Protected();
  P.Color("GradientEndColor", &C::GradientEndColor, &C::SetGradientEndColor)
      .Default(clBlack)
      .Protected();
  P.Component("HeaderPanel", &C::HeaderPanel, &C::SetHeaderPanel).AlwaysStored().Protected();
  P.Enum("ImageAlignment", &C::ImageAlignment, &C::SetImageAlignment).Default(iaRight).Protected();
  P.Integer("ImageIndex", &C::ImageIndex, &C::SetImageIndex).AlwaysStored().Protected();
  P.Component("ImageList", &C::ImageList, &C::SetImageList).AlwaysStored().Protected();
  P.Event("OnButtonClick", &C::OnButtonClick).Protected();
  P.Event("OnDropHeaderPanel", &C::OnDropHeaderPanel).Protected();
  P.Event("OnTrackMouse", &C::OnTrackMouse).Protected();
  P.Boolean("ParentRightFont", &C::ParentRightFont, &C::SetParentRightFont)
      .Default(false)
      .Protected();
  P.String("RightCaption", &C::RightCaption, &C::SetRightCaption).AlwaysStored().Protected();
  P.Object("RightCaptionFont", &C::RightCaptionFont, &C::SetRightCaptionFont)
      .AlwaysStored()
      .Protected();
  P.Boolean("TrackMouse", &C::TrackMouse, &C::SetTrackMouse).Default(false).Protected();
}

void TVXOutHeader::DeclareProperties(TPropertyDecl<TVXOutHeader>& P) {
  // The names are plain strings that have to match the declared ones exactly; the compiler does
  // not notice a misspelling.
  for (const char* Name : {"BackgroundMode",
                           "Bitmap",
                           "BorderColor",
                           "BorderSides",
                           "BorderSideSize",
                           "ButtonDown",
                           "ButtonInCaption",
                           "GradientBeginColor",
                           "GradientEndColor",
                           "HeaderPanel",
                           "ImageAlignment",
                           "ImageIndex",
                           "ImageList",
                           "OnButtonClick",
                           "OnDropHeaderPanel",
                           "OnTrackMouse",
                           "ParentRightFont",
                           "RightCaption",
                           "RightCaptionFont",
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
                           "TabOrder",
                           "TabStop",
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
                           "Version",
                           "Left",
                           "Top",
                           "Width",
                           "Height",
                           "Cursor",
                           "Hint"}) {
    P.Publish(Name);
  }
}

// ---- appearance

void TVXCustomOutHeader::SetBackgroundMode(TBackgroundPanelMode Value) {
  if (Value == FBackgroundMode)
    return;
  FBackgroundMode = Value;
  Invalidate();
}

void TVXCustomOutHeader::SetBorderColor(TColor Value) {
  if (Value == FBorderColor)
    return;
  FBorderColor = Value;
  Invalidate();
}

void TVXCustomOutHeader::SetBorderSides(TBorderSides Value) {
  if (Value == FBorderSides)
    return;
  FBorderSides = Value;
  // The sides decide how far ShrinkRect cuts the area left for the buttons, so a repaint alone is
  // not enough.
  Realign();
  Invalidate();
}

void TVXCustomOutHeader::SetBorderSideSize(int Value) {
  if (Value == FBorderSideSize)
    return;
  FBorderSideSize = Value;
  Invalidate();
}

void TVXCustomOutHeader::SetGradientBeginColor(TColor Value) {
  if (Value == FGradientBeginColor)
    return;
  FGradientBeginColor = Value;
  // The gradient colours show in the two gradient modes only, so in the other modes the new colour
  // is stored without a repaint.
  if (FBackgroundMode == bkmGradientHorz || FBackgroundMode == bkmGradientVert)
    Invalidate();
}

void TVXCustomOutHeader::SetGradientEndColor(TColor Value) {
  if (Value == FGradientEndColor)
    return;
  FGradientEndColor = Value;
  if (FBackgroundMode == bkmGradientHorz || FBackgroundMode == bkmGradientVert)
    Invalidate();
}

void TVXCustomOutHeader::SetImageAlignment(TImageAlignment Value) {
  if (Value == FImageAlignment)
    return;
  FImageAlignment = Value;
  // A value other than iaLeft selects the right button. The picture settings are read from the old
  // button before they are cleared there, and FImageButton is switched last.
  TVXHeaderButton* To = Value == iaLeft ? FLeftButton : FRightButton;
  TVXHeaderButton* From = To == FLeftButton ? FRightButton : FLeftButton;
  To->SetBitmap(From->Bitmap());
  To->SetImageList(From->ImageList());
  To->SetImageIndex(From->ImageIndex());
  From->SetBitmap(nullptr);
  From->SetImageList(nullptr);
  FImageButton = To;
}

void TVXCustomOutHeader::SetParentRightFont(bool Value) {
  if (Value == FParentRightFont)
    return;
  FParentRightFont = Value;
  // The font is taken over at once; later changes of the parent's font arrive through
  // CMParentFontChanged. Turning the flag off keeps the font in use.
  if (Value && Parent())
    FRightButton->SetFont(Parent()->Font());
}

void TVXCustomOutHeader::SetRightCaptionFont(TFont* Value) {
  if (Value == FRightButton->Font())
    return;
  FRightButton->SetFont(Value);
  FParentRightFont = FRightButton->Font() == Font();
}

// ---- layout

void TVXCustomOutHeader::ShrinkRect(TRect& R) const {
  // Cuts only the sides that have a border. With a size of 2 and all four sides, a rectangle of 0,
  // 0, 100, 30 becomes 2, 2, 98, 28.
  if (FBorderSides.Contains(bdLeft))
    R.Left += FBorderSideSize;
  if (FBorderSides.Contains(bdTop))
    R.Top += FBorderSideSize;
  if (FBorderSides.Contains(bdRight))
    R.Right -= FBorderSideSize;
  if (FBorderSides.Contains(bdBottom))
    R.Bottom -= FBorderSideSize;
}

void TVXCustomOutHeader::AlignControls(TControl* AControl, TRect& Rect) {
  // Each SetBounds in RePositionButtons can ask for a new alignment, which would put the buttons
  // back by their alLeft and alRight settings. The flag keeps that out until both are placed.
  if (FRepositioning)
    return;
  ShrinkRect(Rect);
  TCustomControl::AlignControls(AControl, Rect);
}

void TVXCustomOutHeader::RePositionButtons() {
  // Nothing is laid out before the window exists; WMSize does it once the window gets its size.
  if (!HandleAllocated() || !FLeftButton || !FRightButton)
    return;
  TRect R{0, 0, Width(), Height()};
  ShrinkRect(R);
  const int Available = R.Right - R.Left;
  const int Left = FLeftButton->GetCalcWidth();
  int Right = FRightButton->GetCalcWidth();
  // The right button gets the width it asks for, unless the left one would fall below its own wish
  // or 100 pixels, whichever is less. With 200 available, a left wish of 150 and a right wish of
  // 130, only 70 would remain, so the right button is cut to 100.
  if (std::min(Left, 100) > Available - Right)
    Right = Available - std::min(Left, 100);
  // Resets the flag on leaving the method, also by an exception; a flag left set would switch off
  // alignment for good.
  struct TRepositioning {
    bool& Flag;
    ~TRepositioning() { Flag = false; }
  } Guard{FRepositioning};
  FRepositioning = true;
  // The left button is one pixel wider than its share and so overlaps the first column of the
  // right one. In the example it is 101 wide while the right button starts at 100.
  FLeftButton->SetBounds(R.Left, R.Top, Available - Right + 1, R.Bottom - R.Top);
  FRightButton->SetBounds(R.Left + Available - Right, R.Top, Right, R.Bottom - R.Top);
}

void TVXCustomOutHeader::WMSize(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  RePositionButtons();
}

// ---- painting

void TVXCustomOutHeader::DrawBackground() {
  TCanvas& C = *Canvas();
  // Modes other than these three draw no background at all.
  switch (FBackgroundMode) {
    case bkmNone:
      C.Brush().SetColor(Color());
      C.FillRect({0, 0, ClientWidth(), ClientHeight()});
      break;
    case bkmGradientHorz:
    case bkmGradientVert:
      FillGradient(C.Handle(), ClientWidth(), ClientHeight(), FGradientBeginColor,
                   FGradientEndColor, FBackgroundMode == bkmGradientVert);
      break;
    default:
      break;
  }
}

void TVXCustomOutHeader::DrawHeader() {
  TCanvas& C = *Canvas();
  C.Brush().SetColor(FBorderColor);
  // Fills just the frame between the client area and the shrunken one, so it can be drawn over
  // finished buttons.
  const TRect Client = GetClientRect();
  TRect Inner = Client;
  ShrinkRect(Inner);
  FillAround(C, Client, Inner);
}

void TVXCustomOutHeader::WMPaint(TWMPaint& Message) {
  if (ComponentState().Contains(csDestroying))
    return;
  const TRect Whole{0, 0, Width(), Height()};
  // The window is painted through GetDC and not BeginPaint, so it has to be validated by hand;
  // otherwise Windows would keep sending paint messages.
  ValidateRect(Handle(), &Whole);
  TCanvas& C = *Canvas();
  // Detaches the canvas on every way out, so that it does not hold on to a device context that was
  // valid for this paint alone.
  struct TDetach {
    TCanvas& Canvas;
    ~TDetach() { Canvas.SetHandle(nullptr); }
  } Detach{C};
  // A caller that supplies its own device context gets everything drawn straight into it, child
  // controls included, without the buffer.
  if (Message.DC) {
    C.SetHandle(Message.DC);
    C.Font().Assign(Font());
    DrawBackground();
    PaintControls(Message.DC, nullptr);
    DrawHeader();
    return;
  }
  HDC Window = GetDC(Handle());
  struct TRelease {
    HWND Handle;
    HDC DC;
    ~TRelease() { ReleaseDC(Handle, DC); }
  } Release{Handle(), Window};
  // From here on the drawing goes to memory and reaches the window in one step with Present, which
  // avoids flicker.
  TOffscreenPaint Buffer(Window, Whole);
  HDC DC = Buffer.DC();
  C.SetHandle(DC);
  C.Font().Assign(Font());
  DrawBackground();
  // The left button paints last and wins the column the two share.
  for (TVXHeaderButton* Button : {FRightButton, FLeftButton}) {
    TDCStateGuard Guard(DC);
    // Moves the origin to the button's corner, because the button paints as if it began at 0, 0.
    // The guard undoes the shift before the next button is drawn.
    DC->SetViewportOrg({Button->Left(), Button->Top()});
    TCanvas& ButtonCanvas = *Button->Canvas();
    struct TDetachButton {
      TCanvas& Canvas;
      ~TDetachButton() { Canvas.SetHandle(nullptr); }
    } DetachButton{ButtonCanvas};
    ButtonCanvas.SetHandle(DC);
    Button->Paint();
  }
  C.SetHandle(DC);
  DrawHeader();
  Buffer.Present();
}

void TVXCustomOutHeader::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  // WMPaint covers the whole window, so a separate erase would only flicker.
  Message.Result = 1;
}

// ---- messages and input

void TVXCustomOutHeader::CMTextChanged(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  // The header's caption is shown by the left button. The message may come while there is no such
  // button yet.
  if (FLeftButton)
    FLeftButton->SetCaption(Caption());
  Invalidate();
}

void TVXCustomOutHeader::CMColorChanged(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  // The constructor sets the colour before it makes the buttons.
  if (!FLeftButton || !FRightButton)
    return;
  FLeftButton->SetColor(Color());
  FRightButton->SetColor(Color());
}

void TVXCustomOutHeader::CMParentFontChanged(TMessage&) {
  // The bar's own font does not follow its parent; its buttons may.
  if (!Parent() || !FLeftButton || !FRightButton)
    return;
  // The two buttons follow different flags: the right one FParentRightFont, the left one the
  // header's ParentFont.
  if (FParentRightFont)
    FRightButton->SetFont(Parent()->Font());
  if (ParentFont())
    FLeftButton->SetFont(Parent()->Font());
}

void TVXCustomOutHeader::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Taking the focus on a click is what lets KeyDown receive Escape afterwards.
  if (Visible() && CanFocus())
    SetFocus();
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TVXCustomOutHeader::KeyDown(uint16_t& Key, TShiftState) {
  if (Key == VK_ESCAPE && ButtonDown() && FHeaderPanel)
    SetButtonDown(false);
}

void TVXCustomOutHeader::DoLeftButtonClick(TObject* Sender) {
  // The panel is brought in line with the button first, so the user's handler already finds it
  // shown or hidden.
  UpdateHeaderPanel();
  if (OnButtonClick)
    OnButtonClick(Sender);
}

void TVXCustomOutHeader::DoTrackMouse(TObject* Sender, bool& IsClose) {
  if (FHeaderPanel) {
    // The cursor position is in screen coordinates and has to be converted before it can be
    // compared with the panel's client area. The pointer being outside the panel asks for closing,
    // and the user's handler runs after that with this answer at hand.
    const TPoint P = FHeaderPanel->ScreenToClient(GetCursorPos());
    IsClose = !PtInRect(FHeaderPanel->GetClientRect(), P);
  }
  if (OnTrackMouse)
    OnTrackMouse(Sender, IsClose);
}

// ---- the linked header panel

void TVXCustomOutHeader::Unlink() {
  if (!FHeaderPanel)
    return;
  if (FHeaderPanel->FHotButton)
    FHeaderPanel->FHotButton->FOnInternalClick = nullptr;
  FHeaderPanel->FOutHeader = nullptr;
  FHeaderPanel->FLinked = false;
}

void TVXCustomOutHeader::SetHeaderPanel(TVXCustomHeaderPanel* Value) {
  if (Value == FHeaderPanel)
    return;
  // While a form is loading, the panel may not have its final properties yet, so it is only
  // remembered and Loaded makes the link. The free notification covers a panel that is destroyed
  // in the meantime.
  if (ComponentState().Contains(csLoading)) {
    FLoadingHeaderPanel = Value;
    if (Value)
      Value->FreeNotification(this);
    return;
  }
  // The old panel has to be released while FHeaderPanel still points to it.
  Unlink();
  FHeaderPanel = Value;
  if (!Value)
    return;
  Value->FreeNotification(this);
  Value->FOutHeader = this;
  Value->FLinked = true;
  Value->FHotButton->FOnInternalClick =
      TNotifyEvent([this](TObject*) { HeaderPanelButtonClick(); });
  // In the designer just the link is made, and the panel stays where it was put.
  if (ComponentState().Contains(csDesigning))
    return;
  // A panel that is hidden when linked counts as taken out: its place is saved and the header
  // shows the button for it. A visible one stays docked and the button is not shown.
  if (!Value->Visible())
    UpdateStateByHeaderPanel(true);
  SetButtonInCaption(!Value->Visible());
  SetButtonDown(false);
}

// Switches the panel between its docked and its dropped-down form. The values saved here on the
// way out are the sole record of the docked look.
void TVXCustomOutHeader::UpdateStateByHeaderPanel(bool Out) {
  TVXCustomHeaderPanel* P = FHeaderPanel;
  if (!P)
    return;
  if (Out) {
    FSavedAlign = P->Align();
    FSavedBounds = P->BoundsRect();
    FSavedParent = P->Parent();
    FSavedBevelOuter = P->BevelOuter();
    FSavedBevelInner = P->BevelInner();
    FSavedBorderWidth = P->BorderWidth();
    FSavedButtonType = P->ButtonType();
    // Hidden first, so that the changes below do not show one by one. The alignment has to go too,
    // or the parent would override the bounds given in UpdateHeaderPanel.
    P->SetVisible(false);
    P->SetAlign(alNone);
    P->SetBorderWidth(3);
    P->SetBevelOuter(bvRaised);
    P->SetBevelInner(bvLowered);
    // Adds room for the border of 3 on both sides and 2 more pixels: a panel 200 wide becomes 208.
    P->SetWidth(P->Width() + 2 * 3 + 2);
    P->SetButtonType(btPin);
    P->SetHeight(P->Height() + FBorderSideSize);
    // As a child of the form the panel can drop over controls outside its docked parent.
    P->SetParent(GetParentForm(this));
    return;
  }
  // Never taken out (ButtonInCaption set by code while the panel was in place): nothing to
  // restore.
  if (!FSavedParent)
    return;
  P->SetBorderWidth(FSavedBorderWidth);
  P->SetBevelOuter(FSavedBevelOuter);
  P->SetBevelInner(FSavedBevelInner);
  // The parent comes back before alignment and bounds, since both apply within the parent.
  P->SetParent(FSavedParent);
  // From here the panel counts as docked, and UpdateHeaderPanel leaves it alone while the button
  // is up.
  FSavedParent = nullptr;
  P->SetAlign(FSavedAlign);
  P->SetBoundsRect(FSavedBounds);
  P->SetButtonType(FSavedButtonType);
  if (P->Parent() && P->Parent()->Visible() && P->CanFocus())
    P->SetFocus();
}

void TVXCustomOutHeader::UpdateStateHeaderPanel() {
  if (!FHeaderPanel)
    return;
  // Derives the state from visibility alone: a hidden panel is treated as taken out, a visible one
  // as docked.
  UpdateStateByHeaderPanel(!FHeaderPanel->Visible());
  SetButtonInCaption(!FHeaderPanel->Visible());
}

void TVXCustomOutHeader::UpdateHeaderPanel() {
  TVXCustomHeaderPanel* P = FHeaderPanel;
  if (!P)
    return;
  bool Show;
  if (ButtonDown()) {
    // The panel's left edge is moved out by its border and one pixel, and its top meets the
    // header's bottom edge. With Left 10, Top 0, Height 30 and a border width of 3 this gives 6,
    // 30; a bottom border of 2 raises it to 28.
    TPoint Position{Left() - P->BorderWidth() - 1, Top() + Height()};
    if (FBorderSides.Contains(bdBottom))
      Position.Y -= FBorderSideSize;
    // Header and panel may have different parents, so the point is taken through screen
    // coordinates into those of the panel's parent.
    if (Parent() && P->Parent())
      Position = P->Parent()->ScreenToClient(Parent()->ClientToScreen(Position));
    // Runs before the bounds are set, with the position already in the coordinates of the panel's
    // parent.
    if (OnDropHeaderPanel)
      OnDropHeaderPanel(this, Position);
    P->SetBounds(Position.X, Position.Y, P->Width(), P->Height());
    Show = true;
  } else if (FSavedParent) {
    // The button is up and the panel is out, so it is hidden. A docked panel takes the branch
    // below and is not touched.
    Show = false;
  } else {
    return;
  }
  // This change is the bar's own: the panel does not report it back.
  P->FLinked = false;
  // Restores the link also when showing the panel or one of its handlers throws.
  struct TRelink {
    TVXCustomHeaderPanel* Panel;
    ~TRelink() { Panel->FLinked = true; }
  } Relink{P};
  P->SetVisible(Show);
}

void TVXCustomOutHeader::HeaderPanelButtonClick() {
  if (!FHeaderPanel)
    return;
  // The panel's own button has two meanings. While the panel is out it docks it again; while it is
  // docked it hides it, with FLinked left set so that the panel does report this change.
  if (ButtonInCaption()) {
    // Docking comes first because it clears FSavedParent; after that, a raised button no longer
    // makes UpdateHeaderPanel hide the panel.
    UpdateStateByHeaderPanel(false);
    SetButtonInCaption(false);
    SetButtonDown(false);
  } else {
    FHeaderPanel->SetVisible(false);
  }
}

void TVXCustomOutHeader::Loaded() {
  // The inherited call ends the loading state; before it, SetHeaderPanel would just put the panel
  // aside again.
  TCustomControl::Loaded();
  if (TVXCustomHeaderPanel* P = std::exchange(FLoadingHeaderPanel, nullptr))
    SetHeaderPanel(P);
}

void TVXCustomOutHeader::Notification(TComponent* Component, TOperation Operation) {
  TCustomControl::Notification(Component, Operation);
  if (Operation != opRemove)
    return;
  // A panel can also go away while it is waiting for Loaded, and must not be linked then.
  if (Component == FLoadingHeaderPanel)
    FLoadingHeaderPanel = nullptr;
  // The panel is on its way out: let go of it without touching what it is made of.
  if (Component == FHeaderPanel)
    FHeaderPanel = nullptr;
}

}  // namespace vx
