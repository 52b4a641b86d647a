// Controls without windows: alignment, anchors, constraints, the parent-following properties,
// notifications and form files. None of these needs a window manager.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/controls/forms.h"
#include "host/controls/wincontrol.h"
#include "host/core/filer.h"
#include "host/graphics/text.h"

namespace {

using namespace host;

// A windowed container that publishes what the tests store, and can inset its client area.
class TBoxControl : public TWinControl {
  HOST_CLASS(TBoxControl, TWinControl)
 public:
  // The style flag is added to the inherited ones, marking the box as a control that can hold
  // others.
  explicit TBoxControl(TComponent* Owner) : TWinControl(Owner) {
    SetControlStyle(ControlStyle() << csAcceptsControls);
  }
  // This is the margin in pixels taken off each side of the client area. It is a plain field, so
  // changing it moves nothing until Realign is called.
  int Inset = 0;
  static void DeclareProperties(TPropertyDecl<TBoxControl>& P) {
    for (const char* Name :
         {"Left", "Top", "Width", "Height", "Align", "Anchors", "Color", "ParentColor", "Font",
          "ParentFont", "Visible", "Caption", "Constraints", "OnClick", "OnResize"}) {
      P.Publish(Name);
    }
  }

 protected:
  // Negative amounts shrink the rectangle: with Inset 5, a 200 by 100 area becomes (5, 5, 195,
  // 95).
  void AdjustClientRect(TRect& R) override { R = InflateRect(R, -Inset, -Inset); }
};
HOST_IMPLEMENT_CLASS(TBoxControl)

// A graphic control that records the notifications it receives.
class TProbe : public TGraphicControl {
  HOST_CLASS(TProbe, TGraphicControl)
 public:
  using TGraphicControl::TGraphicControl;
  std::vector<std::string> Log;
  // The name is logged before the base class handles the message. Handling one notification can
  // send another, so logging afterwards would put FontChanged ahead of the ParentFontChanged that
  // caused it.
  void WndProc(TMessage& Message) override {
    static const std::pair<uint32_t, const char*> Names[] = {
        {CM_VISIBLECHANGED, "VisibleChanged"},
        {CM_ENABLEDCHANGED, "EnabledChanged"},
        {CM_FONTCHANGED, "FontChanged"},
        {CM_COLORCHANGED, "ColorChanged"},
        {CM_TEXTCHANGED, "TextChanged"},
        {CM_PARENTFONTCHANGED, "ParentFontChanged"},
        {CM_PARENTCOLORCHANGED, "ParentColorChanged"},
        {CM_CTL3DCHANGED, "Ctl3DChanged"}};
    // Messages outside the table are not logged but still go on to the base class.
    for (auto [Msg, Name] : Names) {
      if (Message.Msg == Msg)
        Log.push_back(Name);
    }
    TGraphicControl::WndProc(Message);
  }
  static void DeclareProperties(TPropertyDecl<TProbe>& P) {
    for (const char* Name : {"Left", "Top", "Width", "Height", "Align", "Color", "ParentColor",
                             "Font", "ParentFont", "Caption", "Hint", "ShowHint", "Cursor"}) {
      P.Publish(Name);
    }
  }
};
HOST_IMPLEMENT_CLASS(TProbe)

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The box has no owner, so the fixture owns it, and the children go with it because Child
    // makes it their owner.
    Parent = std::make_unique<TBoxControl>(nullptr);
    Parent->SetBounds(0, 0, 200, 100);
  }
  template <class T>
  T* Child(TAlign Align, TRect Bounds) {
    // Bounds and alignment are set before the parent, so the control enters the parent's layout
    // with its final settings. The returned pointer is borrowed and lasts as long as Parent does.
    auto* C = new T(Parent.get());
    C->SetBoundsRect(Bounds);
    C->SetAlign(Align);
    C->SetParent(Parent.get());
    return C;
  }
  std::unique_ptr<TBoxControl> Parent;
};

