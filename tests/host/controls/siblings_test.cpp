// Many children of one parent: the z-order of their windows, the tab order through inserts,
// removals, TabOrder changes and form files, removal from the middle, and what the screen shows
// when a parent with children goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/core/filer.h"

namespace {

using namespace host;
using hosttest::TFormHarness;

// A windowed control painted in one colour, publishing its place in the tab order.
class TTile : public TCustomControl {
  HOST_CLASS(TTile, TCustomControl)
 public:
  using TCustomControl::TCustomControl;
  TColor Fill = clLime;
  static void DeclareProperties(TPropertyDecl<TTile>& P) {
    for (const char* Name : {"Left", "Top", "Width", "Height", "TabOrder"})
      P.Publish(Name);
  }

 protected:
  void Paint() override { Canvas()->Handle()->FillRect(GetClientRect(), Fill); }
};
HOST_IMPLEMENT_CLASS(TTile)

class SiblingsTest : public ::testing::Test {
 protected:
  TTile* Tile(TWinControl* Parent, const std::string& Name, TRect Bounds, TColor Fill) {
    auto* T = new TTile(Form);
    T->SetName(Name);
    T->SetBoundsRect(Bounds);
    T->Fill = Fill;
    T->SetParent(Parent);
    return T;
  }
  // The names of Parent's windowed children in tab order.
  static std::vector<std::string> TabNames(TWinControl* Parent) {
    std::vector<std::string> Names(static_cast<size_t>(Parent->ControlCount()));
    for (int I = 0; I < Parent->ControlCount(); ++I) {
      auto* W = static_cast<TWinControl*>(Parent->Controls(I));
      EXPECT_GE(W->TabOrder(), 0);
      EXPECT_LT(W->TabOrder(), Parent->ControlCount());
      Names.at(static_cast<size_t>(W->TabOrder())) = W->Name();
    }
    return Names;
  }
  static std::vector<std::string> ZNames(TWinControl* Parent) {
    std::vector<std::string> Names;
    for (int I = 0; I < Parent->ControlCount(); ++I)
      Names.push_back(Parent->Controls(I)->Name());
    return Names;
  }
  TColor At(TControl* C, int X, int Y) { return H.Pixel(TFormHarness::At(C, X, Y)); }
  TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 400, 300));
};

using TNames = std::vector<std::string>;

TEST_F(SiblingsTest, LaterWindowsCoverEarlierOnesAndZOrderChangesShow) {
  H.ShowForm(Form);
  auto* Red = Tile(Form, "Red", Bounds(10, 10, 50, 50), clRed);
  auto* Blue = Tile(Form, "Blue", Bounds(30, 30, 50, 50), clBlue);
  H.ProcessMessages();
  // Created in a shown form, each new window goes on top.
  EXPECT_EQ(At(Form, 40, 40), clBlue);
  Red->BringToFront();
  H.ProcessMessages();
  EXPECT_EQ(At(Form, 40, 40), clRed);
  // Made when the form is first shown, the windows follow the children's order as well.
  auto* Other = H.NewForm(Rect(500, 100, 700, 300));
  auto* Low = Tile(Other, "Low", Bounds(10, 10, 50, 50), clRed);
  Tile(Other, "Middle", Bounds(20, 20, 50, 50), clYellow);
  Tile(Other, "High", Bounds(30, 30, 50, 50), clBlue);
  H.ShowForm(Other);
  EXPECT_EQ(At(Other, 40, 40), clBlue);
  EXPECT_EQ(At(Other, 25, 25), clYellow);
  EXPECT_EQ(At(Other, 15, 15), clRed);
  Low->BringToFront();
  H.ProcessMessages();
  EXPECT_EQ(At(Other, 40, 40), clRed);
  EXPECT_EQ(ZNames(Other), (TNames{"Middle", "High", "Low"}));
  Blue->SendToBack();
  H.ProcessMessages();
  EXPECT_EQ(At(Form, 70, 70), clBlue);  // outside Red
  EXPECT_EQ(At(Form, 40, 40), clRed);
}

TEST_F(SiblingsTest, TabOrderFollowsInsertsRemovalsAndChanges) {
  for (const char* Name : {"A", "B", "C", "D", "E"})
    Tile(Form, Name, Bounds(0, 0, 10, 10), clRed);
  EXPECT_EQ(TabNames(Form), (TNames{"A", "B", "C", "D", "E"}));
  auto* C = static_cast<TWinControl*>(Form->FindComponent("C"));
  auto* E = static_cast<TWinControl*>(Form->FindComponent("E"));
  E->SetTabOrder(0);
  EXPECT_EQ(TabNames(Form), (TNames{"E", "A", "B", "C", "D"}));
  E->SetTabOrder(99);  // beyond the end: the last place
  EXPECT_EQ(TabNames(Form), (TNames{"A", "B", "C", "D", "E"}));
  C->SetTabOrder(1);
  EXPECT_EQ(TabNames(Form), (TNames{"A", "C", "B", "D", "E"}));
  C->SetTabOrder(-1);  // no place: nothing moves
  EXPECT_EQ(TabNames(Form), (TNames{"A", "C", "B", "D", "E"}));
  delete C;  // from the middle: the ones after it move up
  EXPECT_EQ(TabNames(Form), (TNames{"A", "B", "D", "E"}));
  EXPECT_EQ(ZNames(Form), (TNames{"A", "B", "D", "E"}));
  auto* B = static_cast<TWinControl*>(Form->FindComponent("B"));
  B->SetParent(nullptr);
  EXPECT_EQ(B->TabOrder(), -1);
  EXPECT_EQ(TabNames(Form), (TNames{"A", "D", "E"}));
  // A control inserted again goes last, or where a tab order set before names.
  B->SetParent(Form);
  EXPECT_EQ(TabNames(Form), (TNames{"A", "D", "E", "B"}));
  B->SetParent(nullptr);
  B->SetTabOrder(1);
  B->SetParent(Form);
  EXPECT_EQ(TabNames(Form), (TNames{"A", "B", "D", "E"}));
  Tile(Form, "F", Bounds(0, 0, 10, 10), clRed);
  EXPECT_EQ(TabNames(Form), (TNames{"A", "B", "D", "E", "F"}));
  EXPECT_EQ(ZNames(Form), (TNames{"A", "D", "E", "B", "F"}));
}

