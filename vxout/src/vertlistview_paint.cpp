// TVXVertListView's painting: the items through custom draw, the frames of the hot and the
// selected item, the repaint requests and the setters of the looks.
#include <algorithm>
#include <cstdint>

#include "host/graphics/text.h"
#include "host/graphics/theme.h"
#include "host/windows/messages.h"
#include "host/windows/paint.h"
#include "vxout/vertlistview.h"

namespace vx {

using namespace host;

namespace {
// Captions keep this far from the list's sides, as the layout does.
constexpr int kCaptionMargin = 10;
// Small-icon captions stand this far right of the host's label.
constexpr int kSmallCaptionShift = 3;
// Light edges of the frames without and with HighlightSelection.
constexpr TColor kLightEdge[] = {clSilver, clWhite};
}  // namespace

// ---- the host's colours

void TVXVertListView::CreateWnd() {
  TCustomVXListViewEx::CreateWnd();
  SetBkColor();
}

void TVXVertListView::SetBkColor() {
  const auto Value = static_cast<intptr_t>(ColorToRGB(Color()));
  Perform(LVM_SETBKCOLOR, 0, Value);
  Perform(LVM_SETTEXTBKCOLOR, 0, Value);
}

void TVXVertListView::CMColorChanged(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  if (HandleAllocated())
    SetBkColor();
}

void TVXVertListView::CMSysColorChange(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  if (HandleAllocated())
    SetBkColor();
}

void TVXVertListView::WMEraseBkGnd(TMessage&) {}

// ---- custom draw

void TVXVertListView::CNNotify(TWMNotify& Message) {
  const uint32_t Code = Message.NMHdr ? Message.NMHdr->code : 0;
  TrackLabelEdit(Message);
  // A deleted item is hot no longer, so no later pass draws its frame.
  if (Code == LVN_DELETEITEM) {
    auto* Info = reinterpret_cast<NMLISTVIEW*>(Message.NMHdr);
    ForgetItem(reinterpret_cast<TListItem*>(Info->lParam));
  }
  // Before the host raises OnChange and OnSelectItem.
  if (Code == LVN_ITEMCHANGED)
    ItemStateChanged(*reinterpret_cast<NMLISTVIEW*>(Message.NMHdr));
  if (Code != NM_CUSTOMDRAW) {
    HOST_INHERITED_MESSAGE(Message);
    return;
  }
  auto* Draw = reinterpret_cast<NMLVCUSTOMDRAW*>(Message.NMHdr);
  switch (Draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      Message.Result = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
      return;
    case CDDS_ITEMPREPAINT: {
      // The highlighted hot item is drawn over its fill at the end of the pass.
      auto* Item = reinterpret_cast<TListItem*>(Draw->nmcd.lItemlParam);
      if (Item && !(Item == FHotItem && FHighlightSelection))
        ReDrawItem(Item);
      Message.Result = CDRF_SKIPDEFAULT;
      return;
    }
    case CDDS_POSTPAINT:
      SelectItemImmediatly(FHotItem, FMouseDown && !FDragging);
      if (FSunkSelected)
        SelectItemImmediatly(Selected(), true);
      HOST_INHERITED_MESSAGE(Message);
      return;
    default:
      HOST_INHERITED_MESSAGE(Message);
  }
}

// ---- drawing

void TVXVertListView::DrawOnCanvas(const std::function<void()>& Draw) {
  TCanvas& C = *Canvas();
  if (C.HandleAllocated()) {
    Draw();
    return;
  }
  if (!HandleAllocated())
    return;
  struct TWindowDC {
    TCanvas& C;
    HWND Window;
    HDC DC;
    ~TWindowDC() {
      C.SetHandle(nullptr);
      ReleaseDC(Window, DC);
    }
  } Window{C, Handle(), GetDC(Handle())};
  C.SetHandle(Window.DC);
  C.Font().Assign(Font());
  Draw();
}

void TVXVertListView::ReDrawItem(TListItem* Item) {
  if (!Item)
    return;
  DrawOnCanvas([&] {
    TCanvas& C = *Canvas();
    const bool Large = ViewStyle() == vsIcon;
    TRect Label = Item->DisplayRect(drLabel);
    const TRect Icon = Item->DisplayRect(drIcon);
    TCustomImageList* Images = Large ? LargeImages() : SmallImages();
    const int Index = Item->ImageIndex();
    // An index the image list does not hold draws no image rather than failing the pass.
    if (Images && Index >= 0 && Index < Images->Count()) {
      Images->Draw(&C, (Icon.Left + Icon.Right - Images->Width()) / 2,
                   (Icon.Top + Icon.Bottom - Images->Height()) / 2, Index, true);
    }
    if (Large) {
      Label.Left = std::max(Label.Left, kCaptionMargin);
    } else {
      Label.Left += kSmallCaptionShift;
      Label.Right += kSmallCaptionShift;
    }
    Label.Right = std::min(Label.Right, ClientWidth() - kCaptionMargin);

    C.Font().Assign(Font());
    const bool Highlighted = Item == FHotItem || (FSunkSelected && Item == Selected());
    if (Highlighted && FSelectionType == stExpanded && FHighlightSelection)
      C.Font().SetColor(FHighlightFontColor);
    HDC DC = C.Handle();
    DC->SetTextColor(C.Font().Color());
    DC->SetBkMode(TRANSPARENT);
    const uint32_t Format =
        Large ? DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_END_ELLIPSIS
              : DT_NOPREFIX | DT_END_ELLIPSIS;
    DrawText(DC, Item->Caption(), Label, Format);
  });
}

void TVXVertListView::DrawSelectedFrame(TListItem* Item, TColor TopLeft, TColor BottomRight) {
  if (!Item)
    return;
  DrawOnCanvas([&] {
    // The frame stands on the rows R.Top and R.Bottom and the columns R.Left and R.Right; the
    // corners at the top left and the bottom right belong to the lines that start there.
    const TRect R = GrowItemRect(Item);
    const struct {
      TRect Strip;
      TColor Color;
    } Sides[] = {
        {Rect(R.Left, R.Top + 1, R.Left + 1, R.Bottom), TopLeft},
        {Rect(R.Left, R.Top, R.Right, R.Top + 1), TopLeft},
        {Rect(R.Right, R.Top, R.Right + 1, R.Bottom), BottomRight},
        {Rect(R.Left, R.Bottom, R.Right + 1, R.Bottom + 1), BottomRight},
    };
    HDC DC = Canvas()->Handle();
    for (const auto& Side : Sides)
      DC->FillRect(Side.Strip, Side.Color);
    if (!FHighlightSelection)
      return;
    DC->FillRect(Rect(R.Left + 1, R.Top + 1, R.Right, R.Bottom), FHighlightColor);
    ReDrawItem(Item);
  });
}

void TVXVertListView::SelectItemImmediatly(TListItem* Item, bool Sunken) {
  if (!Item)
    return;
  const TColor Light = kLightEdge[FHighlightSelection ? 1 : 0];
  if (Sunken) {
    DrawSelectedFrame(Item, clBlack, Light);
    return;
  }
  // The selected item keeps its sunken frame.
  if (FSunkSelected && Item == Selected())
    return;
  DrawSelectedFrame(Item, Light, clBlack);
}

// ---- repaint requests

void TVXVertListView::SelectItem(TListItem* Item, bool) {
  if (!Item || !HandleAllocated())
    return;
  const TRect R = GrowItemRect(Item);
  InvalidateRect(Handle(), &R, false);
}

void TVXVertListView::DeselectItem(TListItem* Item, bool Force) {
  if (!Item || (!Force && FSunkSelected && Item == Selected()))
    return;
  SelectItem(Item);
}

void TVXVertListView::SelectItems() {
  SelectItem(FHotItem);
  if (FSunkSelected)
    SelectItem(Selected());
}

void TVXVertListView::DeselectItems() {
  DeselectItem(FHotItem, false);
  if (FSunkSelected)
    DeselectItem(Selected(), true);
}

void TVXVertListView::UpdateSelected() {
  SelectItems();
}

// ---- properties

void TVXVertListView::SetHighlightSelection(bool Value) {
  if (Value == FHighlightSelection)
    return;
  FHighlightSelection = Value;
  if (FSunkSelected)
    SelectItem(Selected());
  UpdateHotItemByCursor();
}

void TVXVertListView::SetHighlightColor(TColor Value) {
  if (Value == FHighlightColor)
    return;
  FHighlightColor = Value;
  UpdateSelected();
}

void TVXVertListView::SetHighlightFontColor(TColor Value) {
  if (Value == FHighlightFontColor)
    return;
  FHighlightFontColor = Value;
  UpdateSelected();
}

void TVXVertListView::SetSunkSelected(bool Value) {
  if (Value == FSunkSelected)
    return;
  FSunkSelected = Value;
  if (Value)
    SelectItem(Selected());
  else
    DeselectItem(Selected(), true);
}

void TVXVertListView::SetSelectionType(TSelectionType Value) {
  if (Value == FSelectionType)
    return;
  DeselectItems();
  FSelectionType = Value;
  SelectItems();
}

}  // namespace vx
