/*
 * Implements the list view control: its style properties, item geometry, painting, keyboard and
 * mouse input, and the handlers of the list-view messages. Actions on items go through Perform, so
 * that a descendant's handler can step in before the list's own handling changes the item store.
 * That handling reports through Notify, to the parent's window or straight to the control when
 * there is no window to send to, and CNNotify turns the notifications into events. A state change
 * is asked about first and announced after it is made. Item rectangles are worked out anew from
 * position, image size and measured caption, and painting, hit tests and navigation all build on
 * them.
 */
#include "host/listview/listview.h"

#include <algorithm>
#include <cstdlib>

#include "host/core/component.h"
#include "host/graphics/text.h"
#include "host/graphics/theme.h"

namespace host {

HOST_IMPLEMENT_CLASS(TIconOptions)
HOST_IMPLEMENT_CLASS(TCustomListView)
HOST_IMPLEMENT_CLASS(TListView)

namespace {

// The part of the window style that the list's properties decide.
constexpr uint32_t kListStyles = LVS_TYPEMASK | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS |
                                 LVS_NOLABELWRAP | LVS_AUTOARRANGE | LVS_EDITLABELS | LVS_ALIGNMASK;

// Indexed by FViewStyle, so the order must follow that of the view-style values.
constexpr uint32_t kViewStyles[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};

// The figures of the item geometry (see the header).
constexpr int kIconMargin = 2;       // around the image in its cell
constexpr int kLabelMargin = 2;      // left and right of the caption in its label
constexpr int kLabelPadding = 1;     // above and below the caption (or the small image)
constexpr int kLabelWrapWidth = 72;  // the least width a large-icon label wraps in
constexpr TSize kLargeIconSize{32, 32};
constexpr TSize kSmallIconSize{16, 16};

// The request carries the item's own pointer in lParam, as TListItems::Insert puts it there.
TListItem* ItemOf(const LVITEM& Request) {
  return reinterpret_cast<TListItem*>(Request.lParam);
}

}  // namespace

// ---- TIconOptions ----

void TIconOptions::DeclareProperties(TPropertyDecl<TIconOptions>& P) {
  P.Enum("Arrangement", &TIconOptions::Arrangement, &TIconOptions::SetArrangement).Default(iaTop);
  P.Boolean("AutoArrange", &TIconOptions::AutoArrange, &TIconOptions::SetAutoArrange)
      .Default(false);
  P.Boolean("WrapText", &TIconOptions::WrapText, &TIconOptions::SetWrapText).Default(true);
}

TPersistent* TIconOptions::GetOwner() {
  return FOwner;
}

void TIconOptions::SetArrangement(TIconArrangement Value) {
  if (Value == FArrangement)
    return;
  FArrangement = Value;
  FOwner->UpdateStyle();
}

void TIconOptions::SetAutoArrange(bool Value) {
  if (Value == FAutoArrange)
    return;
  FAutoArrange = Value;
  FOwner->UpdateStyle();
}

void TIconOptions::SetWrapText(bool Value) {
  if (Value == FWrapText)
    return;
  FWrapText = Value;
  FOwner->UpdateStyle();
}

// Goes through the setters, so that an existing window's style follows each value that differs.
void TIconOptions::Assign(TPersistent* Source) {
  auto* Other = As<TIconOptions>(Source);
  if (!Other) {
    TPersistent::Assign(Source);
    return;
  }
  SetArrangement(Other->FArrangement);
  SetAutoArrange(Other->FAutoArrange);
  SetWrapText(Other->FWrapText);
}

// ---- TCustomListView: construction and properties ----

TCustomListView::TCustomListView(TComponent* Owner)
    : TCustomControl(Owner),
      FListItems(std::make_unique<TListItems>(this)),
      FIconOptions(std::make_unique<TIconOptions>(this)) {
  // Not opaque: every repaint erases first (WM_ERASEBKGND), as the platform's list view does, and
  // a descendant that paints its own background suppresses the erase.
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csDisplayDragImage});
  SetBounds(0, 0, 250, 150);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  FLargeChangeLink.OnChange = [this](TObject* Sender) { ImageListChange(Sender); };
  FSmallChangeLink.OnChange = [this](TObject* Sender) { ImageListChange(Sender); };
}

// The items go without requests: a descendant's handlers are gone by now, and the window's
// handling has nothing left to keep in step. An edit under way ends without a word.
TCustomListView::~TCustomListView() {
  // Cleared before the editor goes, because EditorMessage reacts to a loss of focus only while an
  // item is being edited.
  FEditItem = nullptr;
  FEditor.reset();
  FRetiredEditors.clear();
}

