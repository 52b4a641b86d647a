// the property grid under real input: a value of every kind of property typed or chosen,
// subobjects and sets folded open, component references among the form's components, events by
// handler name, the ellipsis button's dialog, and values the property refuses.
#include <gtest/gtest.h>

#include "designerfixture.h"
#include "host/controls/timer.h"
#include "host/listview/listview.h"
#include "host/stdctrls/menus.h"
#include "host/stdctrls/panel.h"
#include "host/windows/messages.h"
#include "vxout/vxOutBar.h"

namespace designertest {
namespace {

using DesignerPropertyGridTest = DesignerFixture;

// Each edit changes the component, the form's text, and is one undo step.
TEST_F(DesignerPropertyGridTest, EveryKindOfValueReachesTheComponent) {
  Open();
  auto* Panel = host::As<host::TPanel>(PlaceAt(host::TPanel::ClassInfo(), 16, 16));
  ASSERT_NE(Panel, nullptr);
  struct TCase {
    const char* Path;
    const char* Value;
    bool Choose;         // from the row's list instead of typed
    const char* InText;  // what the form's text then holds
  } Cases[] = {
      {"Left", "40", false, "Left = 40"},
      {"Caption", "It's mail", false, "Caption = 'It''s mail'"},
      {"Visible", "False", true, "Visible = False"},
      {"Align", "alBottom", true, "Align = alBottom"},
      {"BevelOuter", "bvLowered", false, "BevelOuter = bvLowered"},
      {"Color", "clRed", true, "Color = clRed"},
      {"Color", "clAqua", false, "Color = clAqua"},
      {"Font.Height", "-16", false, "Font.Height = -16"},
      {"Font.Style.fsBold", "True", true, "Font.Style = [fsBold]"},
      {"Name", "InboxPanel", false, "object InboxPanel: TPanel"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Path);
    const std::string Before = Session().Text();
    if (C.Choose)
      ChooseFromRow(C.Path, C.Value);
    else
      TypeIntoRow(C.Path, C.Value);
    EXPECT_NE(Session().Text().find(C.InText), std::string::npos) << Session().Text();
    EXPECT_EQ(Window().PropertyGrid().RowValue(Row(C.Path)), C.Value);
    EXPECT_EQ(Window().Status(), "");
    KeyWith(host::VK_CONTROL, 'Z');
    EXPECT_EQ(Session().Text(), Before);
    KeyWith(host::VK_CONTROL, 'Y');
  }
  EXPECT_EQ(Window().Caption(), "vxdesign - (new form) *");
}

TEST_F(DesignerPropertyGridTest, SubobjectsAndSetsAreFoldedOpenUnderTheirProperty) {
  Open();
  ASSERT_NE(PlaceAt(host::TPanel::ClassInfo(), 16, 16), nullptr);
  designer::TPropertyGrid& I = Window().PropertyGrid();
  const int Font = Row("Font");
  ASSERT_GE(Font, 0);
  EXPECT_EQ(I.RowValue(Font), "(TFont)");
  EXPECT_TRUE(I.RowReadOnly(Font));
  EXPECT_EQ(Row("Font.Height"), Font + 3);
  EXPECT_GT(Row("Font.Style.fsItalic"), Row("Font.Style"));
  EXPECT_EQ(I.RowValues(Row("Font.Style.fsItalic")), (std::vector<std::string>{"False", "True"}));
  // Events come after every property, under their header.
  EXPECT_GT(Row("OnClick"), Row("Events"));
  EXPECT_GT(Row("Events"), Row("Font.Style.fsStrikeOut"));
}

TEST_F(DesignerPropertyGridTest, ComponentReferencesChooseAmongTheFormsComponents) {
  Open();
  ASSERT_NE(PlaceAt(host::TPopupMenu::ClassInfo(), 300, 200), nullptr);
  ASSERT_NE(PlaceAt(host::TPopupMenu::ClassInfo(), 300, 200), nullptr);
  ASSERT_NE(PlaceAt(host::TPanel::ClassInfo(), 16, 16), nullptr);
  const int Menu = Row("PopupMenu");
  ASSERT_GE(Menu, 0);
  EXPECT_EQ(Window().PropertyGrid().RowValues(Menu),
            (std::vector<std::string>{"PopupMenu1", "PopupMenu2"}));
  ChooseFromRow("PopupMenu", "PopupMenu2");
  auto* Panel = host::As<host::TPanel>(Form().FindComponent("Panel1"));
  ASSERT_NE(Panel, nullptr);
  EXPECT_EQ(Panel->PopupMenu(), Form().FindComponent("PopupMenu2"));
  // Typing a name chooses that component too.
  TypeIntoRow("PopupMenu", "PopupMenu1");
  EXPECT_EQ(Panel->PopupMenu(), Form().FindComponent("PopupMenu1"));
}

// A refused value shows its error and leaves the property, the text and the history alone.
TEST_F(DesignerPropertyGridTest, RefusedValuesShowTheErrorAndChangeNothing) {
  Open();
  ASSERT_NE(PlaceAt(host::TPanel::ClassInfo(), 16, 16), nullptr);
  ASSERT_NE(PlaceAt(host::TPanel::ClassInfo(), 160, 16), nullptr);
  struct TCase {
    const char* Path;
    const char* Value;
  } Cases[] = {
      {"Left", "forty"},
      {"Align", "alNowhere"},
      {"Color", "clNoSuchColour"},
      {"Font.Height", "1e"},
      {"Name", "Panel1"},
      {"Name", "2Panel"},
      {"Visible", "Maybe"},
      {"PopupMenu", "NoSuchMenu"},
      {"OnClick", "NoSuchHandler"},
      {"Font.Style.fsBold", "Perhaps"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Path) + " " + C.Value);
    const std::string Text = Session().Text();
    const std::string Value = Window().PropertyGrid().RowValue(Row(C.Path));
    TypeIntoRow(C.Path, C.Value);
    EXPECT_EQ(Window().Status().rfind(std::string(C.Path) + ": ", 0), 0u) << Window().Status();
    EXPECT_EQ(Window().PropertyGrid().RowValue(Row(C.Path)), Value);
    EXPECT_EQ(Session().Text(), Text);
  }
  KeyWith(host::VK_CONTROL, 'Z');
  EXPECT_EQ(Form().FindComponent("Panel2"), nullptr) << "the last step undone was the placing";
}

TEST_F(DesignerPropertyGridTest, EllipsisButtonOpensTheItemsEditor) {
  Open();
  auto* List = host::As<vx::TVXVertListView>(PlaceAt(vx::TVXVertListView::ClassInfo(), 16, 16));
  ASSERT_NE(List, nullptr);
  designer::TPropertyGrid& I = Window().PropertyGrid();
  const int Items = Row("Items");
  ASSERT_GE(Items, 0);
  ASSERT_TRUE(I.RowHasDialog(Items));
  // The dialog's New Item button first, then OK.
  AnswerNextDialog("OkButton", "", [this](host::TCustomForm& Dialog) {
    auto* New = host::As<host::TControl>(Dialog.FindComponent("NewButton"));
    ASSERT_NE(New, nullptr);
    H.Click(Centre(New));
  });
  const host::TRect B = I.DialogButtonRect(Items);
  H.Click(I.ClientToScreen({(B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2}));
  EXPECT_EQ(DialogsSeen, 1);
  EXPECT_EQ(List->Items()->Count(), 1);
  EXPECT_NE(Session().Text().find("Items"), std::string::npos) << Session().Text();
}

// Once the rows have the focus (a press on a name), the wheel scrolls them three at a notch;
// a click then edits the row shown there.
TEST_F(DesignerPropertyGridTest, WheelScrollsTheRows) {
  Open();
  ASSERT_NE(PlaceAt(host::TPanel::ClassInfo(), 16, 16), nullptr);
  designer::TPropertyGrid& I = Window().PropertyGrid();
  const int Middle = designer::TPropertyGrid::kRowHeight / 2;
  const host::TPoint TopValue = I.ClientToScreen({designer::TPropertyGrid::kNameWidth + 8, Middle});
  H.Click(I.ClientToScreen({8, Middle}));
  H.Wheel(-1, TopValue);
  H.Click(TopValue);
  ASSERT_TRUE(I.Editor()->Visible());
  EXPECT_EQ(I.Editor()->Top(), 0);
  EXPECT_EQ(I.Editor()->GetText(), I.RowValue(3));
  EXPECT_NE(I.RowValue(3), I.RowValue(0));
}

TEST_F(DesignerPropertyGridTest, ColourPickerGivesTheClickedSwatch) {
  Open();
  auto* Panel = host::As<host::TPanel>(PlaceAt(host::TPanel::ClassInfo(), 16, 16));
  ASSERT_NE(Panel, nullptr);
  designer::TPropertyGrid& I = Window().PropertyGrid();
  const int Color = Row("Color");
  ASSERT_TRUE(I.RowHasDialog(Color));
  AnswerNextDialog("Swatch9");  // the tenth basic colour: red
  const host::TRect B = I.DialogButtonRect(Color);
  H.Click(I.ClientToScreen({(B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2}));
  EXPECT_EQ(DialogsSeen, 1);
  EXPECT_EQ(Panel->Color(), host::clRed);
  EXPECT_NE(Session().Text().find("Color = clRed"), std::string::npos);
  // Cancel leaves the colour.
  AnswerNextDialog("CancelButton");
  H.Click(I.ClientToScreen({(B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2}));
  EXPECT_EQ(Panel->Color(), host::clRed);
}

}  // namespace
}  // namespace designertest
