/*
 * Lays the items of a list view out in one column and answers rectangle and hit test messages to
 * match. ReAlignItems reads each item's rectangles, sends it a new position and records it in
 * FColumn; while that record is current, the hit test and GetTopItem search it instead of walking
 * the whole list. FOrigin is the scroll offset taken off each position. FItemPadding comes out of
 * a layout pass and is read by the selection, visibility and hit test code, so these rely on a
 * pass having run.
 */
#include "vxout/vertlistview.h"

#include <algorithm>
#include <cstdint>

#include "host/core/exceptions.h"
#include "host/core/resstrings.h"
#include "host/graphics/gradient.h"
#include "host/graphics/text.h"
#include "host/windows/messages.h"
#include "vxout/outbargroup.h"
#include "vxout/vxoutconst.h"

namespace vx {

using namespace host;

namespace {
constexpr int kTopMargin = 5;
constexpr int kItemGap = 10;
constexpr int kSideMargin = 10;
constexpr int kSmallIconLeft = 7;
constexpr int kCaptionGap = 2;
constexpr int kBottomClearance = 5;
}  // namespace

HOST_IMPLEMENT_CLASS(TVXVertListView)

TVXVertListView::TVXVertListView(TComponent* Owner) : TCustomVXListViewEx(Owner) {
  FDownButton = CreateScrollButton(vxsbs_ScrollDown);
  FUpButton = CreateScrollButton(vxsbs_ScrollUp);
  SetHideSelection(false);
  FScrollTimer = new TTimer(this);
  FScrollTimer->SetEnabled(false);
  FScrollTimer->SetOnTimer([this](TObject* Sender) { OnScrollTimer(Sender); });
  IconOptions()->SetWrapText(false);
  SetDragEnabled(true);
  SetWidth(100);
  SetHeight(200);
  CreateCheckMouseTimer();
  SetHighlightColor(clBtnFace);
  SetHighlightFontColor(clBlack);
  SetWrapLineCount(1);
}

TVXVertListView::~TVXVertListView() {
  // A group whose item list this is goes with it.
  if (auto* Group = host::As<TVXOutBarGroup>(Parent()))
    Group->ItemListDestroying(this);
  // The keyboard hook and the drag target must not outlive the list.
  ProcessCancelDrag();
  FCheckMouseTimer.reset();
  // The host frees its editor after this part of the list is gone: it must not call back here.
  if (FEditHandle)
    EndLabelEdit();
  delete FScrollTimer;
  FScrollTimer = nullptr;
  FUpButton.reset();
  FDownButton.reset();
  FDestroying = true;
}

void TVXVertListView::DeclareProperties(TPropertyDecl<TVXVertListView>& P) {
  P.Boolean("DragEnabled", &TVXVertListView::DragEnabled, &TVXVertListView::SetDragEnabled)
      .Default(true);
  P.Color("DragPlaceColor", &TVXVertListView::DragPlaceColor, &TVXVertListView::SetDragPlaceColor)
      .Default(clBlack);
  P.Enum("SelectionType", &TVXVertListView::SelectionType, &TVXVertListView::SetSelectionType)
      .Default(stStandard);
  P.Integer("WrapLineCount", &TVXVertListView::WrapLineCount, &TVXVertListView::SetWrapLineCount)
      .Default(1);
  P.Color("HighlightColor", &TVXVertListView::HighlightColor, &TVXVertListView::SetHighlightColor)
      .Default(clBtnFace);
  P.Color("HighlightFontColor", &TVXVertListView::HighlightFontColor,
          &TVXVertListView::SetHighlightFontColor)
      .Default(clBlack);
  P.Boolean("HighlightSelection", &TVXVertListView::HighlightSelection,
            &TVXVertListView::SetHighlightSelection)
      .Default(false);
  P.Boolean("SunkSelected", &TVXVertListView::SunkSelected, &TVXVertListView::SetSunkSelected)
      .Default(false);
  P.Event("OnBeforeScroll", &TVXVertListView::OnBeforeScroll);
  P.Event("OnAfterScroll", &TVXVertListView::OnAfterScroll);
  P.Boolean("UseDblClick", &TVXVertListView::UseDblClick, &TVXVertListView::SetUseDblClick)
      .Default(false);
  P.Event("OnButtonClick", &TVXVertListView::OnButtonClick);
  P.Event("OnExecuteItem", &TVXVertListView::OnExecuteItem);
  P.Event("OnPopupMenu", &TVXVertListView::OnPopupMenu);
  DeclareVersion(P, &TVXVertListView::FVersion);
  for (const char* Name : {"Background",
                           "BackgroundMode",
                           "BorderStyle",
                           "Ctl3D",
                           "GradientBeginColor",
                           "GradientEndColor",
                           "Font",
                           "ViewStyle",
                           "Left",
                           "Top",
                           "Width",
                           "Height",
                           "Cursor",
                           "Hint",
                           "HelpContext",
                           "Align",
                           "Anchors",
                           "BiDiMode",
                           "Color",
                           "Constraints",
                           "DragCursor",
                           "Enabled",
                           "Items",
                           "LargeImages",
                           "ParentBiDiMode",
                           "ParentColor",
                           "ParentFont",
                           "ParentShowHint",
                           "PopupMenu",
                           "ReadOnly",
                           "ShowHint",
                           "SmallImages",
                           "Visible",
                           "OnChange",
                           "OnChanging",
                           "OnClick",
                           "OnDblClick",
                           "OnDeletion",
                           "OnDragDrop",
                           "OnDragOver",
                           "OnEdited",
                           "OnEditing",
                           "OnEndDrag",
                           "OnEnter",
                           "OnExit",
                           "OnInsert",
                           "OnKeyDown",
                           "OnKeyPress",
                           "OnKeyUp",
                           "OnMouseDown",
                           "OnMouseMove",
                           "OnMouseUp",
                           "OnResize",
                           "OnSelectItem"}) {
    P.Publish(Name);
  }
  P.Publish("Color").Default(clWindow);
}

void TVXVertListView::CreateParams(TCreateParams& Params) {
  TCustomVXListViewEx::CreateParams(Params);
  // The control must not scroll by itself: FOrigin holds the scroll offset, and ReAlignItems works
  // the positions out from it.
  Params.Style |= LVS_NOSCROLL | LVS_ALIGNLEFT | LVS_NOLABELWRAP;
  // The scroll arrows are child windows that the list's painting must leave alone.
  Params.Style |= WS_CLIPCHILDREN;
}

std::unique_ptr<TListItem> TVXVertListView::CreateListItem() {
  // MeasureCaption and HitRects keep their results in this class; for a plain TListItem they would
  // work them out on each call.
  return std::make_unique<TVXVertListItem>(Items());
}

// ---- properties

void TVXVertListView::SetViewStyle(TViewStyle Value) {
  if (Value == ViewStyle())
    return;
  if (Value != vsIcon && Value != vsSmallIcon)
    throw EPropertyError(LoadResString(SErrInvalidViewStyle));
  // Reset before the inherited call, since a style change reaches ReAlignItems through
  // WMStyleChanged, and the new view must be laid out from the top.
  FOrigin = TPoint{0, 0};
  TCustomVXListViewEx::SetViewStyle(Value);
}

void TVXVertListView::SetWrapLineCount(int Value) {
  if (Value == FWrapLineCount)
    return;
  if (Value < 1)
    throw EPropertyError(LoadResString(SInvalidPropertyValue));
  // The count is part of the column key, so ReAlignItems finds the last pass outdated and makes a
  // full one.
  FWrapLineCount = Value;
  ReAlignItems();
}

// ---- layout

void TVXVertListView::ReAlignItems() {
  if (ClientWidth() == 0)
    return;
  // A pass over the same inputs would put every item where it stands; only the height, which
  // the arrows depend on, may have changed.
  if (LayoutCurrent()) {
    UpdateScroll();
    return;
  }
  TRepaintHold Hold(*this);
  const int Width = ClientWidth();
  int Y = kTopMargin;
  TListItems* List = Items();
  // Recording starts before the first item is moved: LVMSetItemPosition32 reports the moves below
  // to FColumn.Moved, which ignores them while a pass is being recorded.
  BeginColumn();
  for (int I = 0; I < List->Count(); ++I) {
    TListItem* Item = List->Item(I);
    TRect B = Item->DisplayRect(drBounds);
    TRect Icon = Item->DisplayRect(drIcon);
    TRect IconCell = OffsetRect(Icon, -Item->Left(), -Item->Top());
    // Icon view centres the icon, not the position point. With a client width of 100 and an icon
    // rectangle 48 wide that starts 8 left of the position, this gives 26 + 8 = 34, and the icon
    // covers 26 to 74. The other view puts the left edge of the bounds at kSmallIconLeft.
    int NewLeft = ViewStyle() == vsIcon ? (Width - Icon.Width()) / 2 - (Icon.Left - Item->Left())
                                        : Item->Left() - B.Left + kSmallIconLeft;
    // The position point lies this far below the top of the bounds. The value of the last item
    // laid out is the one other methods see.
    FItemPadding = Item->Top() - B.Top;
    TPoint P{NewLeft - FOrigin.X, Y - FOrigin.Y + FItemPadding};
    Perform(LVM_SETITEMPOSITION32, static_cast<uintptr_t>(I), reinterpret_cast<intptr_t>(&P));
    FColumn.Add(Y - FOrigin.Y, Y - FOrigin.Y + B.Height(), P, FItemPadding, IconCell);
    // With bounds 60 high and a padding of 2 the step is 60 + 4 + 10 = 74, so the items start at
    // 5, 79 and 153.
    Y += B.Height() + 2 * FItemPadding + kItemGap;
  }
  // Drops the record if an item broke its order or offsets; searches then cover the full list.
  FColumn.End();
  FLayoutOrigin = FOrigin;
  UpdateScroll();
}

void TVXVertListView::CaptionBlock(const TListItem& Item, TRect& R, int T) {
  // Comes first: it brings FLineHeight up to date with the font, and the space below is built from
  // it.
  HDC DC = MeasureDC();
  const int Width = ClientWidth();
  TRect Space = Rect(kSideMargin, T, Width - kSideMargin, T + FWrapLineCount * FLineHeight);
  TRect Text = Space;
  MeasureCaption(DC, Item, Text);
  // Lines beyond WrapLineCount are cut off. With one line of height 13 and T at 50, a caption of
  // three lines measures down to 89 and ends at 63.
  Text.Bottom = std::min(Text.Bottom, Space.Bottom);
  HCenterRect(Text, Space);
  R.Bottom = Text.Bottom;
  // The bounds are cut to the margins first and then widened to the text, so a word wider than the
  // margins allow is still covered. In a client width of 100, bounds of 0 to 100 become 10 to 90,
  // and a word 96 wide, centred at 2 to 98, widens them to that.
  R.Left = std::max(R.Left, kSideMargin);
  R.Right = std::min(R.Right, Width - kSideMargin);
  R.Left = std::min(R.Left, Text.Left);
  R.Right = std::max(R.Right, Text.Right);
}

void TVXVertListView::LVMGetItemRect(TMessage& Message) {
  auto* R = reinterpret_cast<TRect*>(Message.LParam);
  if (ViewStyle() != vsIcon || !R || Message.WParam < 0 ||
      static_cast<int>(Message.WParam) >= Items()->Count()) {
    HOST_INHERITED_MESSAGE(Message);
    return;
  }
  // On entry Left carries the code of the wanted rectangle, so it is read before the host writes
  // its answer there.
  int32_t Code = R->Left;
  if (Code < LVIR_BOUNDS || Code > LVIR_LABEL) {
    Message.Result = 0;
    return;
  }
  // Only the host rectangles that the code needs are asked for: each one the host measures
  // the caption for costs a measure.
  TMessage Ask = Message;
  const TListItem& Item = *Items()->Item(static_cast<int>(Message.WParam));
  if (Code == LVIR_ICON) {
    HOST_INHERITED_MESSAGE(Ask);
  } else if (Code == LVIR_BOUNDS) {
    // The icon is asked for in a rectangle of its own, which leaves the code in R->Left intact for
    // the second request. Its bottom edge is where the caption is hung from.
    TRect Icon{LVIR_ICON, 0, 0, 0};
    Ask.LParam = reinterpret_cast<intptr_t>(&Icon);
    HOST_INHERITED_MESSAGE(Ask);
    Ask.LParam = reinterpret_cast<intptr_t>(R);
    HOST_INHERITED_MESSAGE(Ask);
    R->Bottom = Icon.Bottom + kCaptionGap;
    CaptionBlock(Item, *R, R->Bottom);
  } else {
    HOST_INHERITED_MESSAGE(Ask);
    R->Bottom = R->Top;
    CaptionBlock(Item, *R, R->Top);
  }
  Message.Result = 1;
}

void TVXVertListView::NormalDisplayRect(TRect& R) {
  TCustomImageList* Images = ViewStyle() == vsIcon ? LargeImages() : SmallImages();
  int W = Images ? Images->Width() : 0;
  int H = Images ? Images->Height() : 0;
  // Leaves the image size plus one pixel on each side: a rectangle 48 wide around an image 32 wide
  // loses 7 at both edges and ends up 34 wide. Without an image list, about two pixels around the
  // centre remain.
  int DX = (R.Width() - W) / 2 - 1;
  int DY = (R.Height() - H) / 2 - 1;
  R.Left += DX;
  R.Right -= DX;
  R.Top += DY;
  R.Bottom -= DY;
}

TRect TVXVertListView::GrowItemRect(TListItem* Item) {
  bool Small = ViewStyle() != vsIcon;
  bool Expanded = FSelectionType == stExpanded;
  TRect R;
  if (Small) {
    R = Item->DisplayRect(drIcon);
  } else if (Expanded) {
    R = Item->DisplayRect(drBounds);
  } else {
    R = Item->DisplayRect(drIcon);
    NormalDisplayRect(R);
  }
  if (Expanded && FDragEnabled && Small) {
    R.Top -= 2;
    R.Bottom += 2;
  }
  if (!Expanded) {
    if (Small) {
      R.Left -= 2;
      R.Top -= 2;
      R.Right += 1;
      R.Bottom += 1;
    }
    return R;
  }
  // Without dragging, the rectangle also takes in the gap between items: 5 above and, past the
  // padding, 4 below, which is one pixel less than kItemGap and so stops short of the next item's
  // rectangle.
  if (!FDragEnabled) {
    R.Top -= 5;
    R.Bottom += 2 * FItemPadding + 4;
  }
  R.Left = 0;
  R.Right = ClientWidth() - 1;
  return R;
}

// ---- visibility and hit test

bool TVXVertListView::IsVisible(TListItem* Item, bool Partial) {
  TRect B = Item->DisplayRect(drBounds);
  int Height = B.Height() + 2 * FItemPadding;
  // An item too tall for the view could not pass the tests below, so it counts as visible once it
  // stands at the top margin.
  if (B.Top == kTopMargin && ClientHeight() <= Height + kItemGap)
    return true;
  if (B.Top < kTopMargin || B.Bottom > ClientHeight())
    return false;
  // Partial waives the clearance below the item but does not admit an item that is cut off. In a
  // client height of 200, a bottom edge of 194 passes either way, and one of 199 passes with
  // Partial alone.
  if (Partial && B.Bottom < ClientHeight())
    return true;
  return B.Bottom + kBottomClearance < ClientHeight();
}

TListItem* TVXVertListView::GetTopItem() {
  TListItems* List = Items();
  // The record gives the first item that starts below the upper edge, so the loop normally ends at
  // once. An item cut by that edge is passed over, and the result is null when no item starts
  // below it.
  for (int I = ColumnCurrent() ? FColumn.FirstStartingBelow(0, 0) : 0; I < List->Count(); ++I) {
    if (List->Item(I)->DisplayRect(drBounds).Top > 0)
      return List->Item(I);
  }
  return nullptr;
}

void TVXVertListView::LVMHitTest(TMessage& Message) {
  LVHITTESTINFO* Info = StartHitTest(Message);
  if (!Info)
    return;
  TPoint P = Info->pt;
  bool Expanded = FSelectionType == stExpanded;
  const TRect Client = GetClientRect();
  // Expanded items are hit by height alone, so a point left of the client area must be turned away
  // here; otherwise PtInRect decides on X.
  if ((Expanded && P.X < 0) || P.X >= Client.Width() || P.Y < 0 || P.Y >= Client.Height())
    return;
  TListItems* List = Items();
  bool Band = Expanded && !FDragEnabled;
  bool FromColumn = false;
  // The search is widened by the same amounts as the rectangles below, or an item hit just in its
  // margin would be left out.
  auto [First, Last] = ItemsAcross(P.Y, P.Y + 1, Band ? kTopMargin : 0,
                                   Band ? 2 * FItemPadding + kTopMargin : 0, &FromColumn);
  for (int I = First; I < Last; ++I) {
    TListItem* Item = List->Item(I);
    TRect Icon, Label;
    HitRects(*Item, FromColumn, Icon, Label);
    // The bands close the gaps between items. With a padding of 2, an item with its icon top at 79
    // and label bottom at 139 takes 74 up to 148, and the next one, at 153, begins at 148.
    if (Band) {
      Icon.Top -= kTopMargin;
      Label.Bottom += 2 * FItemPadding + kTopMargin;
    }
    bool Hit = Expanded ? Icon.Top <= P.Y && P.Y < Label.Bottom : PtInRect(Icon, P);
    if (Hit || PtInRect(Label, P)) {
      Info->flags = LVHT_ONITEM;
      Info->iItem = I;
      Message.Result = I;
      return;
    }
  }
}

// ---- events that lay the items out again

void TVXVertListView::WMSize(TMessage& Message) {
  // The inherited handler runs first, so that the layout works with the client area it leaves.
  HOST_INHERITED_MESSAGE(Message);
  ReAlignItems();
}

void TVXVertListView::WMStyleChanged(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  // The view style and the list's own style bits are in the column key, so a change to them brings
  // a full pass; after other changes the layout may still be current, and then just the arrows are
  // updated.
  ReAlignItems();
}

}  // namespace vx