void TCustomListView::DeclareProperties(TPropertyDecl<TCustomListView>& P) {
  P.Object("IconOptions", &TCustomListView::IconOptions, &TCustomListView::SetIconOptions)
      .Protected();
  P.Object("Items", &TCustomListView::Items, &TCustomListView::SetItems).Protected();
  P.Component("LargeImages", &TCustomListView::LargeImages, &TCustomListView::SetLargeImages)
      .Protected();
  P.Component("SmallImages", &TCustomListView::SmallImages, &TCustomListView::SetSmallImages)
      .Protected();
  P.Enum("ViewStyle", &TCustomListView::ViewStyle, &TCustomListView::SetViewStyle)
      .Default(vsIcon)
      .Protected();
  P.Boolean("ReadOnly", &TCustomListView::ReadOnly, &TCustomListView::SetReadOnly)
      .Default(false)
      .Protected();
  P.Boolean("HideSelection", &TCustomListView::HideSelection, &TCustomListView::SetHideSelection)
      .Default(true)
      .Protected();
  P.Event("OnChange", &TCustomListView::OnChange).Protected();
  P.Event("OnChanging", &TCustomListView::OnChanging).Protected();
  P.Event("OnSelectItem", &TCustomListView::OnSelectItem).Protected();
  P.Event("OnEditing", &TCustomListView::OnEditing).Protected();
  P.Event("OnEdited", &TCustomListView::OnEdited).Protected();
  P.Event("OnInsert", &TCustomListView::OnInsert).Protected();
  P.Event("OnDeletion", &TCustomListView::OnDeletion).Protected();
}

void TListView::DeclareProperties(TPropertyDecl<TListView>& P) {
  // The base class declares its list properties as protected; publishing them by name here makes
  // them available on this class.
  for (const char* Name :
       {"Left",       "Top",         "Width",        "Height",      "Align",    "Anchors",
        "Color",      "Font",        "ParentFont",   "Enabled",     "Visible",  "ShowHint",
        "Hint",       "Cursor",      "PopupMenu",    "TabOrder",    "TabStop",  "IconOptions",
        "Items",      "LargeImages", "SmallImages",  "ViewStyle",   "ReadOnly", "HideSelection",
        "OnChange",   "OnChanging",  "OnSelectItem", "OnEditing",   "OnEdited", "OnInsert",
        "OnDeletion", "OnClick",     "OnDblClick",   "OnEnter",     "OnExit",   "OnKeyDown",
        "OnKeyPress", "OnKeyUp",     "OnMouseDown",  "OnMouseMove", "OnMouseUp"}) {
    P.Publish(Name);
  }
  // Published a second time to give the default that the constructor sets, clWindow.
  P.Publish("Color").Default(clWindow);
}

void TCustomListView::SetItems(TListItems* Value) {
  FListItems->Assign(Value);
}

void TCustomListView::SetIconOptions(TIconOptions* Value) {
  FIconOptions->Assign(Value);
}

void TCustomListView::SetLargeImages(TCustomImageList* Value) {
  SetImageList(FLargeImages, FLargeChangeLink, LVSIL_NORMAL, Value);
}

void TCustomListView::SetSmallImages(TCustomImageList* Value) {
  SetImageList(FSmallImages, FSmallChangeLink, LVSIL_SMALL, Value);
}

void TCustomListView::SetImageList(TCustomImageList*& Field, TChangeLink& Link, uint32_t Which,
                                   TCustomImageList* Value) {
  if (Value == Field)
    return;
  // A list that is being destroyed has already let go of its links.
  if (TCustomImageList* Old = Link.Sender())
    Old->UnRegisterChanges(&Link);
  // One image list may serve both sizes, and they share its free notification. It must stay while
  // the other field still refers to the list, so this is compared before Field changes.
  bool StillReferenced = FLargeImages == FSmallImages;
  if (Field && !StillReferenced)
    Field->RemoveFreeNotification(this);
  Field = Value;
  if (Value) {
    // Two ties: the link repaints when the images change, and the free notification lets
    // Notification clear the field before the list is gone.
    Value->RegisterChanges(&Link);
    Value->FreeNotification(this);
  }
  Perform(LVM_SETIMAGELIST, Which, reinterpret_cast<intptr_t>(Value));
}

void TCustomListView::ImageListChange(TObject*) {
  Invalidate();
}

void TCustomListView::SetViewStyle(TViewStyle Value) {
  if (Value == FViewStyle)
    return;
  FViewStyle = Value;
  UpdateStyle();
}

void TCustomListView::SetReadOnly(bool Value) {
  if (Value == FReadOnly)
    return;
  FReadOnly = Value;
  UpdateStyle();
}

void TCustomListView::SetHideSelection(bool Value) {
  if (Value == FHideSelection)
    return;
  FHideSelection = Value;
  UpdateStyle();
}

TListItem* TCustomListView::Selected() const {
  // The holder with the lowest index, or null. The store keeps it up to date, so no search is
  // needed.
  return FListItems->FSelected.First;
}

TListItem* TCustomListView::ItemFocused() const {
  return FListItems->FFocused.First;
}

TSize TCustomListView::ViewImageSize() const {
  const TCustomImageList* Images = FViewStyle == vsIcon ? FLargeImages : FSmallImages;
  // Without an image list the items still reserve room: 32 by 32 in the icon view and 16 by 16 in
  // the others.
  if (Images)
    return {Images->Width(), Images->Height()};
  return FViewStyle == vsIcon ? kLargeIconSize : kSmallIconSize;
}

TListItem* TCustomListView::GetItemAt(int X, int Y) {
  LVHITTESTINFO Info;
  Info.pt = {X, Y};
  intptr_t Index = Perform(LVM_HITTEST, 0, reinterpret_cast<intptr_t>(&Info));
  // A descendant may answer the hit test itself, so the index is checked before it is used.
  if (Index < 0 || Index >= FListItems->Count())
    return nullptr;
  return FListItems->Item(static_cast<int>(Index));
}

