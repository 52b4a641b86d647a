// The group bar's construction, published properties, group management and loading.
#include "vxout/groupbar.h"

#include <algorithm>
#include <iterator>

#include "host/core/exceptions.h"
#include "host/core/format.h"
#include "host/windows/timers.h"
#include "host/windows/window.h"

namespace vx {

using namespace host;

HOST_IMPLEMENT_CLASS(TCustomVXGroupBar)
HOST_IMPLEMENT_CLASS(TVXGroupBar)

TCustomVXGroupBar::TCustomVXGroupBar(TComponent* Owner) : TCustomControl(Owner) {
  // The timer and the caption editor are created with the bar as owner, so the destructor does not
  // free them itself.
  FDragTimer = new TTimer(this);
  FDragTimer->SetEnabled(false);
  // A drag has to rest on a button for half a second before its group opens. The timer stays off
  // until DragOver starts it.
  FDragTimer->SetInterval(500);
  FDragTimer->SetOnTimer(TNotifyEvent([this](TObject* Sender) { OnDragTimer(Sender); }));
  FGroupEdit = new TVXOutBarGroupEdit(this);
  SetBounds(Left(), Top(), 150, 200);
  SetCtl3D(true);
  // The field is set to the other style first, so that the writer below sees a change and does not
  // return at its equality test.
  FBorderStyle = bsNone;
  SetBorderStyle(bsSingle);
}

TCustomVXGroupBar::~TCustomVXGroupBar() {
  std::vector<TVXOutBarGroup*> Groups;
  // The groups are moved to a local list and cut off from the bar before the first one is freed. A
  // group being destroyed then has no bar to report to, and nothing can change the list while the
  // loop walks it.
  Groups.swap(FGroups);
  FActiveGroupIndex = -1;
  for (TVXOutBarGroup* G : Groups)
    G->FOutBar = nullptr;
  for (TVXOutBarGroup* G : Groups)
    G->Free();
  // The hot timer belongs to the window, so it can be stopped just while there is a handle.
  if (HandleAllocated() && FHotTimerRunning)
    KillTimer(Handle(), HotTimerId());
}

// The properties are declared protected, so that each descendant can choose which of them to
// publish.
void TCustomVXGroupBar::DeclareProperties(TPropertyDecl<TCustomVXGroupBar>& P) {
  DeclareVersion(P, &TCustomVXGroupBar::FVersion);
  P.Integer("ActiveGroupIndex", &TCustomVXGroupBar::ActiveGroupIndex,
            &TCustomVXGroupBar::SetActiveGroupIndex)
      .AlwaysStored()
      .Protected();
  P.Enum("BorderStyle", &TCustomVXGroupBar::BorderStyle, &TCustomVXGroupBar::SetBorderStyle)
      .AlwaysStored()
      .Protected();
  P.Boolean("FlatGroups", &TCustomVXGroupBar::FlatGroups, &TCustomVXGroupBar::SetFlatGroups)
      .Default(true)
      .Protected();
  P.Boolean("HotTrack", &TCustomVXGroupBar::HotTrack, &TCustomVXGroupBar::SetHotTrack)
      .Default(false)
      .Protected();
  P.Integer("ButtonSpace", &TCustomVXGroupBar::ButtonSpace, &TCustomVXGroupBar::SetButtonSpace)
      .Default(1)
      .Protected();
  P.Color("HotColor", &TCustomVXGroupBar::HotColor, &TCustomVXGroupBar::SetHotColor)
      .Default(clNavy)
      .Protected();
  P.Integer("Frequency", &TCustomVXGroupBar::Frequency, &TCustomVXGroupBar::SetFrequency)
      .Default(10)
      .Protected();
  P.Color("ButtonSpaceColor", &TCustomVXGroupBar::ButtonSpaceColor,
          &TCustomVXGroupBar::SetButtonSpaceColor)
      .Default(clGray)
      // The constructor's clSilver differs from the declared default, so the value is written
      // whatever it is: a bar set to clGray would otherwise come back clSilver.
      .AlwaysStored()
      .Protected();
  P.Event("OnChange", &TCustomVXGroupBar::OnChange).Protected();
  P.Event("OnChanging", &TCustomVXGroupBar::OnChanging).Protected();
  P.Event("OnGroupCaptionChanged", &TCustomVXGroupBar::OnGroupCaptionChanged).Protected();
  P.Event("OnGroupCaptionChanging", &TCustomVXGroupBar::OnGroupCaptionChanging).Protected();
}

// Publishes by name what the base class declares as protected, along with properties inherited
// from the host's controls. No accessors are repeated here.
void TVXGroupBar::DeclareProperties(TPropertyDecl<TVXGroupBar>& P) {
  for (const char* Name : {"ActiveGroupIndex",
                           "BorderStyle",
                           "FlatGroups",
                           "HotTrack",
                           "ButtonSpace",
                           "HotColor",
                           "Frequency",
                           "ButtonSpaceColor",
                           "OnChange",
                           "OnChanging",
                           "OnGroupCaptionChanged",
                           "OnGroupCaptionChanging",
                           "Align",
                           "Ctl3D",
                           "Enabled",
                           "PopupMenu",
                           "Visible",
                           "Font",
                           "ParentFont",
                           "ShowHint",
                           "ParentShowHint",
                           "ParentCtl3D",
                           "OnMouseDown",
                           "OnMouseMove",
                           "OnMouseUp",
                           "OnExit",
                           "OnEnter",
                           "OnDragDrop",
                           "OnDragOver",
                           "Left",
                           "Top",
                           "Width",
                           "Height"}) {
    P.Publish(Name);
  }
}

// ---- appearance writers

void TCustomVXGroupBar::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle)
    return;
  FBorderStyle = Value;
  // A single border takes one pixel from each side, so the open group needs a new place: a client
  // area 150 pixels wide leaves it 148.
  if (auto* Active = GetActiveGroup()) {
    PlaceActiveGroup(SWP_NOACTIVATE);
    Active->Invalidate();
  }
  Invalidate();
}