TEST_F(ControlTest, AlignedChildrenShareTheClientArea) {
  auto* Top = Child<TProbe>(alTop, Bounds(5, 5, 10, 10));
  auto* Bottom = Child<TProbe>(alBottom, Bounds(0, 0, 10, 20));
  auto* Left = Child<TProbe>(alLeft, Bounds(0, 0, 30, 10));
  auto* Right = Child<TProbe>(alRight, Bounds(0, 0, 40, 10));
  auto* Client = Child<TProbe>(alClient, Bounds(0, 0, 1, 1));
  auto* Free = Child<TProbe>(alNone, Bounds(7, 8, 9, 10));
  // Top and bottom take the full width first, leaving y from 10 to 80. Left and right then take 30
  // and 40 from that strip, and the client control gets x from 30 to 160. Free keeps its place:
  // Bounds takes a size, so (7, 8, 9, 10) ends at (16, 18).
  EXPECT_EQ(Top->BoundsRect(), Rect(0, 0, 200, 10));
  EXPECT_EQ(Bottom->BoundsRect(), Rect(0, 80, 200, 100));
  EXPECT_EQ(Left->BoundsRect(), Rect(0, 10, 30, 80));
  EXPECT_EQ(Right->BoundsRect(), Rect(160, 10, 200, 80));
  EXPECT_EQ(Client->BoundsRect(), Rect(30, 10, 160, 80));
  EXPECT_EQ(Free->BoundsRect(), Rect(7, 8, 16, 18));
  // Hidden children give their room back; insets of AdjustClientRect are respected.
  Top->Hide();
  EXPECT_EQ(Client->BoundsRect(), Rect(30, 0, 160, 80));
  Parent->Inset = 5;
  Parent->Realign();
  // With the inset, the area is (5, 5, 195, 95). The bottom control keeps its height of 20 and
  // starts at 75, while left ends at 35 and right starts at 155, which leaves (35, 5, 155, 75) for
  // the client.
  EXPECT_EQ(Bottom->BoundsRect(), Rect(5, 75, 195, 95));
  EXPECT_EQ(Client->BoundsRect(), Rect(35, 5, 155, 75));
}

TEST_F(ControlTest, ControlsOfOneAlignmentStackInTheirOrder) {
  auto* A = Child<TProbe>(alTop, Bounds(0, 50, 10, 10));
  // Position decides the stacking, not the order of creation: B is added later but at the top
  // edge, so it comes first and pushes A down by its height of 20.
  auto* B = Child<TProbe>(alTop, Bounds(0, 0, 10, 20));
  EXPECT_EQ(B->Top(), 0);
  EXPECT_EQ(A->Top(), 20);
  // Moving A above B puts it first.
  A->SetTop(-1);
  // A asked for -1, which only ranks it ahead of B at 0. Alignment then puts it at 0, and B
  // follows at A's height of 10.
  EXPECT_EQ(A->Top(), 0);
  EXPECT_EQ(B->Top(), 10);
}

TEST_F(ControlTest, DisabledAlignmentWaitsForEnableAlign) {
  Parent->DisableAlign();
  auto* C = Child<TProbe>(alClient, Bounds(1, 1, 1, 1));
  // While alignment is disabled the control keeps the bounds it was given. The skipped work is
  // remembered, so EnableAlign alone brings it up to date.
  EXPECT_EQ(C->BoundsRect(), Rect(1, 1, 2, 2));
  Parent->EnableAlign();
  EXPECT_EQ(C->BoundsRect(), Rect(0, 0, 200, 100));
}

TEST_F(ControlTest, AnchorsFollowTheParentsEdges) {
  struct TCase {
    TAnchors Anchors;
    TRect After;
  };
  // The box grows by 50 in both directions. A control held by the right edge alone moves from x =
  // 10 to 60, while one held by left and right stretches from a width of 40 to 90. The same goes
  // for top and bottom.
  const TCase Cases[] = {
      {{akLeft, akTop}, Rect(10, 10, 50, 30)},
      {{akRight, akTop}, Rect(60, 10, 100, 30)},
      {{akLeft, akRight, akTop}, Rect(10, 10, 100, 30)},
      {{akLeft, akTop, akBottom}, Rect(10, 10, 50, 80)},
      {{akRight, akBottom}, Rect(60, 60, 100, 80)},
  };
  for (const TCase& Case : Cases) {
    TBoxControl Box(nullptr);
    Box.SetBounds(0, 0, 150, 50);
    auto* C = new TProbe(&Box);
    C->SetParent(&Box);
    C->SetBoundsRect(Rect(10, 10, 50, 30));
    // The anchors are set while the box still has its old size, because the distances to keep are
    // those from before it grows.
    C->SetAnchors(Case.Anchors);
    Box.SetBounds(0, 0, 200, 100);
    EXPECT_EQ(C->BoundsRect(), Case.After);
  }
}