// ---- geometry ----

HDC TCustomListView::MeasureDC() {
  if (!FMeasureDC)
    FMeasureDC = CreateCompatibleDC(nullptr);
  // The device context is kept, but the font is selected on each call because it may have changed
  // since the last one.
  FMeasureDC->SetFont(Font()->Desc());
  return FMeasureDC.get();
}

uint32_t TCustomListView::ListStyle() {
  // Before a window exists, the answer is the style that it would be created with, so that
  // geometry also works without a handle.
  if (HandleAllocated())
    return static_cast<uint32_t>(GetWindowLongPtr(Handle(), GWL_STYLE));
  TCreateParams Params;
  CreateParams(Params);
  return Params.Style;
}

TRect TCustomListView::LabelRect(const TListItem& Item, const TRect& Icon) {
  HDC DC = MeasureDC();
  int32_t LineHeight = GetTextMetrics(DC).tmHeight;
  // Outside the icon view the label stands to the right of the image cell and has its height. A
  // caption 50 pixels wide gives a label 54 wide.
  if (FViewStyle != vsIcon) {
    int32_t Width = GetTextExtentPoint32(DC, Item.Caption()).cx + 2 * kLabelMargin;
    return Rect(Icon.Right, Icon.Top, Icon.Right + Width, Icon.Bottom);
  }
  bool Wrap = !(ListStyle() & LVS_NOLABELWRAP);
  TRect Text;
  uint32_t Format = DT_CALCRECT | DT_NOPREFIX;
  if (Wrap) {
    // The wrapping width includes the margins. A 32-pixel image has a cell of 36, so the label
    // takes the least width of 72 and the text wraps within 68.
    Text.Right = std::max(Icon.Width(), kLabelWrapWidth) - 2 * kLabelMargin;
    Format |= DT_WORDBREAK | DT_EDITCONTROL | DT_CENTER;
  } else {
    Format |= DT_SINGLELINE;
  }
  // An empty caption is not measured. The rectangle keeps its starting width, and the line height
  // below still gives the label one line.
  if (!Item.Caption().empty())
    DrawText(DC, Item.Caption(), Text, Format);
  int32_t Width = Text.Width() + 2 * kLabelMargin;
  int32_t Height = std::max(Text.Height(), LineHeight) + 2 * kLabelPadding;
  // Centred under the icon cell, and possibly wider than it: a cell 36 wide at 10 with a label of
  // 72 puts the label's left edge at -8.
  return Bounds(Icon.Left + (Icon.Width() - Width) / 2, Icon.Bottom, Width, Height);
}

TRect TCustomListView::ItemRect(const TListItem& Item, int32_t Code) {
  TSize Image = ViewImageSize();
  // An item's position is the top-left corner of its image cell, not of its whole bounds; a wide
  // label can reach further left.
  TPoint P = Item.Position();
  TRect Icon;
  if (FViewStyle == vsIcon) {
    Icon = Bounds(P.X, P.Y, Image.cx + 2 * kIconMargin, Image.cy + 2 * kIconMargin);
  } else {
    // The row fits the taller of image and text: a 16-pixel image beside 18-pixel text gives 20
    // with the padding.
    int32_t Row = std::max(Image.cy, GetTextMetrics(MeasureDC()).tmHeight) + 2 * kLabelPadding;
    Icon = Bounds(P.X, P.Y, Image.cx + 2 * kIconMargin, Row);
  }
  // Returned before the caption is measured, which this part does not need.
  if (Code == LVIR_ICON)
    return Icon;
  TRect Label = LabelRect(Item, Icon);
  if (Code == LVIR_LABEL)
    return Label;
  // The codes for the bounds and for the selection bounds both get the union of the two parts.
  return UnionRect(Icon, Label);
}

// ---- hooks ----

std::unique_ptr<TListItem> TCustomListView::CreateListItem() {
  // Insert sets the owner again, so an item made by a descendant passes the owner check in
  // LVMInsertItem.
  return std::make_unique<TListItem>(FListItems.get());
}

void TCustomListView::Change(TListItem* Item, TItemChange Kind) {
  // Repaints before the event runs, so a descendant that replaces this hook must call it or
  // repaint itself.
  InvalidateItems();
  if (OnChange)
    OnChange(this, Item, Kind);
}

void TCustomListView::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // UpdateStyle and ListStyle also call this just to learn the wanted style, so it must have no
  // effect beyond filling Params.
  Params.Style |= LVS_SINGLESEL | LVS_SHAREIMAGELISTS | kViewStyles[FViewStyle];
  if (!FReadOnly)
    Params.Style |= LVS_EDITLABELS;
  if (!FHideSelection)
    Params.Style |= LVS_SHOWSELALWAYS;
  if (!FIconOptions->WrapText())
    Params.Style |= LVS_NOLABELWRAP;
  if (FIconOptions->AutoArrange())
    Params.Style |= LVS_AUTOARRANGE;
  if (FIconOptions->Arrangement() == iaLeft)
    Params.Style |= LVS_ALIGNLEFT;
  Params.ClassStyle |= CS_DBLCLKS;
}

