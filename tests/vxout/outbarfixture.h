// An Outlook bar on the headless screen: 150 x 300 at (10, 10) of its form, four groups made by
// NewGroup (named G0..G3, their lists L0..L3), each list with a few items on a 32 px image
// list, group 0 open.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/graphics/imagelist.h"
#include "vxout/vxOutBar.h"

namespace vxtest {

class OutBarFixture : public ::testing::Test {
 protected:
  OutBarFixture() {
    vx::InitVxOutBar();
    host::RegisterClasses<host::TImageList>();
    Form->SetName("Form1");
    Images->SetName("Images");
    Images->SetSize(32, 32);
    host::TBitmap Image(32, 32);
    Image.Canvas().Brush().SetColor(host::clLime);
    Image.Canvas().FillRect(host::Rect(0, 0, 32, 32));
    Images->Add(&Image, nullptr);
    Bar = new vx::TVXOutBar(Form);
    Bar->SetName("Bar");
    Bar->SetParent(Form);
    Bar->SetBounds(10, 10, 150, 300);
    Bar->Font()->SetHeight(-11);
    Bar->SetFrequency(0);
    Bar->SetLargeImagesList(Images);
    for (int I = 0; I < 4; ++I) {
      vx::TVXOutBarGroup* Group = Bar->NewGroup();
      Group->SetName("G" + std::to_string(I));
      List(I)->SetName("L" + std::to_string(I));
      for (const char* Caption : {"Inbox", "Sent", "Drafts"}) {
        auto* Item = static_cast<vx::TVXVertListItem*>(List(I)->Items()->Add());
        Item->SetCaption(Caption);
        Item->SetImageIndex(0);
      }
    }
  }

  vx::TVXOutBarVertListView* List(int Group) const {
    return host::As<vx::TVXOutBarVertListView>(Bar->GetGroup(Group)->GetListView());
  }
  vx::TVXVertListItem* Item(int Group, int Index) const {
    return static_cast<vx::TVXVertListItem*>(List(Group)->Items()->Item(Index));
  }
  // The screen point at the middle of an item's image; the item's group must be open.
  host::TPoint On(int Group, int Index) const {
    const host::TRect Icon = Item(Group, Index)->DisplayRect(host::drIcon);
    return hosttest::TFormHarness::At(List(Group), (Icon.Left + Icon.Right) / 2,
                                      (Icon.Top + Icon.Bottom) / 2);
  }
  // The screen point at the middle of a group's button.
  host::TPoint OnButton(int Group) const {
    const host::TRect R = Bar->GetButtonRect(Group);
    return hosttest::TFormHarness::At(Bar, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }

  hosttest::TFormHarness H;
  host::TForm* Form = H.NewForm(host::Rect(100, 100, 500, 450));
  host::TImageList* Images = new host::TImageList(Form);
  vx::TVXOutBar* Bar = nullptr;
  std::vector<std::string> Log;
};

}  // namespace vxtest