TEST_F(ControlTest, ConstraintsAndResizeEventsLimitTheSize) {
  auto* C = Child<TProbe>(alNone, Bounds(0, 0, 50, 50));
  C->Constraints()->SetMinWidth(20);
  C->Constraints()->SetMaxWidth(60);
  C->Constraints()->SetMaxHeight(40);
  // The control was 50 high and nobody resized it, so setting the limit has to do so itself.
  EXPECT_EQ(C->Height(), 40);  // the limit applies at once
  C->SetBounds(0, 0, 10, 10);
  EXPECT_EQ(C->Width(), 20);
  C->SetWidth(100);
  EXPECT_EQ(C->Width(), 60);
  // Min above max raises max.
  C->Constraints()->SetMinWidth(80);
  // The maximum was 60, below the new minimum of 80. It gives way, and the width of 60 grows to 80
  // with it.
  EXPECT_EQ(C->Constraints()->MaxWidth(), 80);
  EXPECT_EQ(C->Width(), 80);

  int Resizes = 0;
  C->OnResize = [&](TObject*) { ++Resizes; };
  // The handler has to see the requested width of 99, not the 80 that the constraints would make
  // of it. Otherwise it would allow the change and the height would become 10.
  C->OnCanResize = [](TObject*, int& W, int&, bool& Allow) { Allow = W != 99; };
  C->SetBounds(0, 0, 99, 10);
  EXPECT_EQ(C->Width(), 80);
  EXPECT_EQ(Resizes, 0);
  // The event can tighten the limits for a single request: the asked height of 10 becomes 15. The
  // height does change from 40, so OnResize is raised once.
  C->OnConstrainedResize = [](TObject*, int&, int& MinH, int&, int&) { MinH = 15; };
  C->SetBounds(0, 0, 80, 10);
  EXPECT_EQ(C->Height(), 15);
  EXPECT_EQ(Resizes, 1);
}

TEST_F(ControlTest, ParentColorAndFontAreFollowedUntilSetOwnValues) {
  auto* C = Child<TProbe>(alNone, Bounds(0, 0, 5, 5));
  Parent->SetColor(clRed);
  EXPECT_EQ(C->Color(), clRed);
  // The font is changed through its own object, not through a setter of the parent, and the change
  // must still reach the child.
  Parent->Font()->SetHeight(-20);
  EXPECT_EQ(C->Font()->Height(), -20);
  EXPECT_TRUE(C->ParentFont());
  // Giving the control its own colour also ends the following, so the parent's later change to
  // clLime passes it by.
  C->SetColor(clBlue);
  EXPECT_FALSE(C->ParentColor());
  Parent->SetColor(clLime);
  EXPECT_EQ(C->Color(), clBlue);
  // Following again takes the parent's present colour at once, without waiting for its next
  // change.
  C->SetParentColor(true);
  EXPECT_EQ(C->Color(), clLime);
  C->Font()->SetHeight(-9);
  EXPECT_FALSE(C->ParentFont());
  Parent->Font()->SetHeight(-30);
  EXPECT_EQ(C->Font()->Height(), -9);
}

TEST_F(ControlTest, FollowedValuesPassThroughFollowingContainersToGrandchildren) {
  // A value set on the outer container reaches a control inside a container that follows it,
  // for each property that can follow the parent.
  auto* Middle = Child<TBoxControl>(alNone, Bounds(0, 0, 50, 50));
  // Inner is owned by the outer box but shown inside Middle. Values follow the parent chain, so
  // they have to pass through Middle to reach it.
  auto* Inner = new TProbe(Parent.get());
  Inner->SetParent(Middle);
  struct TCase {
    const char* Name;
    std::function<void()> SetOuter;
    std::function<bool(TControl*)> HasOuterValue;
  };
  const TCase Cases[] = {
      {"Color", [&] { Parent->SetColor(clRed); }, [](TControl* C) { return C->Color() == clRed; }},
      {"Font", [&] { Parent->Font()->SetHeight(-21); },
       [](TControl* C) { return C->Font()->Height() == -21; }},
      {"Ctl3D", [&] { Parent->SetCtl3D(false); }, [](TControl* C) { return !C->Ctl3D(); }},
      {"ShowHint", [&] { Parent->SetShowHint(true); }, [](TControl* C) { return C->ShowHint(); }},
      {"BiDiMode", [&] { Parent->SetBiDiMode(bdRightToLeft); },
       [](TControl* C) { return C->BiDiMode() == bdRightToLeft; }},
  };
  // The cases run one after another on the same controls. This works because each one sets a
  // different property.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Case.SetOuter();
    EXPECT_TRUE(Case.HasOuterValue(Middle));
    EXPECT_TRUE(Case.HasOuterValue(Inner));
  }
  // Receiving a value from the parent must not count as setting one's own. If passing it on
  // cleared these flags, the next change would stop at Middle.
  EXPECT_TRUE(Middle->ParentColor() && Middle->ParentFont() && Middle->ParentCtl3D() &&
              Middle->ParentShowHint() && Middle->ParentBiDiMode());
}