void TCustomListView::CreateWnd() {
  TCustomControl::CreateWnd();
  // A new window draws from the start, even if redrawing was off in the one before it.
  FRedrawOff = false;
  Perform(LVM_SETBKCOLOR, 0, static_cast<intptr_t>(ColorToRGB(Color())));
}

void TCustomListView::CMColorChanged(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  // Without a window there is nothing to do, because CreateWnd sends the current colour later.
  if (HandleAllocated())
    Perform(LVM_SETBKCOLOR, 0, static_cast<intptr_t>(ColorToRGB(Color())));
}

void TCustomListView::CMSysColorChange(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  // A system colour such as clWindow may now stand for another RGB value, so it is resolved again.
  if (HandleAllocated())
    Perform(LVM_SETBKCOLOR, 0, static_cast<intptr_t>(ColorToRGB(Color())));
}

void TCustomListView::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  if (Message.DC && FBkColor != clNone)
    Message.DC->FillRect(GetClientRect(), FBkColor);
  // Reports the background as handled even for clNone, where nothing was filled.
  Message.Result = 1;
}

void TCustomListView::LVMGetBkColor(TMessage& Message) {
  Message.Result = static_cast<intptr_t>(FBkColor);
}

void TCustomListView::LVMSetBkColor(TMessage& Message) {
  FBkColor = static_cast<TColor>(Message.LParam);
  Message.Result = 1;
}

void TCustomListView::LVMGetTextBkColor(TMessage& Message) {
  Message.Result = static_cast<intptr_t>(FTextBkColor);
}

void TCustomListView::LVMSetTextBkColor(TMessage& Message) {
  FTextBkColor = static_cast<TColor>(Message.LParam);
  Message.Result = 1;
}

void TCustomListView::UpdateStyle() {
  if (!HandleAllocated())
    return;
  TCreateParams Params;
  CreateParams(Params);
  STYLESTRUCT Change;
  Change.styleOld = static_cast<uint32_t>(GetWindowLongPtr(Handle(), GWL_STYLE));
  // Replaces just the bits that the properties decide and keeps the others as the window has them.
  // If bit A is on and outside kListStyles, it stays on whatever Params says.
  Change.styleNew = (Change.styleOld & ~kListStyles) | (Params.Style & kListStyles);
  if (Change.styleNew == Change.styleOld)
    return;
  SetWindowLongPtr(Handle(), GWL_STYLE, Change.styleNew);
  Perform(WM_STYLECHANGED, GWL_STYLE, reinterpret_cast<intptr_t>(&Change));
  Invalidate();
}

void TCustomListView::Notification(TComponent* Component, TOperation Operation) {
  TCustomControl::Notification(Component, Operation);
  if (Operation != opRemove)
    return;
  // Both fields are tested, as one list may serve both. The first call then finds the list still
  // referenced and keeps the free notification; the second removes it.
  if (Component == FLargeImages)
    SetLargeImages(nullptr);
  if (Component == FSmallImages)
    SetSmallImages(nullptr);
}

void TCustomListView::Paint() {
  // The background is WM_ERASEBKGND's, as on the platform, so that a descendant that paints its
  // own background (and suppresses the erase) is not covered by it.
  HDC DC = Canvas()->Handle();
  // One structure serves each drawing stage, so a stage must set again the fields that an earlier
  // one changed.
  NMLVCUSTOMDRAW Draw;
  Draw.nmcd.hdr.code = NM_CUSTOMDRAW;
  Draw.nmcd.dwDrawStage = CDDS_PREPAINT;
  Draw.nmcd.hdc = DC;
  Draw.nmcd.rc = GetClientRect();
  auto Answer = static_cast<uint32_t>(Notify(Draw.nmcd.hdr));
  if (Answer & CDRF_SKIPDEFAULT)
    return;
  TRect Clip;
  DC->GetClipBox(Clip);
  // A half-open range of indices that may touch the clip. Each item in it is still tested against
  // the clip, so a range that is too wide costs time but draws nothing extra.
  auto [First, Last] = ItemsMeeting(Clip);
  // Held to the items, which a drawing stage may even remove.
  for (int Index = std::max(First, 0); Index < std::min(Last, FListItems->Count()); ++Index) {
    TListItem* Item = FListItems->Item(Index);
    TRect Bounds = Item->DisplayRect(drBounds);
    if (IsRectEmpty(IntersectRect(Bounds, Clip)))
      continue;
    bool Shown = ShowsSelected(*Item);
    // The default colours are set before the item notification. A handler can replace them in the
    // structure, and DrawItem then uses what it left there.
    Draw.clrText = ColorToRGB(Shown ? clHighlightText : Font()->Color());
    Draw.clrTextBk = Shown ? ColorToRGB(clHighlight) : FTextBkColor;
    uint32_t ItemAnswer = CDRF_DODEFAULT;
    // Item stages are sent only if the answer to the first stage asked for them; otherwise each
    // item is drawn by default.
    if (Answer & CDRF_NOTIFYITEMDRAW) {
      Draw.nmcd.hdr.code = NM_CUSTOMDRAW;
      Draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
      Draw.nmcd.rc = Bounds;
      Draw.nmcd.dwItemSpec = static_cast<uintptr_t>(Item->Index());
      Draw.nmcd.uItemState =
          (Item->Selected() ? CDIS_SELECTED : 0u) | (Item->Focused() ? CDIS_FOCUS : 0u);
      Draw.nmcd.lItemlParam = reinterpret_cast<intptr_t>(Item);
      ItemAnswer = static_cast<uint32_t>(Notify(Draw.nmcd.hdr));
    }
    if (!(ItemAnswer & CDRF_SKIPDEFAULT))
      DrawItem(*Item, Draw.clrText, Draw.clrTextBk);
    // Independent of the default drawing: a handler may skip that and still be called after the
    // item.
    if (ItemAnswer & CDRF_NOTIFYPOSTPAINT) {
      Draw.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
      Notify(Draw.nmcd.hdr);
    }
  }
  if (Answer & CDRF_NOTIFYPOSTPAINT) {
    Draw.nmcd.dwDrawStage = CDDS_POSTPAINT;
    Draw.nmcd.rc = GetClientRect();
    // Clears what the last item left in the structure, as this stage concerns the whole list.
    Draw.nmcd.dwItemSpec = 0;
    Draw.nmcd.uItemState = 0;
    Draw.nmcd.lItemlParam = 0;
    Notify(Draw.nmcd.hdr);
  }
}

