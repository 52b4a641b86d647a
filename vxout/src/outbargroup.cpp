/*
 * Implements one page of a group bar: a windowed container with a caption that normally hosts an
 * item list. The bar keeps the order of its groups in FGroups and the index of the active one,
 * while a group holds just the back pointer FOutBar and works on that shared state through it.
 * SetOutBar is the way in and out of a bar, also for a group read from a form. Lifetime runs both
 * ways: destroying the group frees its controls, and the death of its list view frees the group.
 */
#include "vxout/outbargroup.h"

#include "host/core/exceptions.h"
#include "host/core/filer.h"
#include "host/core/format.h"
#include "host/graphics/canvas.h"
#include "host/windows/window.h"
#include "vxout/groupbar.h"
#include "vxout/vertlistview.h"

namespace vx {

using namespace host;

HOST_IMPLEMENT_CLASS(TVXOutBarGroup)

TVXOutBarGroup::TVXOutBarGroup(TComponent* Owner) : TCustomControl(Owner) {
  TControlStyle Style = ControlStyle();
  // csNoDesignVisible lets the hidden state set below also hold in the designer, so inactive
  // groups do not cover the active one there.
  Style << csAcceptsControls << csNoDesignVisible;
  SetControlStyle(Style);
  SetVisible(false);
}

TVXOutBarGroup::~TVXOutBarGroup() {
  // Marks the group as csDestroying before its controls are freed. ItemListDestroying and
  // Notification test that state, so a list freed from here does not free the group a second time.
  Destroying();
  if (FOutBar) {
    FOutBar->CancelEdit();
    FOutBar->SafeRemoveGroup(this);
  }
  // What the group holds (the Outlook bar's item list) goes with it, as a window's children do.
  while (ControlCount() > 0)
    Controls(ControlCount() - 1)->Free();
}

void TVXOutBarGroup::DeclareProperties(TPropertyDecl<TVXOutBarGroup>& P) {
  P.String("Caption", &TVXOutBarGroup::Caption, &TVXOutBarGroup::SetCaption).AlwaysStored();
  P.Enum("CaptionAlignment", &TVXOutBarGroup::CaptionAlignment,
         &TVXOutBarGroup::SetCaptionAlignment)
      .Default(taCenter);
  P.Boolean("CaptionAutoSize", &TVXOutBarGroup::CaptionAutoSize,
            &TVXOutBarGroup::SetCaptionAutoSize)
      .Default(true);
  P.Integer("CaptionHeight", &TVXOutBarGroup::CaptionHeight, &TVXOutBarGroup::SetCaptionHeight)
      .Default(20);
  // The index is computed from the bar's list and not kept in the group, so it is not written to a
  // form.
  P.Integer("GroupIndex", &TVXOutBarGroup::GetIndex, &TVXOutBarGroup::SetIndex).Stored(false);
  DeclareVersion(P, &TVXOutBarGroup::FVersion);
  // Published for code that draws on a group; read-only, so never part of a form file.
  P.Object("Canvas", &TVXOutBarGroup::Canvas).Stored(false);
  for (const char* Name :
       {"HelpContext", "Enabled",    "Cursor",         "Font",        "ParentFont", "Color",
        "Hint",        "ShowHint",   "ParentShowHint", "PopupMenu",   "Left",       "Top",
        "Height",      "Width",      "OnMouseMove",    "OnMouseDown", "OnMouseUp",  "OnExit",
        "OnEnter",     "OnDragDrop", "OnDragOver"}) {
    P.Publish(Name);
  }
}

// ---- caption

void TVXOutBarGroup::SetCaption(const std::string& Value) {
  // The bar can veto a new caption, in which case the old one stays and no change is announced. A
  // detached group accepts any caption.
  if (Value == FCaption || !DoCaptionChanging(Value))
    return;
  FCaption = Value;
  DoCaptionChanged();
  if (FOutBar)
    FOutBar->Invalidate();
}

void TVXOutBarGroup::SetCaptionAlignment(TAlignment Value) {
  if (Value == FCaptionAlignment)
    return;
  FCaptionAlignment = Value;
  if (FOutBar)
    FOutBar->Invalidate();
}

void TVXOutBarGroup::SetCaptionAutoSize(bool Value) {
  if (Value == FCaptionAutoSize)
    return;
  FCaptionAutoSize = Value;
  UpdateRects();
}

void TVXOutBarGroup::SetCaptionHeight(int Value) {
  if (Value == FCaptionHeight)
    return;
  FCaptionHeight = Value;
  // With auto size on, the fixed height is just remembered and the layout stays as it is.
  if (!FCaptionAutoSize)
    UpdateRects();
}

bool TVXOutBarGroup::DoCaptionChanging(const std::string& NewCaption) {
  return FOutBar ? FOutBar->DoGroupCaptionChanging(this, NewCaption) : true;
}

void TVXOutBarGroup::DoCaptionChanged() {
  if (FOutBar)
    FOutBar->DoGroupCaptionChanged(this);
}

// Picks a caption that no group of the bar carries yet. If the base text and the base text with 1
// are both taken, the loop stops at the base text with 2. FCaption is written directly, so neither
// caption event fires.
void TVXOutBarGroup::InitCaption() {
  std::string Base = LoadResString(SNewGroup);
  FCaption = Base;
  if (!FOutBar)
    return;
  for (int N = 1; FOutBar->GroupByName(FCaption); ++N)
    FCaption = Base + std::to_string(N);
}

// ---- place in the bar

int TVXOutBarGroup::GetIndex() const {
  if (!FOutBar)
    return -1;
  const auto& Groups = FOutBar->FGroups;
  for (size_t I = 0; I < Groups.size(); ++I) {
    if (Groups[I] == this)
      return static_cast<int>(I);
  }
  return -1;
}

void TVXOutBarGroup::SetIndex(int Value) {
  if (!FOutBar)
    return;
  int Current = GetIndex();
  if (Value == Current || Current < 0)
    return;
  auto& Groups = FOutBar->FGroups;
  int Count = static_cast<int>(Groups.size());
  // Too large an index means the last place, while a negative one raises EListError before the
  // list is touched.
  if (Value >= Count)
    Value = Count - 1;
  if (Value < 0)
    throw EListError(Format(SListIndexError, {Value}));
  // Value is the final position. After the erase the list is one shorter, so Count - 1 is its end
  // and still a valid place to insert.
  Groups.erase(Groups.begin() + Current);
  Groups.insert(Groups.begin() + Value, this);
  TCustomVXGroupBar* Bar = FOutBar;
  int Active = Bar->FActiveGroupIndex;
  // The same group has to stay active although its index may shift. With 2 active, moving group 0
  // to 3 makes it 1, and moving group 3 to 1 makes it 3.
  if (Current == Active)
    Bar->SetActiveGroupIndex(Value);
  else if (Current < Active && Value >= Active)
    Bar->SetActiveGroupIndex(Active - 1);
  else if (Value <= Active && Current > Active)
    Bar->SetActiveGroupIndex(Active + 1);
  Bar->Invalidate();
}

void TVXOutBarGroup::SetOutBar(TCustomVXGroupBar* Value) {
  if (Value == FOutBar)
    return;
  if (FOutBar)
    FOutBar->SafeRemoveGroup(this);
  // Detaching forgets the bar, so that destroying the group later touches no bar.
  FOutBar = nullptr;
  SetParent(Value);
  if (Value)
    Value->InsertGroup(this);
}

// Returns the first child of the class or of a class derived from it, or null when there is none.
TControl* TVXOutBarGroup::GetControlFromType(const TClassInfo& Class) const {
  for (int I = 0; I < ControlCount(); ++I) {
    if (Controls(I)->InheritsFrom(Class))
      return Controls(I);
  }
  return nullptr;
}

TVXVertListView* TVXOutBarGroup::GetListView() const {
  return static_cast<TVXVertListView*>(GetControlFromType(TVXVertListView::ClassInfo()));
}

// Called while a list is being destroyed; a list other than the group's first list view is
// ignored.
void TVXOutBarGroup::ItemListDestroying(TControl* List) {
  if (List != GetListView() || ComponentState().Contains(csDestroying))
    return;
  // Its removal notice comes once the list has left the group: then the group goes too.
  FDyingListView = List;
  FreeNotification(List);
}

void TVXOutBarGroup::Notification(TComponent* Component, TOperation Operation) {
  TCustomControl::Notification(Component, Operation);
  if (Operation != opRemove || !Component || Component != FDyingListView)
    return;
  FDyingListView = nullptr;
  if (!ComponentState().Contains(csDestroying))
    Free();
}

void TVXOutBarGroup::UpdateRects() {
  // Without an active group there is no rectangle to place.
  if (!FOutBar || FOutBar->FActiveGroupIndex < 0)
    return;
  FOutBar->PlaceActiveGroup(SWP_NOACTIVATE);
  FOutBar->Invalidate();
}

// ---- window behaviour

void TVXOutBarGroup::SetBounds(int, int, int, int) {}

void TVXOutBarGroup::ReadState(TReader& Reader) {
  // The inherited call comes first; only then is the group entered into the bar that the reader
  // gives as its parent.
  TCustomControl::ReadState(Reader);
  if (auto* Bar = As<TCustomVXGroupBar>(Reader.Parent()))
    SetOutBar(Bar);
}

void TVXOutBarGroup::Paint() {
  Canvas()->Handle()->FillRect(GetClientRect(), Color());
}

void TVXOutBarGroup::WMEraseBkgnd(TMessage& Message) {
  // Reports the background as erased, because Paint fills the whole client area and a separate
  // erase would flicker.
  Message.Result = 1;
}

void TVXOutBarGroup::CMEnabledChanged(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  if (FOutBar)
    FOutBar->UpdateButton(GetIndex());
}

void TVXOutBarGroup::CMShowingChanged(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  // The message also arrives when the group is hidden, hence the test of Visible.
  if (FOutBar && Visible())
    FOutBar->SetActiveGroup(this);
}

void TVXOutBarGroup::WMRButtonDown(TMessage& Message) {
  if (FOutBar)
    FOutBar->CancelEdit();
  HOST_INHERITED_MESSAGE(Message);
}

}  // namespace vx
