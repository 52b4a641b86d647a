// TVXVertListView's scrolling: the one-item steps, the two arrow buttons over the right edge
// and the automatic scrolling that a drag resting near an edge starts.
#include <algorithm>

#include "host/windows/messages.h"
#include "vxout/vertlistview.h"

namespace vx {

using namespace host;

namespace {
// The arrows stand this far inside the list's corners; the list needs this much room besides
// both arrows to show either.
constexpr int kArrowMargin = 5;
constexpr int kArrowRoom = 10;
constexpr int kArrowFrequency = 200;
}  // namespace

// ---- the steps

void TVXVertListView::ScrollDown() {
  if (TListItem* Top = GetTopItem())
    Scroll(0, Pitch(Top->DisplayRect(drBounds)));
}

void TVXVertListView::ScrollUp() {
  TListItem* Top = GetTopItem();
  if (!Top || Top->Index() == 0)
    return;
  TListItem* Before = Items()->Item(Top->Index() - 1);
  // The step is the pitch of the item before the top one, capped at FOrigin.Y: with a pitch of 60
  // and FOrigin.Y at 40 the list scrolls by -40, so the view stops at origin 0 instead of passing
  // it.
  Scroll(0, -std::min(Pitch(Before->DisplayRect(drBounds)), FOrigin.Y));
}

bool TVXVertListView::IsScrollUp() {
  return Items()->Count() > 0 && !IsVisible(Items()->Item(0), false);
}

bool TVXVertListView::IsScrollDown() {
  const int Count = Items()->Count();
  return Count > 0 && !IsVisible(Items()->Item(Count - 1), false);
}

// ---- the arrows

std::unique_ptr<TVXScrollButton> TVXVertListView::CreateScrollButton(TVXScrollButtonStyle Style) {
  // The button gets no component owner, so its lifetime rests with the returned pointer. Its
  // handlers capture this, so it must not outlive the list.
  auto Button = std::make_unique<TVXScrollButton>(nullptr);
  TControlStyle Styles = Button->ControlStyle();
  Button->SetControlStyle(Styles << csNoDesignVisible);
  Button->SetVisible(false);
  Button->SetButtonStyle(Style);
  Button->SetParent(this);
  Button->SetFrequency(kArrowFrequency);
  if (Style == vxsbs_ScrollUp)
    Button->OnSelect = [this](TObject* Sender) { OnUpButton(Sender); };
  else
    Button->OnSelect = [this](TObject* Sender) { OnDownButton(Sender); };
  return Button;
}

void TVXVertListView::OnDownButton(TObject*) {
  ScrollDown();
}

void TVXVertListView::OnUpButton(TObject*) {
  ScrollUp();
}

void TVXVertListView::UpdateScroll() {
  // The arrows come and go with the list.
  if (!FDownButton || !FUpButton || ComponentState().Contains(csDesigning))
    return;
  // Two arrows 16 high need a client height of 42; below that both hide, even when there are items
  // to scroll to.
  const bool Room = ClientHeight() >= FDownButton->Height() + FUpButton->Height() + kArrowRoom;
  struct {
    TVXScrollButton* Button;
    bool Wanted;
    bool AtTop;
  } const Arrows[] = {{FDownButton.get(), IsScrollDown(), false},
                      {FUpButton.get(), IsScrollUp(), true}};
  for (const auto& A : Arrows) {
    if (!A.Wanted || !Room) {
      A.Button->Hide();
      continue;
    }
    const int W = A.Button->Width();
    const int H = A.Button->Height();
    A.Button->SetBounds(ClientWidth() - W - kArrowMargin,
                        A.AtTop ? kArrowMargin : ClientHeight() - H - kArrowMargin, W, H);
    A.Button->Show();
  }
}

// ---- automatic scrolling

void TVXVertListView::InitScrollTimer(TWinControl* Source, int X, int Y,
                                      TCustomVXScrollButton* Button) {
  if (!Button)
    return;
  const bool Down = Button == FDownButton.get();
  // While the timer runs in the same direction, the source, position and interval of the first
  // call stay. A change of direction takes the new ones.
  if (FScrollTimer->Enabled() && Down == FAutoScrollDown)
    return;
  // The old source's registration is withdrawn while its pointer is still at hand.
  if (FAutoScrollSource && FAutoScrollSource != this)
    FAutoScrollSource->RemoveFreeNotification(this);
  FAutoScrollSource = Source;
  if (Source && Source != this)
    Source->FreeNotification(this);
  FAutoScrollPos = TPoint{X, Y};
  FAutoScrollDown = Down;
  // The floor of 1 also keeps a negative frequency from turning into a huge interval in the cast.
  FScrollTimer->SetInterval(static_cast<uint32_t>(std::max(Button->Frequency(), 1)));
  FScrollTimer->SetEnabled(true);
}

void TVXVertListView::OnScrollTimer(TObject*) {
  if (FAutoScrollDown)
    ScrollDown();
  else
    ScrollUp();
  // Tested after the step, so the timer stops once the last item, or the first one on the way up,
  // is in view.
  FScrollTimer->SetEnabled(FAutoScrollDown ? IsScrollDown() : IsScrollUp());
  Repaint();
  NotifyDrag();
}

// A mouse at rest sends no moves while the items pass beneath it, so the source is sent one here,
// with the stored position turned from the list's client coordinates into its own.
void TVXVertListView::NotifyDrag() {
  if (!FAutoScrollSource)
    return;
  const TPoint P = FAutoScrollSource->ScreenToClient(ClientToScreen(FAutoScrollPos));
  FAutoScrollSource->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(P.X, P.Y));
}

void TVXVertListView::Notification(TComponent* Component, TOperation Operation) {
  TCustomVXListViewEx::Notification(Component, Operation);
  // A freed source ends the scrolling too, so no later tick sends a message to it.
  if (Operation == opRemove && Component == FAutoScrollSource) {
    FAutoScrollSource = nullptr;
    FScrollTimer->SetEnabled(false);
  }
  if (Operation == opRemove && Component == FDragTarget)
    FDragTarget = nullptr;
}

}  // namespace vx