std::pair<int, int> TCustomListView::ItemsMeeting(const TRect&) {
  return {0, FListItems->Count()};
}

bool TCustomListView::ShowsSelected(const TListItem& Item) {
  // A selection without focus is shown only when FHideSelection is off. The item stays selected
  // either way, and only its colours change.
  return Item.Selected() && (Focused() || !FHideSelection);
}

void TCustomListView::DrawItem(TListItem& Item, uint32_t TextColor, uint32_t TextBkColor) {
  TCustomImageList* Images = FViewStyle == vsIcon ? FLargeImages : FSmallImages;
  TRect Icon = Item.DisplayRect(drIcon);
  // An index of -1 or one past the end of the list draws no image, but the label is still drawn.
  if (Images && Item.ImageIndex() >= 0 && Item.ImageIndex() < Images->Count()) {
    // The icon view places the image below the top margin. Other views centre it in the row: 16
    // pixels in a row of 20 start 2 down.
    int32_t Y = FViewStyle == vsIcon ? Icon.Top + kIconMargin
                                     : Icon.Top + (Icon.Height() - Images->Height()) / 2;
    Images->Draw(Canvas(), Icon.Left + kIconMargin, Y, Item.ImageIndex());
  }
  TRect Label = Item.DisplayRect(drLabel);
  // With clNone the text goes straight onto what is already painted.
  if (TextBkColor != clNone) {
    Canvas()->Brush().SetColor(static_cast<TColor>(TextBkColor));
    Canvas()->FillRect(Label);
  }
  HDC DC = Canvas()->Handle();
  DC->SetBkMode(TRANSPARENT);
  DC->SetTextColor(static_cast<TColor>(TextColor));
  // Takes off the same margins that LabelRect added, so the text gets the width it was measured
  // with.
  TRect Text = Rect(Label.Left + kLabelMargin, Label.Top + kLabelPadding,
                    Label.Right - kLabelMargin, Label.Bottom - kLabelPadding);
  uint32_t Format = DT_NOPREFIX;
  // The wrapping flags must match those in LabelRect, or the lines would break differently from
  // the measured ones.
  if (FViewStyle == vsIcon && !(ListStyle() & LVS_NOLABELWRAP))
    Format |= DT_WORDBREAK | DT_EDITCONTROL | DT_CENTER;
  else
    Format |= DT_SINGLELINE | DT_VCENTER;
  DrawText(DC, Item.Caption(), Text, Format);
}

// ---- keyboard ----

void TCustomListView::KeyDown(uint16_t& Key, TShiftState Shift) {
  // Runs first, so that a key handler can change Key, or set it to 0 and so keep the code below
  // from acting on it.
  TCustomControl::KeyDown(Key, Shift);
  if (Key == VK_F2) {
    TListItem* Focus = ItemFocused();
    if (Focus && !FReadOnly) {
      Perform(LVM_EDITLABEL, Focus->Index());
      // Marks the key as handled. Without a focused item, or in a read-only list, F2 stays
      // unhandled.
      Key = 0;
    }
    return;
  }
  if (Key != VK_UP && Key != VK_DOWN && Key != VK_LEFT && Key != VK_RIGHT && Key != VK_PRIOR &&
      Key != VK_NEXT && Key != VK_HOME && Key != VK_END)
    return;
  if (TListItem* Target = NavigationTarget(Key))
    Target->SetStateBits(LVIS_FOCUSED | LVIS_SELECTED, true);
  // Consumed even when there is no item in that direction.
  Key = 0;
}