void TCustomVXGroupBar::SetFlatGroups(bool Value) {
  if (Value == FFlatGroups)
    return;
  FFlatGroups = Value;
  Invalidate();
}

void TCustomVXGroupBar::SetHotTrack(bool Value) {
  if (Value == FHotTrack)
    return;
  FHotTrack = Value;
  Invalidate();
}

void TCustomVXGroupBar::SetButtonSpace(int Value) {
  // Zero is valid and puts the buttons edge to edge.
  if (Value < 0)
    throw EPropertyError(LoadResString(SInvalidPropertyValue));
  if (Value == FButtonSpace)
    return;
  FButtonSpace = Value;
  // The space is part of each button's slot, so it shifts the open group too. With the last of
  // three groups open, going from 1 to 4 moves the top of its area down by 6 pixels, for the two
  // gaps between the buttons.
  InitGroupSize();
  Invalidate();
}

void TCustomVXGroupBar::SetHotColor(TColor Value) {
  if (Value == FHotColor)
    return;
  FHotColor = Value;
  Invalidate();
}

// A negative value is dropped without an exception, unlike in SetButtonSpace, and the old one
// stays.
void TCustomVXGroupBar::SetFrequency(int Value) {
  if (Value >= 0)
    FFrequency = Value;
}

void TCustomVXGroupBar::SetButtonSpaceColor(TColor Value) {
  if (Value == FButtonSpaceColor)
    return;
  FButtonSpaceColor = Value;
  Invalidate();
}

void TCustomVXGroupBar::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // Without this class style Windows reports the second of two quick clicks as an ordinary press,
  // so fast clicking on buttons loses none.
  Params.ClassStyle &= ~CS_DBLCLKS;
}

// ---- groups

TVXOutBarGroup* TCustomVXGroupBar::GetGroup(int Index) const {
  // The index -1, which stands for no group elsewhere in the bar, throws here too, so callers must
  // test for it first.
  if (Index < 0 || Index >= GetGroupCount())
    throw EListError(Format(SListIndexError, {Index}));
  return FGroups[static_cast<size_t>(Index)];
}

// The comparison is exact, and of several groups with the same caption the first in bar order is
// returned.
TVXOutBarGroup* TCustomVXGroupBar::GroupByName(const std::string& Caption) const {
  for (TVXOutBarGroup* G : FGroups) {
    if (G->Caption() == Caption)
      return G;
  }
  return nullptr;
}

// Appends the group without opening it or laying out the bar, which is left to the caller. FOutBar
// is set before SetParent, so the group knows its bar while it is being parented.
void TCustomVXGroupBar::InsertGroup(TVXOutBarGroup* Group) {
  FGroups.push_back(Group);
  Group->FOutBar = this;
  Group->SetParent(this);
  Group->Invalidate();
}

TVXOutBarGroup* TCustomVXGroupBar::NewGroup() {
  // The bar's owner also owns the group, which makes it a sibling of the bar among the owner's
  // components, although the bar frees its remaining groups when it is destroyed.
  auto* Group = new TVXOutBarGroup(Owner());
  Group->FOutBar = this;
  // Runs while the group knows its bar but is not yet in FGroups, so the bar's group count does
  // not include it at this point.
  Group->InitCaption();
  InsertGroup(Group);
  // Makes room for the new button beside a group that is already open. On a bar that was empty it
  // finds nothing to place, and the first group is opened below.
  InitGroupSize();
  if (FActiveGroupIndex == -1)
    SetActiveGroupIndex(0);
  return Group;
}

