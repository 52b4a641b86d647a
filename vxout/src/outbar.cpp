#include "vxout/outbar.h"

#include "host/core/properties.h"
#include "imagelistref.h"

namespace vx {

using namespace host;

HOST_IMPLEMENT_CLASS(TVXOutBar)

TVXOutBar::TVXOutBar(TComponent* Owner)
    : TVXGroupBar(Owner), FBackground(std::make_unique<TBitmap>()) {
  SetButtonSpaceColor(clGray);
  FBackground->OnChange = TNotifyEvent([this](TObject* Sender) { OnBkChange(Sender); });
}

TVXOutBar::~TVXOutBar() {
  // The groups go in the inherited destructor; the bitmap must not tell them first.
  FBackground->OnChange = nullptr;
}

void TVXOutBar::DeclareProperties(TPropertyDecl<TVXOutBar>& P) {
  using B = TVXOutBar;
  P.Object("Background", &B::Background, &B::SetBackground);
  P.Enum("BackgroundMode", &B::BackgroundMode, &B::SetBackgroundMode).Default(bkmNone);
  P.Boolean("DragEnabled", &B::DragEnabled, &B::SetDragEnabled).Default(true);
  P.Color("DragPlaceColor", &B::DragPlaceColor, &B::SetDragPlaceColor).Default(clBlack);
  P.Color("GradientBeginColor", &B::GradientBeginColor, &B::SetGradientBeginColor).Default(clBlue);
  P.Color("GradientEndColor", &B::GradientEndColor, &B::SetGradientEndColor).Default(clBlack);
  P.Color("HighlightColor", &B::HighlightColor, &B::SetHighlightColor).Default(clBtnFace);
  P.Color("HighlightFontColor", &B::HighlightFontColor, &B::SetHighlightFontColor).Default(clBlack);
  P.Boolean("HighlightSelection", &B::HighlightSelection, &B::SetHighlightSelection).Default(false);
  P.Component("LargeImages", &B::LargeImages, &B::SetLargeImagesList);
  P.Event("OnButtonClick", &B::OnButtonClick);
  P.Event("OnExecuteItem", &B::OnExecuteItem);
  P.Boolean("OneSelected", &B::OneSelected, &B::SetOneSelected).Default(false);
  P.Event("OnPopupMenu", &B::OnPopupMenu);
  P.Enum("SelectionType", &B::SelectionType, &B::SetSelectionType).Default(stStandard);
  P.Component("SmallImages", &B::SmallImages, &B::SetSmallImagesList);
  P.Boolean("SunkSelected", &B::SunkSelected, &B::SetSunkSelected).Default(false);
  P.Boolean("UseDblClick", &B::UseDblClick, &B::SetUseDblClick).Default(false);
  P.Integer("WrapLineCount", &B::WrapLineCount, &B::SetWrapLineCount).Default(1);
}

// ---- groups and their lists

TVXOutBarGroup* TVXOutBar::NewGroup() {
  TVXOutBarGroup* Group = TVXGroupBar::NewGroup();
  auto* List = new TVXOutBarVertListView(Owner());
  // Through the list's own setters: a value the bar changed ends that inheritance.
  List->SetSunkSelected(FSunkSelected);
  List->SetDragEnabled(FDragEnabled);
  List->SetSelectionType(FSelectionType);
  List->SetBorderStyle(bsNone);
  List->SetParent(Group);
  List->SetAlign(alClient);
  List->SetColor(clGray);
  List->Font()->SetColor(clWhite);
  List->InitImages();
  return Group;
}

TVXVertListView* TVXOutBar::GetActiveListView() const {
  TVXOutBarGroup* Group = GetActiveGroup();
  return Group ? Group->GetListView() : nullptr;
}

template <class F>
void TVXOutBar::ForEachList(F Push) {
  for (int I = 0; I < GetGroupCount(); ++I) {
    if (auto* List = As<TVXOutBarVertListView>(GetGroup(I)->GetListView()))
      Push(*List);
  }
}

void TVXOutBar::ClearAllSelected(TVXOutBarGroup* Group) {
  if (!FOneSelected)
    return;
  const int Kept = Group ? Group->GetIndex() : GetGroupCount() - 1;
  // By index, as a cleared selection may run handlers that change the groups.
  for (int I = 0; I < GetGroupCount(); ++I) {
    if (I == Kept)
      continue;
    if (TVXVertListView* List = GetGroup(I)->GetListView())
      List->SetSelectedItem(nullptr);
  }
}

void TVXOutBar::SetOneSelected(bool Value) {
  FOneSelected = Value;
  if (Value)
    ClearAllSelected(GetActiveGroup());
}

// ---- settings pushed to the lists

void TVXOutBar::SetBackground(TBitmap* Value) {
  if (Value == FBackground.get())
    return;
  // The copy tells the inheriting lists through OnBkChange.
  FBackground->Assign(Value);
  ForEachList([Value](TVXOutBarVertListView& List) {
    if (List.ParentBackground())
      List.UpdateBackground(Value);
  });
}

void TVXOutBar::OnBkChange(TObject*) {
  ForEachList([this](TVXOutBarVertListView& List) {
    if (List.ParentBackground())
      List.UpdateBackground(FBackground.get());
  });
}

// The twelve value settings: store a changed value, push it to the lists that inherit it.
#define VX_BAR_SETTING(Name, Type)                     \
  void TVXOutBar::Set##Name(Type Value) {              \
    if (Value == F##Name)                              \
      return;                                          \
    F##Name = Value;                                   \
    ForEachList([Value](TVXOutBarVertListView& List) { \
      if (List.Parent##Name())                         \
        List.Update##Name(Value);                      \
    });                                                \
  }

VX_BAR_SETTING(BackgroundMode, TBackgroundModeGlobal)
VX_BAR_SETTING(DragEnabled, bool)
VX_BAR_SETTING(DragPlaceColor, TColor)
VX_BAR_SETTING(GradientBeginColor, TColor)
VX_BAR_SETTING(GradientEndColor, TColor)
VX_BAR_SETTING(HighlightColor, TColor)
VX_BAR_SETTING(HighlightFontColor, TColor)
VX_BAR_SETTING(HighlightSelection, bool)
VX_BAR_SETTING(SelectionType, TSelectionType)
VX_BAR_SETTING(SunkSelected, bool)
VX_BAR_SETTING(UseDblClick, bool)
VX_BAR_SETTING(WrapLineCount, int)

#undef VX_BAR_SETTING

// ---- image lists

void TVXOutBar::SetLargeImagesList(TCustomImageList* Value) {
  if (detail::SetImageListRef(*this, FLargeImages, FSmallImages, Value))
    InitAllImages();
}

void TVXOutBar::SetSmallImagesList(TCustomImageList* Value) {
  if (detail::SetImageListRef(*this, FSmallImages, FLargeImages, Value))
    InitAllImages();
}

void TVXOutBar::InitAllImages() {
  // Every Outlook list of every group, not only the first of each.
  for (int I = 0; I < GetGroupCount(); ++I) {
    TVXOutBarGroup* Group = GetGroup(I);
    for (int C = 0; C < Group->ControlCount(); ++C) {
      if (auto* List = As<TVXOutBarVertListView>(Group->Controls(C)))
        List->InitImages();
    }
  }
}

void TVXOutBar::Notification(TComponent* Component, TOperation Operation) {
  TVXGroupBar::Notification(Component, Operation);
  if (Operation != opRemove || !Component)
    return;
  if (Component == FLargeImages)
    SetLargeImagesList(nullptr);
  if (Component == FSmallImages)
    SetSmallImagesList(nullptr);
}

}  // namespace vx