TListItem* TCustomListView::NavigationTarget(uint16_t Key) {
  int Count = FListItems->Count();
  if (Count == 0)
    return nullptr;
  if (Key == VK_END)
    return FListItems->Item(Count - 1);
  TListItem* From = ItemFocused();
  // Without a focused item there is nothing to measure from, so a direction key starts at the
  // first item.
  if (Key == VK_HOME || !From)
    return FListItems->Item(0);
  auto Centre = [](const TRect& R) {
    return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
  };
  TRect FromBounds = From->DisplayRect(drBounds);
  TPoint Origin = Centre(FromBounds);
  bool Vertical = Key != VK_LEFT && Key != VK_RIGHT;
  int Sign = (Key == VK_UP || Key == VK_LEFT || Key == VK_PRIOR) ? -1 : 1;
  bool Page = Key == VK_PRIOR || Key == VK_NEXT;
  // A page is the client height less one item: 150 with items 54 high gives 96. The lower limit of
  // 1 keeps the span positive in a very small window.
  int PageSpan = std::max(ClientHeight() - FromBounds.Height(), 1);
  // Each candidate's distance along the direction (Along > 0) and across it.
  TListItem* Nearest = nullptr;
  TListItem* Farthest = nullptr;
  int NearAlong = 0, NearAcross = 0, FarAlong = 0, FarAcross = 0;
  for (const auto& Item : *FListItems) {
    if (Item.get() == From)
      continue;
    TPoint C = Centre(Item->DisplayRect(drBounds));
    // Sign makes distances in the wanted direction positive. For VK_UP, a centre at 40 seen from
    // 100 gives -1 * (40 - 100) = 60.
    int Along = Sign * (Vertical ? C.Y - Origin.Y : C.X - Origin.X);
    int Across = std::abs(Vertical ? C.X - Origin.X : C.Y - Origin.Y);
    // Drops items behind the focused one and those level with it, so each key press makes
    // progress.
    if (Along <= 0)
      continue;
    // The distance along the direction decides, and the sideways distance only breaks ties. Of two
    // items 60 below, one straight down and one 76 to the side, the first wins; an item 20 below
    // beats both.
    if (!Nearest || Along < NearAlong || (Along == NearAlong && Across < NearAcross)) {
      Nearest = Item.get();
      NearAlong = Along;
      NearAcross = Across;
    }
    // For the page keys, also keeps the farthest item that is still within a page.
    if (Page && Along <= PageSpan &&
        (!Farthest || Along > FarAlong || (Along == FarAlong && Across < FarAcross))) {
      Farthest = Item.get();
      FarAlong = Along;
      FarAcross = Across;
    }
  }
  // When no item lies within a page, paging still moves to the nearest one beyond it. Null means
  // that nothing lies in that direction.
  return Farthest ? Farthest : Nearest;
}

// ---- the list's handling of the requests ----

void TCustomListView::LVMInsertItem(TMessage& Message) {
  Message.Result = -1;
  const auto* Request = reinterpret_cast<const LVITEM*>(Message.LParam);
  TListItem* Item = Request ? ItemOf(*Request) : nullptr;
  // Refuses an item of another list and one that is already stored, which would otherwise get two
  // owners. Insert sees the index still negative and throws.
  if (!Item || Item->Owner() != FListItems.get() || Item->Index() >= 0)
    return;
  // The result is the index actually used, which Store may have clamped.
  Message.Result = FListItems->Store(Request->iItem, Item);
  InvalidateItems();
  // Sent after storing, so a handler finds the item in the list with a valid index.
  NotifyItem(LVN_INSERTITEM, Item);
}

void TCustomListView::LVMDeleteItem(TMessage& Message) {
  Message.Result = 0;
  int Index = static_cast<int>(Message.WParam);
  if (Message.WParam < 0 || Index >= FListItems->Count())
    return;
  TListItem* Item = FListItems->Item(Index);
  // The edit is cancelled while the item still exists, because EndEdit sends a notification that
  // points to it.
  if (Item == FEditItem)
    EndEdit(false, false);
  // Sent before the removal, so a handler still sees the item in place with its index.
  NotifyItem(LVN_DELETEITEM, Item);
  // Unstore returns the ownership, and dropping the result destroys the item.
  FListItems->Unstore(Index);
  InvalidateItems();
  Message.Result = 1;
}

void TCustomListView::LVMDeleteAllItems(TMessage& Message) {
  // Works from the end, so that a removal shifts no other item. The count is read again on each
  // round.
  while (FListItems->Count() > 0) {
    int Last = FListItems->Count() - 1;
    TListItem* Item = FListItems->Item(Last);
    if (Item == FEditItem)
      EndEdit(false, false);
    NotifyItem(LVN_DELETEITEM, Item);
    FListItems->Unstore(Last);
  }
  InvalidateItems();
  Message.Result = 1;
}

void TCustomListView::LVMGetItemCount(TMessage& Message) {
  Message.Result = FListItems->Count();
}

void TCustomListView::LVMSetItemPosition32(TMessage& Message) {
  Message.Result = 0;
  int Index = static_cast<int>(Message.WParam);
  const auto* P = reinterpret_cast<const TPoint*>(Message.LParam);
  if (!P || Message.WParam < 0 || Index >= FListItems->Count())
    return;
  TListItem* Item = FListItems->Item(Index);
  // Compared in client coordinates. A move to the same place succeeds without a repaint.
  if (Item->Position() != *P) {
    Item->FPosition = FListItems->ContentOf(*P);
    InvalidateItems();
  }
  Message.Result = 1;
}