TEST_F(ControlTest, NotificationsArriveInOrder) {
  auto* C = Child<TProbe>(alNone, Bounds(0, 0, 5, 5));
  // Adding the control to its parent may already have sent notifications, and these are not part
  // of the test.
  C->Log.clear();
  C->SetVisible(false);
  C->SetEnabled(false);
  C->SetText("x");
  C->SetText("x");  // unchanged: nothing
  Parent->Font()->SetHeight(-13);
  Parent->SetColor(clYellow);
  C->SetCtl3D(false);
  // A change on the parent gives two entries, first that the parent changed and then that the
  // control's own value did. Ctl3D is set on the control itself and so gives just one.
  EXPECT_EQ(C->Log, (std::vector<std::string>{
                        "VisibleChanged", "EnabledChanged", "TextChanged", "ParentFontChanged",
                        "FontChanged", "ParentColorChanged", "ColorChanged", "Ctl3DChanged"}));
}

TEST_F(ControlTest, ControlsAtAPointAndZOrder) {
  auto* Low = Child<TProbe>(alNone, Bounds(0, 0, 50, 50));
  auto* High = Child<TProbe>(alNone, Bounds(25, 25, 50, 50));
  // The two overlap from 25 to 50, and (30, 30) lies in both. The control added later is on top
  // and wins.
  EXPECT_EQ(Parent->ControlAtPos({30, 30}, false), High);
  EXPECT_EQ(Parent->ControlAtPos({10, 10}, false), Low);
  EXPECT_EQ(Parent->ControlAtPos({150, 90}, false), nullptr);
  High->SetEnabled(false);
  // With false as the second argument a disabled control is passed over and the one beneath it is
  // found. With true it is found like any other.
  EXPECT_EQ(Parent->ControlAtPos({30, 30}, false), Low);
  EXPECT_EQ(Parent->ControlAtPos({30, 30}, true), High);
  High->SetEnabled(true);
  Low->BringToFront();
  EXPECT_EQ(Parent->ControlAtPos({30, 30}, false), Low);
  // The child list is the stacking order from back to front, so bringing a control to the front
  // makes it the last entry.
  EXPECT_EQ(Parent->Controls(Parent->ControlCount() - 1), Low);
}

TEST_F(ControlTest, DestroyingAChildTakesItOutOfItsParent) {
  auto* C = Child<TProbe>(alClient, Bounds(0, 0, 5, 5));
  EXPECT_EQ(Parent->ControlCount(), 1);
  // Parent owns the child as well, so the delete must also take it off the owner's list, or it
  // would be destroyed a second time with the fixture.
  delete C;
  EXPECT_EQ(Parent->ControlCount(), 0);
  // A parent cannot go inside its own child.
  auto* Inner = new TBoxControl(Parent.get());
  Inner->SetParent(Parent.get());
  // A windowed child leaves the tab order too.
  auto* Gone = new TBoxControl(Parent.get());
  Gone->SetParent(Parent.get());
  delete Gone;
  std::vector<TWinControl*> TabOrder;
  Parent->GetTabOrderList(TabOrder);
  EXPECT_EQ(TabOrder, std::vector<TWinControl*>{Inner});
  // Inner already sits inside Parent, so accepting this would close a loop in the parent chain.
  EXPECT_THROW(Parent->SetParent(Inner), EComponentError);
}