TEST_F(SiblingsTest, TabOrdersFromAFormFileTakeTheirPlaces) {
  RegisterClasses<TTile, TForm>();
  struct Case {
    const char* Name;
    std::vector<int> Orders;  // per child in file order; -1: not in the file
    TNames Expected;
  };
  const Case Cases[] = {
      {"the reverse of the file", {3, 2, 1, 0}, {"T3", "T2", "T1", "T0"}},
      {"as in the file", {0, 1, 2, 3}, {"T0", "T1", "T2", "T3"}},
      {"a mixed order", {2, 0, 3, 1}, {"T1", "T3", "T0", "T2"}},
      {"some without an order fill the gaps", {-1, 0, -1, 2}, {"T1", "T0", "T3", "T2"}},
      {"the same order twice keeps the file's order", {1, 1, 0, 0}, {"T2", "T3", "T0", "T1"}},
      {"beyond the end goes last", {9, 0, 1, 2}, {"T1", "T2", "T3", "T0"}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    std::string Text = "object Tabs: TForm\n  Left = 0\n  Top = 0\n  Width = 200\n  Height = 100\n";
    for (size_t I = 0; I < C.Orders.size(); ++I) {
      Text += "  object T" + std::to_string(I) +
              ": TTile\n    Left = 0\n    Top = 0\n    Width = 10\n    Height = 10\n";
      if (C.Orders[I] >= 0)
        Text += "    TabOrder = " + std::to_string(C.Orders[I]) + "\n";
      Text += "  end\n";
    }
    Text += "end\n";
    std::unique_ptr<TComponent> Read(ReadComponentText(Text));
    auto* Tabs = static_cast<TWinControl*>(Read.get());
    EXPECT_EQ(TabNames(Tabs), C.Expected);
    // Written back, the file reads as the same tab order.
    std::unique_ptr<TComponent> Again(ReadComponentText(WriteComponentText(*Read)));
    EXPECT_EQ(TabNames(static_cast<TWinControl*>(Again.get())), C.Expected);
  }
}

TEST_F(SiblingsTest, RemovingChildrenFromAnywhereKeepsTheRestInOrder) {
  std::vector<TTile*> Tiles;
  for (int I = 0; I < 8; ++I)
    Tiles.push_back(Tile(Form, "T" + std::to_string(I), Bounds(0, 0, 10, 10), clRed));
  for (int I : {3, 0, 7, 5})
    delete Tiles[static_cast<size_t>(I)];
  EXPECT_EQ(ZNames(Form), (TNames{"T1", "T2", "T4", "T6"}));
  EXPECT_EQ(TabNames(Form), (TNames{"T1", "T2", "T4", "T6"}));
  Tiles[4]->BringToFront();
  Tiles[6]->SendToBack();
  delete Tiles[2];
  EXPECT_EQ(ZNames(Form), (TNames{"T6", "T1", "T4"}));
  EXPECT_EQ(TabNames(Form), (TNames{"T1", "T4", "T6"}));
}

TEST_F(SiblingsTest, AParentThatGoesTakesItsChildrenOffTheScreen) {
  Form->SetColor(clWhite);
  auto* Box = Tile(Form, "Box", Bounds(10, 10, 100, 100), clYellow);
  auto* Under = Tile(Form, "Under", Bounds(80, 80, 60, 60), clBlue);
  Under->SendToBack();
  for (int I = 0; I < 20; ++I)
    Tile(Box, "In" + std::to_string(I), Bounds(I, I, 40, 40), clRed);
  H.ShowForm(Form);
  EXPECT_EQ(At(Form, 50, 50), clRed);
  EXPECT_EQ(At(Form, 90, 90), clYellow);
  delete Box;
  H.ProcessMessages();
  EXPECT_EQ(At(Form, 15, 15), clWhite);
  EXPECT_EQ(At(Form, 50, 50), clWhite);
  EXPECT_EQ(At(Form, 90, 90), clBlue);  // what the box covered shows again
  EXPECT_EQ(Form->ControlCount(), 1);
}

}  // namespace
