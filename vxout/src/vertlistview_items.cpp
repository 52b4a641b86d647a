// TVXVertListView's item model: shortcut items with their icons, copying items, emptying the
// store, and the caption editor placed over the edited caption.
#include <algorithm>
#include <cstdint>

#include "host/core/sysutils.h"
#include "host/graphics/text.h"
#include "host/shell/icons.h"
#include "host/stdctrls/edit.h"
#include "vxout/vertlistview.h"

namespace vx {

using namespace host;

namespace {
// The editor keeps this far from the list's sides in the large-icon view, as the captions do.
constexpr int kEditSideMargin = 10;
// Small-icon captions stand this far right of the host's label; the editor starts there too.
constexpr int kEditSmallShift = 3;
// The editor's frame and inner margins around its lines.
constexpr int kEditExtra = 4;
// The large-icon editor stands this much above the caption, around its first line.
constexpr int kEditLift = 2;

bool IsProgramName(std::string_view FileName) {
  constexpr std::string_view Ext = ".exe";
  return FileName.size() >= Ext.size() &&
         SameText(FileName.substr(FileName.size() - Ext.size()), Ext);
}

// Appends Icon to Images where both exist; the index it got, else Index unchanged. An image list
// keeps pictures of its own size only, so an icon of another size is scaled to it (nearest
// pixel), as the platform's image lists do with the icons they are given.
int AppendIcon(TCustomImageList* Images, TBitmap* Icon, int Index) {
  if (!Images || !Icon || Icon->Empty())
    return Index;
  const int32_t W = Images->Width();
  const int32_t H = Images->Height();
  if (Icon->Width() == W && Icon->Height() == H)
    return Images->AddIcon(Icon);
  TBitmap Fitted(W, H);
  Fitted.SetAlphaFormat(afDefined);
  const TSurface& From = Icon->Surface();
  for (int32_t Y = 0; Y < H; ++Y) {
    const TPixel* Row = From.Row(static_cast<int32_t>(int64_t{Y} * From.Height() / H));
    TPixel* Out = Fitted.ScanLine(Y);
    for (int32_t X = 0; X < W; ++X)
      Out[X] = Row[int64_t{X} * From.Width() / W];
  }
  return Images->AddIcon(&Fitted);
}
}  // namespace

// ---- shortcut items and copies

TVXVertListItem* TVXVertListView::AddShortcut(const std::string& Caption,
                                              const std::string& FileName,
                                              const std::string& Parameters) {
  auto* Item = static_cast<TVXVertListItem*>(Items()->Add());
  Item->SetFileName(FileName);
  Item->SetParameters(Parameters);
  Item->SetCaption(Caption);
  std::unique_ptr<TBitmap> Large, Small;
  if (IsProgramName(FileName)) {
    ExtractIconEx(FileName, 0, &Large, &Small);
  } else {
    // The desktop's icon comes in the size asked for, so each list gets its own size.
    if (LargeImages())
      Large = ExtractAssociatedIcon(FileName, LargeImages()->Width());
    if (SmallImages())
      Small = ExtractAssociatedIcon(FileName, SmallImages()->Width());
  }
  int Index = AppendIcon(LargeImages(), Large.get(), Item->ImageIndex());
  Index = AppendIcon(SmallImages(), Small.get(), Index);
  Item->SetImageIndex(Index);
  return Item;
}

void TVXVertListView::AssignItem(TListItem* Dest, TListItem* Source) {
  Dest->Assign(Source);
}

// ---- emptying the store

void TVXVertListView::LVMDeleteAllItems(TMessage& Message) {
  if (IsDestroying())
    return;
  HOST_INHERITED_MESSAGE(Message);
  FOrigin = TPoint{0, 0};
  ReAlignItems();
}

// ---- caption editing

void TVXVertListView::LVMEditLabel(TMessage& Message) {
  ++FInternalChangeCount;
  struct TLower {
    int& Count;
    ~TLower() { --Count; }
  } Lower{FInternalChangeCount};
  HOST_INHERITED_MESSAGE(Message);
}

void TVXVertListView::TrackLabelEdit(const TWMNotify& Message) {
  if (!Message.NMHdr)
    return;
  const auto* Info = reinterpret_cast<const NMLVDISPINFO*>(Message.NMHdr);
  if (Message.NMHdr->code == LVN_BEGINLABELEDIT)
    BeginLabelEdit(reinterpret_cast<TListItem*>(Info->item.lParam));
  else if (Message.NMHdr->code == LVN_ENDLABELEDIT)
    EndLabelEdit();
}

void TVXVertListView::BeginLabelEdit(TListItem* Item) {
  FEditSized = false;
  FEditHandle = reinterpret_cast<HWND>(Perform(LVM_GETEDITCONTROL));
  if (FEditHandle)
    FOldEditWndProc =
        SetWindowProc(FEditHandle, [this](HWND, uint32_t Msg, intptr_t WParam, intptr_t LParam) {
          TMessage M{Msg, WParam, LParam, 0};
          EditWndProc(M);
          return M.Result;
        });
  FEditItem = Item;
  TRect Label = Item ? Item->DisplayRect(drLabel) : TRect{};
  FEditLeft = Label.Left + (ViewStyle() == vsIcon ? 0 : kEditSmallShift);
  FEditTop = Label.Top;
  ++FInternalChangeCount;
}

void TVXVertListView::EndLabelEdit() {
  FEditItem = nullptr;
  if (FEditHandle && IsWindow(FEditHandle))
    SetWindowProc(FEditHandle, FOldEditWndProc);
  FEditHandle = nullptr;
  --FInternalChangeCount;
}

void TVXVertListView::EditWndProc(TMessage& Message) {
  // An edit may end inside the editor's own handling, which replaces FOldEditWndProc.
  const TWndProc Old = FOldEditWndProc;
  const HWND Edit = FEditHandle;
  if (Message.Msg == WM_WINDOWPOSCHANGING && Message.LParam)
    PlaceEditor(*reinterpret_cast<WINDOWPOS*>(Message.LParam));
  Message.Result = CallWindowProc(Old, Edit, Message.Msg, Message.WParam, Message.LParam);
  if (Message.Msg == EM_SETSEL && IsWindow(Edit)) {
    FEditSized = true;
    SetWindowPos(Edit, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TVXVertListView::PlaceEditor(WINDOWPOS& Pos) {
  const int LineHeight = GetTextMetrics(MeasureDC()).tmHeight;
  const int Width = ClientWidth();
  if (ViewStyle() != vsIcon) {
    Pos.x = FEditLeft;
    Pos.cx = Width - kEditSideMargin - FEditLeft;
    Pos.y = FEditTop;
    Pos.cy = LineHeight + kEditExtra;
    return;
  }
  const bool Narrow = Width < 2 * kEditSideMargin;
  Pos.x = Narrow ? 0 : kEditSideMargin;
  Pos.cx = Narrow ? Width : Width - 2 * kEditSideMargin;
  Pos.y = FEditTop - kEditLift;
  if (!FEditSized)
    return;
  const auto Lines =
      static_cast<int>(CallWindowProc(FOldEditWndProc, FEditHandle, EM_GETLINECOUNT, 0, 0));
  Pos.cy = Lines * LineHeight + kEditExtra;
  if (Pos.y + Pos.cy > ClientHeight())
    Pos.cy = ClientHeight() - Pos.y;
}

}  // namespace vx