TVXOutBarGroup* TCustomVXGroupBar::AddNewGroup() {
  // EditGroupCaption takes a visible editor as a request to close it, so without this call an edit
  // in progress would be closed and the new caption not opened.
  CancelEdit();
  TVXOutBarGroup* Group = NewGroup();
  EditGroupCaption(GetGroupCount() - 1);
  return Group;
}

// Frees the group and leaves its removal from FGroups to SafeRemoveGroup. Null and groups of
// another bar are ignored.
void TCustomVXGroupBar::RemoveGroup(TVXOutBarGroup* Group) {
  if (Group && Group->FOutBar == this)
    Group->Free();
}

void TCustomVXGroupBar::SafeRemoveGroup(TVXOutBarGroup* Group) {
  // Searched from the end: a form destroys its components the last first, so that taking every
  // group out of a long bar costs one step per group.
  auto It = std::find(FGroups.rbegin(), FGroups.rend(), Group);
  // Converts the reverse position to an index: the last of four groups gives 4 - 1 = 3, and a
  // group that was not found gives -1.
  int Index = static_cast<int>(FGroups.rend() - It) - 1;
  if (It != FGroups.rend())
    FGroups.erase(std::next(It).base());
  // A bar that is being destroyed or has just lost its last group has nothing to lay out, and no
  // change is reported.
  if (ComponentState().Contains(csDestroying) || FGroups.empty()) {
    FActiveGroupIndex = -1;
  } else {
    // Only a removal at or before the active group moves the active index, so a group removed
    // after it leaves the open group open.
    if (Index >= 0 && Index <= FActiveGroupIndex && FActiveGroupIndex > 0)
      --FActiveGroupIndex;
    // With group 3 open, removing group 1 makes the index 2 and the same group stays open.
    // Removing the open group 3 opens group 2. Removing group 0 while it is open keeps the index
    // at 0, which now means its successor.
    InitGroupSize();
    DoChange();
  }
  Invalidate();
}

void TCustomVXGroupBar::ExchangeGroup(int Index1, int Index2) {
  int Count = GetGroupCount();
  if (Index1 < 0 || Index1 >= Count)
    throw EListError(Format(SListIndexError, {Index1}));
  if (Index2 < 0 || Index2 >= Count)
    throw EListError(Format(SListIndexError, {Index2}));
  std::swap(FGroups[static_cast<size_t>(Index1)], FGroups[static_cast<size_t>(Index2)]);
  // The active index follows the open group to its new position: with group 2 open, exchanging 0
  // and 2 makes 0 the active index.
  if (Index1 == FActiveGroupIndex)
    SetActiveGroupIndex(Index2);
  else if (Index2 == FActiveGroupIndex)
    SetActiveGroupIndex(Index1);
  Invalidate();
}

// Reports the groups in bar order, not in the order of their creation, so the result of
// ExchangeGroup shows here.
void TCustomVXGroupBar::GetChildren(const TGetChildProc& Proc, TComponent*) {
  for (TVXOutBarGroup* G : FGroups)
    Proc(G);
}

// ---- caption editing

void TCustomVXGroupBar::EditGroupCaption(int Index) {
  if (Index < 0 || Index >= GetGroupCount())
    return;
  // Works as a toggle: a call while the editor is visible closes it, even if the index is that of
  // another group.
  if (FGroupEdit->Visible()) {
    FGroupEdit->Hide();
    return;
  }
  TRect B = GetButtonRect(Index);
  FGroupEdit->SetBounds(B.Left, B.Top, B.Width(), B.Height());
  // The index is set before the editor is shown, so EditingGroup gives the right answer from the
  // moment it is visible.
  FGroupEdit->SetEditIndex(Index);
  FGroupEdit->SetText(GetGroup(Index)->Caption());
  FGroupEdit->Show();
}

void TCustomVXGroupBar::CancelEdit() {
  if (FGroupEdit->Visible())
    FGroupEdit->Hide();
}

bool TCustomVXGroupBar::EditingGroup(int Index) const {
  // CancelEdit hides the editor without resetting its index, so the index alone does not prove
  // that an edit is going on.
  return FGroupEdit->Visible() && FGroupEdit->EditIndex() == Index;
}

// ---- caption events

bool TCustomVXGroupBar::DoGroupCaptionChanging(TVXOutBarGroup* Group,
                                               const std::string& NewCaption) {
  // Without a handler, or with one that leaves CanChange alone, the new caption is accepted.
  bool CanChange = true;
  if (OnGroupCaptionChanging)
    OnGroupCaptionChanging(this, Group, NewCaption, CanChange);
  return CanChange;
}

void TCustomVXGroupBar::DoGroupCaptionChanged(TVXOutBarGroup* Group) {
  if (OnGroupCaptionChanged)
    OnGroupCaptionChanged(this, Group);
}

}  // namespace vx