TEST_F(ControlTest, FormFilesNestChildrenInTheirParents) {
  RegisterClasses<TBoxControl, TProbe>();
  // The text is compared word for word with what the writer produces, so its indentation, property
  // order and omitted values all matter. Label1, for example, has no colour line because it
  // follows its parent.
  const std::string Text =
      "object Root: TBoxControl\n"
      "  Left = 0\n"
      "  Top = 0\n"
      "  Width = 200\n"
      "  Height = 100\n"
      "  Color = clNavy\n"
      "  ParentColor = False\n"
      "  object Inner: TBoxControl\n"
      "    Left = 0\n"
      "    Top = 0\n"
      "    Width = 200\n"
      "    Height = 30\n"
      "    Align = alTop\n"
      "    object Label1: TProbe\n"
      "      Left = 3\n"
      "      Top = 4\n"
      "      Width = 50\n"
      "      Height = 12\n"
      "      Caption = 'Hello'\n"
      "      Cursor = crHandPoint\n"
      "    end\n"
      "  end\n"
      "  object Fill: TProbe\n"
      "    Left = 0\n"
      "    Top = 30\n"
      "    Width = 200\n"
      "    Height = 70\n"
      "    Align = alClient\n"
      "    Font.Charset = 1\n"
      "    Font.Color = clWindowText\n"
      "    Font.Height = -20\n"
      "    Font.Name = 'DejaVu Sans'\n"
      "    Font.Style = []\n"
      "    ParentFont = False\n"
      "  end\n"
      "end\n";
  std::unique_ptr<TComponent> Root(ReadComponentText(Text));
  auto* Inner = static_cast<TBoxControl*>(Root->FindComponent("Inner"));
  // Label1 is nested in Inner but is found from Root, so the components of a form file are looked
  // up in the root while the nesting sets their parents.
  auto* Label = static_cast<TProbe*>(Root->FindComponent("Label1"));
  auto* Fill = static_cast<TProbe*>(Root->FindComponent("Fill"));
  // This stops the test if a name was not found, since the lines below use all three pointers.
  ASSERT_TRUE(Inner && Label && Fill);
  EXPECT_EQ(Label->Parent(), Inner);
  EXPECT_EQ(Inner->Parent(), Root.get());
  EXPECT_EQ(Label->Color(), clNavy);  // followed through Inner after loading
  EXPECT_EQ(Label->Cursor(), crHandPoint);
  EXPECT_EQ(Fill->Font()->Height(), -20);
  EXPECT_EQ(WriteComponentText(*Root), Text);
}

// A mirrored alignment swaps left and right but keeps centring; every right-to-left mode reads
// right to left. Other flags pass unchanged.
TEST(DrawTextBiDiModeFlags, FollowTheReadingMode) {
  struct TCase {
    TBiDiMode Mode;
    uint32_t Flags;
    uint32_t Expected;
  };
  // For example, DT_LEFT with DT_VCENTER in bdRightToLeft becomes DT_RIGHT, keeps DT_VCENTER and
  // gains DT_RTLREADING. The last two modes add the reading flag but leave the alignment alone.
  const TCase Cases[] = {
      {bdLeftToRight, DT_LEFT | DT_EXPANDTABS, DT_LEFT | DT_EXPANDTABS},
      {bdLeftToRight, DT_RIGHT, DT_RIGHT},
      {bdRightToLeft, DT_LEFT | DT_VCENTER, DT_RIGHT | DT_VCENTER | DT_RTLREADING},
      {bdRightToLeft, DT_RIGHT, DT_LEFT | DT_RTLREADING},
      {bdRightToLeft, DT_CENTER, DT_CENTER | DT_RTLREADING},
      {bdRightToLeftNoAlign, DT_LEFT, DT_LEFT | DT_RTLREADING},
      {bdRightToLeftReadingOnly, DT_RIGHT, DT_RIGHT | DT_RTLREADING},
  };
  // One control serves all the cases because each sets its mode before asking. It needs neither a
  // parent nor a window, as the result depends on the mode and the flags.
  TBoxControl Control(nullptr);
  for (const TCase& C : Cases) {
    Control.SetBiDiMode(C.Mode);
    EXPECT_EQ(Control.DrawTextBiDiModeFlags(C.Flags), C.Expected)
        << "mode " << int(C.Mode) << ", flags " << C.Flags;
  }
}

}  // namespace