void TCustomListView::LVMGetItemPosition(TMessage& Message) {
  Message.Result = 0;
  int Index = static_cast<int>(Message.WParam);
  auto* P = reinterpret_cast<TPoint*>(Message.LParam);
  if (!P || Message.WParam < 0 || Index >= FListItems->Count())
    return;
  *P = FListItems->Item(Index)->Position();
  Message.Result = 1;
}

void TCustomListView::LVMSetItemState(TMessage& Message) {
  Message.Result = 0;
  int Index = static_cast<int>(Message.WParam);
  const auto* Request = reinterpret_cast<const LVITEM*>(Message.LParam);
  if (!Request || Message.WParam < 0 || Index >= FListItems->Count())
    return;
  // One item at a time holds the focus and, in a single-selection list, the selection: the
  // others give it up first, and one that refuses to keeps it from the new item.
  uint32_t Mask = Request->stateMask;
  // Only bits that the request turns on concern the other items; clearing a bit needs nothing from
  // them.
  uint32_t Exclusive = Request->state & Mask & (LVIS_FOCUSED | LVIS_SELECTED);
  if (Exclusive) {
    // Only the items from the first holder on can hold the bits, and the walk ends once no
    // other item holds them, so that a click in a long list costs no look at every item.
    TListItem* Target = FListItems->Item(Index);
    auto OthersHold = [&] {
      for (uint32_t Bit : {uint32_t{LVIS_FOCUSED}, uint32_t{LVIS_SELECTED}}) {
        // The target's own hold is left out of the count, as it does not stand in the way.
        const int Own = (Target->FState & Bit) ? 1 : 0;
        if ((Exclusive & Bit) && FListItems->HoldersOf(Bit).Count > Own)
          return true;
      }
      return false;
    };
    // Starting at the size means that no item holds the bits, and the walk below is then skipped.
    size_t From = FListItems->FItems.size();
    for (uint32_t Bit : {uint32_t{LVIS_FOCUSED}, uint32_t{LVIS_SELECTED}}) {
      if (TListItem* First = FListItems->HoldersOf(Bit).First; (Exclusive & Bit) && First)
        From = std::min(From, static_cast<size_t>(First->Index()));
    }
    for (size_t I = From; I < FListItems->FItems.size() && OthersHold(); ++I) {
      TListItem* Other = FListItems->FItems[I].get();
      uint32_t Held = Other->FState & Exclusive;
      // A refusal drops just the bits that item holds. If it keeps the selection while the target
      // was to get focus and selection, the target still gets the focus.
      if (Other != Target && Held && !ChangeState(Other, Held, 0))
        Mask &= ~Held;
    }
  }
  ChangeState(FListItems->Item(Index), Mask, Request->state);
  Message.Result = 1;
}

void TCustomListView::LVMSetImageList(TMessage& Message) {
  Invalidate();
  Message.Result = 0;
}

void TCustomListView::LVMGetItemRect(TMessage& Message) {
  Message.Result = 0;
  int Index = static_cast<int>(Message.WParam);
  auto* R = reinterpret_cast<TRect*>(Message.LParam);
  if (!R || Message.WParam < 0 || Index >= FListItems->Count())
    return;
  // The wanted part comes in through Left and must be read before the answer overwrites the
  // rectangle.
  int32_t Code = R->Left;
  if (Code < LVIR_BOUNDS || Code > LVIR_SELECTBOUNDS)
    return;
  *R = ItemRect(*FListItems->Item(Index), Code);
  Message.Result = 1;
}

LVHITTESTINFO* TCustomListView::StartHitTest(TMessage& Message) {
  Message.Result = -1;
  auto* Info = reinterpret_cast<LVHITTESTINFO*>(Message.LParam);
  if (Info) {
    // Filled with a miss beforehand, so LVMHitTest only writes to it when it finds an item.
    Info->flags = LVHT_NOWHERE;
    Info->iItem = -1;
  }
  return Info;
}

void TCustomListView::LVMHitTest(TMessage& Message) {
  LVHITTESTINFO* Info = StartHitTest(Message);
  if (!Info)
    return;
  // The first hit in index order wins where items overlap, although Paint draws later items on top
  // of earlier ones.
  for (const auto& Item : *FListItems) {
    TRect Icon = ItemRect(*Item, LVIR_ICON);
    uint32_t Where = PtInRect(Icon, Info->pt) ? uint32_t{LVHT_ONITEMICON} : uint32_t{0};
    // The label is measured only if the icon was missed, which saves text measuring on a hit.
    if (!Where && PtInRect(LabelRect(*Item, Icon), Info->pt))
      Where = LVHT_ONITEMLABEL;
    if (Where) {
      Info->flags = Where;
      Info->iItem = Item->Index();
      Message.Result = Item->Index();
      return;
    }
  }
}

void TCustomListView::WMSetRedraw(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  FRedrawOff = Message.WParam == 0;
  // Repaint requests from items are dropped while redrawing is off, so turning it on repaints
  // everything.
  if (!FRedrawOff)
    Invalidate();
}

void TCustomListView::InvalidateItems() {
  if (FRedrawOff)
    return;
  if (FRepaintHolds > 0)
    FRepaintHeld = true;
  else
    Invalidate();
}

TCustomListView::TRepaintHold::~TRepaintHold() {
  // Holds nest, and only the last one to end repaints. It goes through InvalidateItems, so
  // redrawing that was turned off meanwhile is still respected.
  if (--FList.FRepaintHolds == 0 && FList.FRepaintHeld) {
    FList.FRepaintHeld = false;
    FList.InvalidateItems();
  }
}

