// The designed form under the mouse and keys: the palette read from the registry, placing
// components by clicking and dragging, selecting with grab handles, moving and resizing on the
// grid, the arrow keys, Delete, undo and redo, and Ctrl+click reaching the controls that ask
// for it.
#include <gtest/gtest.h>

#include "designerfixture.h"
#include "host/design/registry.h"
#include "host/stdctrls/edit.h"
#include "host/stdctrls/panel.h"
#include "host/windows/messages.h"
#include "vxout/vxOutBar.h"
#include "vxout/vxOutPanel.h"

namespace designertest {
namespace {

using DesignerPaletteTest = DesignerFixture;

TEST_F(DesignerPaletteTest, PagesAndButtonsFollowTheRegistry) {
  Open();
  designer::TPalette& P = Window().Palette();
  const auto& Pages = host::DesignRegistry().PalettePages();
  ASSERT_EQ(P.PageCount(), static_cast<int>(Pages.size()));
  EXPECT_EQ(P.PageName(0), "Standard");
  EXPECT_EQ(P.PageName(1), "Vexor Outbar");
  for (int Page = 0; Page < P.PageCount(); ++Page) {
    H.Click(Centre(P.Tab(Page)));
    EXPECT_EQ(P.ActivePage(), Page);
    EXPECT_EQ(P.Classes(), Pages[static_cast<size_t>(Page)].Classes);
    for (size_t I = 0; I < P.Classes().size(); ++I)
      EXPECT_EQ(P.Button(static_cast<int>(I))->Hint(), P.Classes()[I]->Name);
  }
}

TEST_F(DesignerPaletteTest, ButtonsShowThePaletteBitmaps) {
  Open();
  designer::TPalette& P = Window().Palette();
  H.Click(Centre(P.Tab(1)));
  for (size_t I = 0; I < P.Classes().size(); ++I) {
    SCOPED_TRACE(P.Classes()[I]->Name);
    const host::TPictureResource* Picture = host::FindPaletteBitmap(*P.Classes()[I]);
    ASSERT_NE(Picture, nullptr);
    host::TControl* Button = P.Button(static_cast<int>(I));
    const int Left = (Button->Width() - Picture->Image.Width()) / 2;
    const int Top = (Button->Height() - Picture->Image.Height()) / 2;
    int Differing = 0;
    for (int Y = 0; Y < Picture->Image.Height(); ++Y) {
      for (int X = 0; X < Picture->Image.Width(); ++X) {
        const host::TPixel Want = Picture->Image.Pixel(X, Y);
        if (host::PixelAlpha(Want) == 0xFF &&
            H.Pixel(Button->ClientToScreen({Left + X, Top + Y})) != host::PixelToColor(Want))
          ++Differing;
      }
    }
    EXPECT_EQ(Differing, 0);
  }
}

TEST_F(DesignerPaletteTest, HintNamesTheClassUnderTheMouse) {
  Open();
  designer::TPalette& P = Window().Palette();
  H.Click(Centre(P.Tab(1)));
  H.MoveTo(Centre(P.Button(3)));
  host::Application().Idle();
  H.Advance(host::Application().HintPause());
  host::Application().Idle();
  H.ProcessMessages();
  ASSERT_NE(host::Application().HintWindow(), nullptr);
  EXPECT_TRUE(host::Application().HintWindow()->Visible());
  EXPECT_EQ(host::Application().HintWindow()->Caption(), P.Classes()[3]->Name);
}

using DesignerPlaceTest = DesignerFixture;

// Every class of every page: a click places it on the grid, named after its class, selected,
// and the palette goes back to the arrow; the same class again gets the next number.
TEST_F(DesignerPlaceTest, ClickPlacesEachClassWithAUniqueName) {
  Open();
  for (const auto& Page : host::DesignRegistry().PalettePages()) {
    for (const host::TClassInfo* Class : Page.Classes) {
      SCOPED_TRACE(Class->Name);
      host::TComponent* First = PlaceAt(*Class, 51, 61, Page.Name);
      ASSERT_NE(First, nullptr);
      EXPECT_EQ(First->ClassName(), Class->Name);
      EXPECT_EQ(First->Name(), Class->Name.substr(1) + "1");
      EXPECT_EQ(First->Owner(), &Form());
      EXPECT_EQ(Window().Palette().Chosen(), nullptr);
      EXPECT_EQ(Designer().Placing(), nullptr);
      if (auto* Control = host::As<host::TControl>(First)) {
        EXPECT_EQ(Control->Parent(), &Form());
        EXPECT_EQ(Control->Left(), 48);
        EXPECT_EQ(Control->Top(), 64);
      }
      host::TComponent* Second = PlaceAt(*Class, 300, 200, Page.Name);
      ASSERT_NE(Second, nullptr);
      EXPECT_EQ(Second->Name(), Class->Name.substr(1) + "2");
      // Clear the form for the next class.
      Designer().SelectNames({First->Name(), Second->Name()});
      H.Key(host::VK_DELETE);
      EXPECT_EQ(Form().ComponentCount(), 0);
    }
  }
}

TEST_F(DesignerPlaceTest, DragPlacesTheDraggedRectangleOnTheGridUnlessAltIsHeld) {
  Open();
  ChoosePalette("Standard", host::TPanel::ClassInfo());
  H.Drag(OnForm(13, 21), OnForm(150, 99));
  auto* Panel = host::As<host::TPanel>(Form().FindComponent("Panel1"));
  ASSERT_NE(Panel, nullptr);
  EXPECT_EQ(Panel->BoundsRect(), host::TRect(16, 24, 152, 96));

  ChoosePalette("Standard", host::TPanel::ClassInfo());
  H.KeyDown(host::VK_MENU);
  H.Drag(OnForm(13, 121), OnForm(150, 199));
  H.KeyUp(host::VK_MENU);
  auto* Free = host::As<host::TPanel>(Form().FindComponent("Panel2"));
  ASSERT_NE(Free, nullptr);
  EXPECT_EQ(Free->BoundsRect(), host::TRect(13, 121, 150, 199));
}

TEST_F(DesignerPlaceTest, ComponentPlacedInAContainerIsItsChild) {
  Open();
  auto* Panel = host::As<host::TPanel>(PlaceAt(host::TPanel::ClassInfo(), 16, 16));
  ASSERT_NE(Panel, nullptr);
  host::TComponent* Edit = PlaceAt(host::TEdit::ClassInfo(), 16 + 20, 16 + 30);
  ASSERT_NE(Edit, nullptr);
  EXPECT_EQ(host::As<host::TControl>(Edit)->Parent(), Panel);
  EXPECT_EQ(Edit->Owner(), &Form());
  EXPECT_EQ(host::As<host::TControl>(Edit)->Left(), 24);
  EXPECT_EQ(host::As<host::TControl>(Edit)->Top(), 32);
  // The form's text has the edit inside the panel.
  const std::string Text = Session().Text();
  EXPECT_LT(Text.find("object Panel1"), Text.find("object Edit1"));
  EXPECT_LT(Text.find("object Edit1"), Text.rfind("  end\nend"));
}

// A group of a group bar and a pane of a split splitter panel take what is placed on them.
TEST_F(DesignerPlaceTest, GroupsAndPanesAreContainers) {
  Open();
  auto* Bar = host::As<vx::TVXGroupBar>(PlaceAt(vx::TVXGroupBar::ClassInfo(), 16, 16));
  ASSERT_NE(Bar, nullptr);
  Bar->SetBounds(16, 16, 160, 240);
  vx::TVXOutBarGroup* Group = Bar->NewGroup();
  Group->SetName(Designer().UniqueName("VXOutBarGroup"));
  Bar->SetActiveGroupIndex(0);
  auto* Splitter =
      host::As<vx::TVXSplitterPanel>(PlaceAt(vx::TVXSplitterPanel::ClassInfo(), 200, 16));
  ASSERT_NE(Splitter, nullptr);
  Splitter->SetBounds(200, 16, 240, 160);
  vx::TCustomVXSplitterPanel* Second = Splitter->SplitVert();
  Second->SetName(Designer().UniqueName("VXSplitterPanel"));
  Splitter->GetAllPanel(0)->SetName(Designer().UniqueName("VXSplitterPanel"));
  Designer().Modified();
  H.ProcessMessages();

  for (host::TWinControl* Container :
       {static_cast<host::TWinControl*>(Group), static_cast<host::TWinControl*>(Second)}) {
    SCOPED_TRACE(Container->Name());
    const host::TPoint At =
        Form().ScreenToClient(Container->ClientToScreen({Container->Width() / 2, 20}));
    auto* Edit = host::As<host::TControl>(PlaceAt(host::TEdit::ClassInfo(), At.X, At.Y));
    ASSERT_NE(Edit, nullptr);
    EXPECT_EQ(Edit->Parent(), Container);
    EXPECT_EQ(Edit->Owner(), &Form());
  }
  // Both are stored inside their containers and read back there.
  const std::string Text = Session().Text();
  EXPECT_LT(Text.find("object " + Group->Name()), Text.find("object Edit1"));
  EXPECT_LT(Text.find("object " + Second->Name()), Text.find("object Edit2"));
  // Undo and redo make the form again from its text.
  const std::string Pane = Second->Name();
  KeyWith(host::VK_CONTROL, 'Z');
  KeyWith(host::VK_CONTROL, 'Y');
  auto* Edit2 = host::As<host::TControl>(Form().FindComponent("Edit2"));
  ASSERT_NE(Edit2, nullptr);
  EXPECT_EQ(Edit2->Parent(), Form().FindComponent(Pane));
}

using DesignerEditTest = DesignerFixture;

TEST_F(DesignerEditTest, SelectionShowsGrabHandlesAroundTheControl) {
  Open();
  auto* Panel = host::As<host::TPanel>(PlaceAt(host::TPanel::ClassInfo(), 40, 40));
  ASSERT_NE(Panel, nullptr);
  const host::TRect R = Panel->BoundsRect();
  // The corners' handles are black squares centred on the corners, on the screen.
  for (host::TPoint Corner : {host::TPoint{R.Left, R.Top}, host::TPoint{R.Right, R.Bottom},
                              host::TPoint{R.Left, R.Bottom}}) {
    EXPECT_EQ(H.Pixel(OnForm(Corner.X, Corner.Y)), host::clBlack);
    EXPECT_EQ(H.Pixel(OnForm(Corner.X - 3, Corner.Y - 3)), host::clBlack);
  }
  // Selecting the form takes them away.
  H.Click(OnForm(300, 250));
  EXPECT_NE(H.Pixel(OnForm(R.Left - 2, R.Top - 2)), host::clBlack);
}

TEST_F(DesignerEditTest, MouseMovesOnTheGridUnlessAltIsHeld) {
  Open();
  auto* Panel = host::As<host::TPanel>(PlaceAt(host::TPanel::ClassInfo(), 40, 40));
  ASSERT_NE(Panel, nullptr);
  H.Drag(OnForm(60, 60), OnForm(60 + 29, 60 + 13));
  EXPECT_EQ(Panel->Left(), 40 + 32);
  EXPECT_EQ(Panel->Top(), 40 + 16);
  H.KeyDown(host::VK_MENU);
  H.Drag(OnForm(80, 70), OnForm(80 + 5, 70 + 9));
  H.KeyUp(host::VK_MENU);
  EXPECT_EQ(Panel->Left(), 72 + 5);
  EXPECT_EQ(Panel->Top(), 56 + 9);
  EXPECT_EQ(Panel->Width(), designer::TFormDesigner::kDefaultWidth);
}

TEST_F(DesignerEditTest, GrabHandleResizes) {
  Open();
  auto* Panel = host::As<host::TPanel>(PlaceAt(host::TPanel::ClassInfo(), 40, 40));
  ASSERT_NE(Panel, nullptr);
  const host::TRect R = Panel->BoundsRect();
  H.Drag(OnForm(R.Right, R.Bottom), OnForm(R.Right + 30, R.Bottom + 17));
  EXPECT_EQ(Panel->BoundsRect(), host::TRect(R.Left, R.Top, R.Right + 32, R.Bottom + 16));
  H.Drag(OnForm(R.Left, R.Top), OnForm(R.Left - 16, R.Top + 8));
  EXPECT_EQ(Panel->BoundsRect(), host::TRect(R.Left - 16, R.Top + 8, R.Right + 32, R.Bottom + 16));
}

TEST_F(DesignerEditTest, ArrowsMoveShiftArrowsResizeDeleteDeletes) {
  Open();
  auto* Panel = host::As<host::TPanel>(PlaceAt(host::TPanel::ClassInfo(), 40, 40));
  ASSERT_NE(Panel, nullptr);
  H.Key(host::VK_RIGHT);
  H.Key(host::VK_DOWN);
  H.Key(host::VK_DOWN);
  EXPECT_EQ(Panel->BoundsRect(), host::TRect(41, 42, 161, 122));
  KeyWith(host::VK_SHIFT, host::VK_LEFT);
  KeyWith(host::VK_SHIFT, host::VK_UP);
  EXPECT_EQ(Panel->BoundsRect(), host::TRect(41, 42, 160, 121));
  H.Key(host::VK_DELETE);
  EXPECT_EQ(Form().FindComponent("Panel1"), nullptr);
  // Delete with the form selected deletes nothing.
  H.Key(host::VK_DELETE);
  EXPECT_TRUE(Form().Visible());
}

TEST_F(DesignerEditTest, UndoAndRedoEveryStep) {
  const std::string File = Write("form.vxf",
                                 "object Form1: TForm\n  Left = 264\n  Top = 152\n"
                                 "  Width = 400\n  Height = 300\nend\n");
  Open(File);
  const std::string Start = Session().Text();
  ASSERT_NE(PlaceAt(host::TPanel::ClassInfo(), 40, 40), nullptr);
  const std::string Placed = Session().Text();
  H.Drag(OnForm(60, 60), OnForm(100, 60));
  const std::string Moved = Session().Text();
  H.Key(host::VK_DELETE);
  const std::string Deleted = Session().Text();
  ASSERT_NE(Moved, Placed);

  for (const std::string* Want : {&Moved, &Placed, &Start}) {
    KeyWith(host::VK_CONTROL, 'Z');
    EXPECT_EQ(Session().Text(), *Want);
  }
  EXPECT_FALSE(Session().CanUndo());
  EXPECT_EQ(Window().Caption(), "vxdesign - form.vxf");
  for (const std::string* Want : {&Placed, &Moved, &Deleted}) {
    KeyWith(host::VK_CONTROL, 'Y');
    EXPECT_EQ(Session().Text(), *Want);
  }
  // Deleting the only component gave the file's text back: the title has no mark.
  EXPECT_EQ(Deleted, Start);
  EXPECT_EQ(Window().Caption(), "vxdesign - form.vxf");
  // Undo keeps the selection by name, on the form that the text made.
  KeyWith(host::VK_CONTROL, 'Z');
  H.Click(Centre(host::As<host::TControl>(Form().FindComponent("Panel1"))));
  H.Key(host::VK_RIGHT);
  // A new change after an undo drops what could have been redone.
  EXPECT_FALSE(Session().CanRedo());
  KeyWith(host::VK_CONTROL, 'Z');
  EXPECT_EQ(Session().Text(), Moved);
  ASSERT_NE(Form().FindComponent("Panel1"), nullptr);
  EXPECT_TRUE(Designer().GetSelections().Contains(Form().FindComponent("Panel1")));
}

// A plain click on a group button selects the bar; Ctrl+click reaches the bar and opens the
// group, as the bar asks through CM_DESIGNHITTEST.
TEST_F(DesignerEditTest, CtrlClickReachesTheGroupBar) {
  Open();
  auto* Bar = host::As<vx::TVXGroupBar>(PlaceAt(vx::TVXGroupBar::ClassInfo(), 16, 16));
  ASSERT_NE(Bar, nullptr);
  // The bottom-right grab handle makes the bar tall enough for its buttons.
  H.Drag(OnForm(16 + Bar->Width(), 16 + Bar->Height()), OnForm(200, 280));
  for (int I = 0; I < 2; ++I)
    Bar->NewGroup()->SetName(Designer().UniqueName("VXOutBarGroup"));
  Bar->SetActiveGroupIndex(0);
  H.ProcessMessages();
  const host::TRect Second = Bar->GetButtonRect(1);
  const host::TPoint On = Bar->ClientToScreen({Second.Left + 10, Second.Top + 5});
  H.Click(On);
  EXPECT_EQ(Bar->ActiveGroupIndex(), 0);
  EXPECT_TRUE(Designer().GetSelections().Contains(Bar));
  H.KeyDown(host::VK_CONTROL);
  H.Click(On);
  H.KeyUp(host::VK_CONTROL);
  H.Advance(1000);
  H.ProcessMessages();
  EXPECT_EQ(Bar->ActiveGroupIndex(), 1);
  // The change the bar made itself is the form's: marked, and undone like any other.
  EXPECT_NE(Session().Text().find("ActiveGroupIndex = 1"), std::string::npos);
  KeyWith(host::VK_CONTROL, 'Z');
  auto* Undone = host::As<vx::TVXGroupBar>(Form().FindComponent("VXGroupBar1"));
  ASSERT_NE(Undone, nullptr);
  EXPECT_EQ(Undone->ActiveGroupIndex(), 0);
}

// Ctrl with the mouse drags the splitter bar of a split panel; without Ctrl the drag moves the
// panel.
TEST_F(DesignerEditTest, CtrlDragReachesTheSplitterBar) {
  Open();
  auto* Panel = host::As<vx::TVXSplitterPanel>(PlaceAt(vx::TVXSplitterPanel::ClassInfo(), 16, 16));
  ASSERT_NE(Panel, nullptr);
  Panel->SetBounds(16, 16, 240, 160);
  vx::TCustomVXSplitterPanel* Second = Panel->SplitVert();
  Second->SetName(Designer().UniqueName("VXSplitterPanel"));
  Panel->GetAllPanel(0)->SetName(Designer().UniqueName("VXSplitterPanel"));
  Designer().Modified();
  H.ProcessMessages();
  vx::TCustomVXSplitterPanel* First = Panel->GetAllPanel(0);
  const int Width = First->Width();
  const host::TRect Bar = Panel->GetSplitterRect();
  const host::TPoint On = Panel->ClientToScreen({(Bar.Left + Bar.Right) / 2, 80});
  const host::TPoint Right40{On.X + 40, On.Y};
  const host::TPoint Right56{On.X + 56, On.Y};
  H.KeyDown(host::VK_CONTROL);
  H.Drag(On, Right40);
  H.KeyUp(host::VK_CONTROL);
  EXPECT_EQ(First->Width(), Width + 40);
  EXPECT_EQ(Panel->Left(), 16);
  EXPECT_TRUE(Session().Modified());

  H.Drag(Right40, Right56);
  EXPECT_EQ(First->Width(), Width + 40);
  EXPECT_EQ(Panel->Left(), 32);
}

}  // namespace
}  // namespace designertest