void TCustomListView::WMLButtonDown(TWMMouse& Message) {
  // Focus comes first: taking it from a caption editor commits that edit before the click changes
  // the selection.
  if (CanFocus())
    SetFocus();
  if (TListItem* Item = GetItemAt(Message.XPos, Message.YPos)) {
    Item->SetStateBits(LVIS_FOCUSED | LVIS_SELECTED, true);
  } else if (TListItem* Selection = Selected()) {
    // A click beside the items clears the selection but leaves the focused item as it is.
    Selection->SetSelected(false);
  }
  HOST_INHERITED_MESSAGE(Message);
}

void TCustomListView::WMSetFocus(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  // The selection's colours depend on the focus only when it is hidden without it, so other lists
  // need no repaint here.
  if (FHideSelection && Selected())
    Invalidate();
}

void TCustomListView::WMKillFocus(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  if (FHideSelection && Selected())
    Invalidate();
}

// ---- notifications ----

intptr_t TCustomListView::NotifyItem(uint32_t Code, TListItem* Item, uint32_t Changed,
                                     uint32_t OldState, uint32_t NewState) {
  NMLISTVIEW Info;
  Info.hdr.code = Code;
  Info.iItem = Item->Index();
  Info.uChanged = Changed;
  Info.uOldState = OldState;
  Info.uNewState = NewState;
  Info.lParam = reinterpret_cast<intptr_t>(Item);
  return Notify(Info.hdr);
}

intptr_t TCustomListView::Notify(NMHDR& Header) {
  auto Param = reinterpret_cast<intptr_t>(&Header);
  // Needs both windows. Otherwise the control handles the notification itself, so events also fire
  // before any window has been created.
  if (HandleAllocated() && Parent() && Parent()->HandleAllocated()) {
    Header.hwndFrom = Handle();
    return SendMessage(Parent()->Handle(), WM_NOTIFY, 0, Param);
  }
  return Perform(CN_NOTIFY, 0, Param);
}

bool TCustomListView::ChangeState(TListItem* Item, uint32_t Mask, uint32_t State) {
  uint32_t Old = Item->FState;
  // Takes the masked bits from State and the rest from Old: state 1 with mask 2 and State 2 gives
  // 3.
  uint32_t New = (Old & ~Mask) | (State & Mask);
  // No change counts as success and sends no notification.
  if (New == Old)
    return true;
  if (NotifyItem(LVN_ITEMCHANGING, Item, LVIF_STATE, Old, New) != 0)
    return false;
  // The order matters: StateChanged may look for another holder by reading FState, and a handler
  // of the second notification must find state and holders already agreeing.
  Item->FState = New;
  FListItems->StateChanged(Item, Old, New);
  NotifyItem(LVN_ITEMCHANGED, Item, LVIF_STATE, Old, New);
  return true;
}

void TCustomListView::CNNotify(TWMNotify& Message) {
  uint32_t Code = Message.NMHdr ? Message.NMHdr->code : 0;
  // Label edits carry an NMLVDISPINFO, so they must branch off before the cast to NMLISTVIEW
  // below.
  if (Code == LVN_BEGINLABELEDIT || Code == LVN_ENDLABELEDIT) {
    CNLabelEdit(Message);
    return;
  }
  if (Code != LVN_ITEMCHANGING && Code != LVN_ITEMCHANGED && Code != LVN_INSERTITEM &&
      Code != LVN_DELETEITEM) {
    HOST_INHERITED_MESSAGE(Message);
    return;
  }
  auto* Info = reinterpret_cast<NMLISTVIEW*>(Message.NMHdr);
  auto* Item = reinterpret_cast<TListItem*>(Info->lParam);
  Message.Result = 0;
  switch (Code) {
    case LVN_ITEMCHANGING: {
      bool Allow = true;
      if (OnChanging)
        OnChanging(this, Item, ctState, Allow);
      // A nonzero result refuses, and ChangeState then leaves the item as it was.
      Message.Result = Allow ? 0 : 1;
      break;
    }
    case LVN_ITEMCHANGED:
      // An exact match on one flag tells text or image; any other value is reported as a state
      // change.
      Change(Item, Info->uChanged == LVIF_TEXT    ? ctText
                   : Info->uChanged == LVIF_IMAGE ? ctImage
                                                  : ctState);
      // Fires only when the selected bit itself flips, so a change of focus alone reaches OnChange
      // but not OnSelectItem.
      if ((Info->uChanged & LVIF_STATE) && ((Info->uOldState ^ Info->uNewState) & LVIS_SELECTED) &&
          OnSelectItem)
        OnSelectItem(this, Item, (Info->uNewState & LVIS_SELECTED) != 0);
      break;
    case LVN_INSERTITEM:
      if (OnInsert)
        OnInsert(this, Item);
      break;
    // Only LVN_DELETEITEM is left here, since other codes returned above. The item is still in the
    // list at this point.
    default:
      if (OnDeletion)
        OnDeletion(this, Item);
  }
}

void RegisterListViewControls() {
  RegisterClasses<TListView>();
}

}  // namespace host
