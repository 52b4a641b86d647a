// The vertical item list's painting as the screen shows it: the raised and sunken frames in
// each state and selection type, the highlight fill under the item, the captions' places and
// colours, images that are missing, repaint requests and setters, painting into a supplied
// context, and the answers of the custom-draw protocol.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/graphics/imagelist.h"
#include "host/graphics/text.h"
#include "host/graphics/theme.h"
#include "host/windows/paint.h"
#include "vxout/vxOutBar.h"

namespace vxtest {

using namespace host;

// The list with the state that the mouse handling keeps, open to the tests.
class TPaintList : public vx::TVXVertListView {
  HOST_CLASS(TPaintList, vx::TVXVertListView)
 public:
  using vx::TVXVertListView::TVXVertListView;
  static void DeclareProperties(TPropertyDecl<TPaintList>&) {}
  using vx::TVXVertListView::HotItem;
  using vx::TVXVertListView::SetHotItem;
  using vx::TVXVertListView::SetItemDragging;
  using vx::TVXVertListView::SetMouseIsDown;
};

HOST_IMPLEMENT_CLASS(TPaintList)

}  // namespace vxtest

namespace {

using namespace host;
using namespace vx;
using hosttest::TFormHarness;
using vxtest::TPaintList;

const TColor kBack = RGB(40, 90, 160);
const TColor kLarge = RGB(0, 200, 0);
const TColor kSmall = RGB(200, 0, 200);

std::unique_ptr<TBitmap> Solid(int Size, TColor Color) {
  auto B = std::make_unique<TBitmap>(Size, Size);
  B->Canvas().Brush().SetColor(Color);
  B->Canvas().FillRect(Rect(0, 0, Size, Size));
  return B;
}

class VertListPaintTest : public ::testing::Test {
 protected:
  VertListPaintTest() {
    InitVxOutBar();
    Large->SetSize(32, 32);
    Large->Add(Solid(32, kLarge).get(), nullptr);
    Small->SetSize(16, 16);
    Small->Add(Solid(16, kSmall).get(), nullptr);
    List = new TPaintList(Form);
    List->SetParent(Form);
    // A sunken client edge of 2 pixels leaves a client area of 100 x 200.
    List->SetBounds(10, 10, 104, 204);
    List->SetColor(kBack);
    List->SetLargeImages(Large);
    List->SetSmallImages(Small);
    for (const char* Caption : {"Inbox", "Sent", "Drafts"})
      Add(Caption, 0);
    // A failure inside a paint pass would only reach the application.
    Application().OnException = [this](TObject*, const std::exception& E) { Failures += E.what(); };
    H.ShowForm(Form);
  }
  void TearDown() override {
    EXPECT_EQ(Failures, "");
    Application().OnException = nullptr;
  }

  TListItem* Add(const std::string& Caption, int Image) {
    TListItem* Item = List->Items()->Add();
    Item->SetCaption(Caption);
    Item->SetImageIndex(Image);
    return Item;
  }
  TListItem* Item(int Index) { return List->Items()->Item(Index); }

  // Spoils the screen of the list, then repaints the whole list and lets the screen show it:
  // a pass that does not complete leaves the spoilt pixels showing.
  void Repaint() {
    H.ProcessMessages();
    Spoil();
    List->Invalidate();
    H.ProcessMessages();
    ASSERT_NE(Screen(99, 199), clFuchsia) << "the pass did not complete";
  }
  void Spoil() {
    HDC Window = GetDC(List->Handle());
    Window->FillRect(List->GetClientRect(), clFuchsia);
    ReleaseDC(List->Handle(), Window);
  }
  TColor Screen(int X, int Y) { return H.Pixel(TFormHarness::At(List, X, Y)); }

  // Checks the frame one pixel outside the half-open R: TopLeft on the left column below the
  // top row and on the top row up to R.Right - 1, BottomRight on the right column and on the
  // bottom row with both its corners.
  void ExpectFrame(const TRect& R, TColor TopLeft, TColor BottomRight, const std::string& What) {
    SCOPED_TRACE(What);
    for (int X = R.Left; X <= R.Right; ++X) {
      ASSERT_EQ(Screen(X, R.Top), X < R.Right ? TopLeft : BottomRight) << "top row, x " << X;
      ASSERT_EQ(Screen(X, R.Bottom), BottomRight) << "bottom row, x " << X;
    }
    for (int Y = R.Top + 1; Y < R.Bottom; ++Y) {
      ASSERT_EQ(Screen(R.Left, Y), TopLeft) << "left column, y " << Y;
      ASSERT_EQ(Screen(R.Right, Y), BottomRight) << "right column, y " << Y;
    }
  }
  // Whether any pixel of R that the list paints itself (not one of its scroll arrows) differs
  // from the background on the screen.
  bool Inked(const TRect& R) {
    for (int Y = R.Top; Y < R.Bottom; ++Y) {
      for (int X = R.Left; X < R.Right; ++X) {
        if (Screen(X, Y) != kBack && !OnAnArrow(X, Y))
          return true;
      }
    }
    return false;
  }
  bool OnAnArrow(int X, int Y) {
    for (int I = 0; I < List->ControlCount(); ++I) {
      TControl* Arrow = List->Controls(I);
      if (Arrow->Visible() && PtInRect(Arrow->BoundsRect(), {X, Y}))
        return true;
    }
    return false;
  }
  // The colours the screen shows in R.
  std::vector<TColor> ColoursIn(const TRect& R) {
    std::vector<TColor> Seen;
    for (int Y = R.Top; Y < R.Bottom; ++Y) {
      for (int X = R.Left; X < R.Right; ++X) {
        TColor C = Screen(X, Y);
        if (std::find(Seen.begin(), Seen.end(), C) == Seen.end())
          Seen.push_back(C);
      }
    }
    return Seen;
  }
  static bool Holds(const std::vector<TColor>& Colours, TColor C) {
    return std::find(Colours.begin(), Colours.end(), C) != Colours.end();
  }

  // The update rectangle waiting, or an empty one.
  TRect Waiting() {
    TRect R;
    if (!GetUpdateRect(List->Handle(), &R, false))
      return TRect{};
    return R;
  }

  TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 400, 400));
  TImageList* Large = new TImageList(Form);
  TImageList* Small = new TImageList(Form);
  TPaintList* List = nullptr;
  std::string Failures;
};

TEST_F(VertListPaintTest, CreationValuesAndTheHostsColours) {
  auto Fresh = std::make_unique<TVXVertListView>(nullptr);
  EXPECT_FALSE(Fresh->HighlightSelection());
  EXPECT_EQ(Fresh->HighlightColor(), clBtnFace);
  EXPECT_EQ(Fresh->HighlightFontColor(), clBlack);
  EXPECT_FALSE(Fresh->SunkSelected());
  // The host's background and text background follow Color from the window's creation on.
  EXPECT_EQ(List->Perform(LVM_GETBKCOLOR, 0, 0), kBack);
  EXPECT_EQ(List->Perform(LVM_GETTEXTBKCOLOR, 0, 0), kBack);
  List->SetColor(clBtnFace);
  EXPECT_EQ(List->Perform(LVM_GETBKCOLOR, 0, 0), ColorToRGB(clBtnFace));
  EXPECT_EQ(List->Perform(LVM_GETTEXTBKCOLOR, 0, 0), ColorToRGB(clBtnFace));
  List->SetColor(kBack);
}

// The host holds the colours as RGB values: a system Color is given again in the new scheme,
// so the list and its captions' background do not keep the old one.
TEST_F(VertListPaintTest, ASystemColourBackgroundFollowsASchemeChange) {
  List->SetColor(clBtnFace);
  H.ProcessMessages();
  EXPECT_EQ(Screen(99, 199), RGB(192, 192, 192));
  SetColorScheme(TColorScheme::Modern);
  H.ProcessMessages();
  EXPECT_EQ(List->Perform(LVM_GETBKCOLOR, 0, 0), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(List->Perform(LVM_GETTEXTBKCOLOR, 0, 0), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(Screen(99, 199), GetSysColor(COLOR_BTNFACE));
  SetColorScheme(TColorScheme::Classic);
  List->SetColor(kBack);
}

// Standard frames of large icons hug the image: for a 32 x 32 image in the item at the top, the
// frame rectangle is (33, 6, 67, 40): the image (34, 7) .. (65, 38) leaves one pixel of the
// inside free at its right and bottom.
TEST_F(VertListPaintTest, TheStandardFrameHugsTheImage) {
  List->SetHotItem(Item(0));
  Repaint();
  ASSERT_EQ(List->GrowItemRect(Item(0)), Rect(33, 6, 67, 40));
  ExpectFrame(Rect(33, 6, 67, 40), clSilver, clBlack, "raised");
  EXPECT_EQ(Screen(34, 7), kLarge);
  EXPECT_EQ(Screen(65, 38), kLarge);
  EXPECT_EQ(Screen(66, 39), kBack);
  EXPECT_EQ(Screen(32, 6), kBack);
  EXPECT_EQ(Screen(68, 41), kBack);
  // Without a hot item no frame is drawn.
  List->SetHotItem(nullptr);
  Repaint();
  EXPECT_FALSE(Inked(Rect(33, 6, 68, 7)));
  EXPECT_FALSE(Inked(Rect(33, 40, 68, 41)));
}

TEST_F(VertListPaintTest, FramesInEachStateAndSelectionType) {
  struct TCase {
    const char* What;
    TViewStyle Style;
    TSelectionType Type;
    bool Highlight, MouseDown, Dragging;
    TColor TopLeft, BottomRight;
  };
  const TCase Cases[] = {
      {"large, raised", vsIcon, stStandard, false, false, false, clSilver, clBlack},
      {"large, pressed", vsIcon, stStandard, false, true, false, clBlack, clSilver},
      {"large, pressed while dragging", vsIcon, stStandard, false, true, true, clSilver, clBlack},
      {"large, raised, highlighted", vsIcon, stStandard, true, false, false, clWhite, clBlack},
      {"large, pressed, highlighted", vsIcon, stStandard, true, true, false, clBlack, clWhite},
      {"large expanded, raised", vsIcon, stExpanded, false, false, false, clSilver, clBlack},
      {"large expanded, pressed", vsIcon, stExpanded, false, true, false, clBlack, clSilver},
      {"large expanded, highlighted", vsIcon, stExpanded, true, false, false, clWhite, clBlack},
      {"small, raised", vsSmallIcon, stStandard, false, false, false, clSilver, clBlack},
      {"small, pressed", vsSmallIcon, stStandard, false, true, false, clBlack, clSilver},
      {"small expanded, pressed, highlighted", vsSmallIcon, stExpanded, true, true, false, clBlack,
       clWhite},
      {"small expanded, raised", vsSmallIcon, stExpanded, false, false, false, clSilver, clBlack},
  };
  for (const TCase& C : Cases) {
    List->SetViewStyle(C.Style);
    List->SetSelectionType(C.Type);
    List->SetHighlightSelection(C.Highlight);
    List->SetHighlightColor(clYellow);
    List->SetMouseIsDown(C.MouseDown);
    List->SetItemDragging(C.Dragging);
    List->SetHotItem(Item(1));
    Repaint();
    const TRect R = List->GrowItemRect(Item(1));
    ExpectFrame(R, C.TopLeft, C.BottomRight, C.What);
    // The frame is the hot item's alone.
    const TRect Other = List->GrowItemRect(Item(2));
    EXPECT_NE(Screen(Other.Left, Other.Top), C.TopLeft) << C.What;
    EXPECT_NE(Screen(Other.Right, Other.Bottom), C.BottomRight) << C.What;
  }
}

// The fill covers the inside of the frame; the image and the caption stand on it, and the
// caption takes HighlightFontColor in expanded selection only.
TEST_F(VertListPaintTest, HighlightFillWithTheItemOverIt) {
  List->Font()->SetColor(clBlack);
  List->SetHighlightSelection(true);
  List->SetHighlightColor(clYellow);
  List->SetHighlightFontColor(clRed);
  List->SetHotItem(Item(1));
  struct TCase {
    TSelectionType Type;
    TColor Caption;
  };
  for (const TCase& C : {TCase{stExpanded, clRed}, TCase{stStandard, clBlack}}) {
    SCOPED_TRACE(C.Type == stExpanded ? "expanded" : "standard");
    List->SetSelectionType(C.Type);
    Repaint();
    const TRect R = List->GrowItemRect(Item(1));
    const TRect Icon = Item(1)->DisplayRect(drIcon);
    const TRect Label = Item(1)->DisplayRect(drLabel);
    EXPECT_EQ(Screen((Icon.Left + Icon.Right) / 2, (Icon.Top + Icon.Bottom) / 2), kLarge);
    std::vector<TColor> Caption = ColoursIn(Label);
    EXPECT_TRUE(Holds(Caption, C.Caption));
    EXPECT_FALSE(Holds(Caption, C.Caption == clRed ? clBlack : clRed));
    if (C.Type == stExpanded) {
      // Inside the band, beside the image and the caption: the fill.
      EXPECT_EQ(Screen(R.Left + 1, R.Top + 1), clYellow);
      EXPECT_EQ(Screen(R.Right - 1, R.Bottom - 1), clYellow);
      EXPECT_EQ(Screen(R.Left + 2, (Icon.Top + Icon.Bottom) / 2), clYellow);
      EXPECT_TRUE(Holds(Caption, clYellow));
    } else {
      // The caption lies outside the standard frame: no fill behind it.
      EXPECT_TRUE(Holds(Caption, kBack));
      EXPECT_FALSE(Holds(Caption, clYellow));
    }
  }
}

// The highlighted hot item is drawn once, over its fill: its caption outside the standard frame
// shows the same pixels as when the item is drawn once, not hot.
TEST_F(VertListPaintTest, TheHighlightedHotItemIsNotDrawnBeforeItsFill) {
  List->SetHighlightSelection(true);
  const TRect Label = Item(1)->DisplayRect(drLabel);
  Repaint();
  std::vector<TColor> Once;
  for (int Y = Label.Top; Y < Label.Bottom; ++Y) {
    for (int X = Label.Left; X < Label.Right; ++X)
      Once.push_back(Screen(X, Y));
  }
  List->SetHotItem(Item(1));
  Repaint();
  int I = 0;
  for (int Y = Label.Top; Y < Label.Bottom; ++Y) {
    for (int X = Label.Left; X < Label.Right; ++X)
      ASSERT_EQ(Screen(X, Y), Once[I++]) << X << ", " << Y;
  }
}

TEST_F(VertListPaintTest, SunkSelectedKeepsTheSelectedItemSunken) {
  List->SetSunkSelected(true);
  Item(0)->SetSelected(true);
  const TRect Selected = List->GrowItemRect(Item(0));
  struct TCase {
    const char* What;
    int Hot;
  };
  for (const TCase& C :
       {TCase{"mouse elsewhere", -1}, TCase{"hovering it", 0}, TCase{"hovering another", 2}}) {
    List->SetHotItem(C.Hot < 0 ? nullptr : Item(C.Hot));
    Repaint();
    ExpectFrame(Selected, clBlack, clSilver, C.What);
    if (C.Hot == 2)
      ExpectFrame(List->GrowItemRect(Item(2)), clSilver, clBlack, "the hot one");
  }
  // With HighlightSelection the sunken selected frame is filled and drawn white.
  List->SetHotItem(nullptr);
  List->SetSelectionType(stExpanded);
  List->SetHighlightSelection(true);
  List->SetHighlightColor(clYellow);
  Repaint();
  const TRect Band = List->GrowItemRect(Item(0));
  ExpectFrame(Band, clBlack, clWhite, "highlighted");
  EXPECT_EQ(Screen(Band.Left + 1, Band.Top + 1), clYellow);
  // Its caption takes HighlightFontColor, as a hot one does.
  List->SetHighlightFontColor(clRed);
  Repaint();
  EXPECT_TRUE(Holds(ColoursIn(Item(0)->DisplayRect(drLabel)), clRed));
  EXPECT_FALSE(Holds(ColoursIn(Item(1)->DisplayRect(drLabel)), clRed));
  // A raised frame drawn at once on the sunken selection is not drawn at all.
  List->SetHighlightSelection(false);
  List->SetSelectionType(stStandard);
  Repaint();
  List->SelectItemImmediatly(Item(0), false);
  H.ProcessMessages();
  ExpectFrame(Selected, clBlack, clSilver, "raised at once");
  List->SelectItemImmediatly(Item(1), false);
  H.ProcessMessages();
  ExpectFrame(List->GrowItemRect(Item(1)), clSilver, clBlack, "raised at once, not selected");
  List->SetSelectionType(stExpanded);
  // Without SunkSelected the selection shows no frame.
  List->SetSunkSelected(false);
  Repaint();
  EXPECT_EQ(Screen(Band.Left, Band.Top + 1), kBack);
  EXPECT_EQ(Screen(Band.Left + 1, Band.Top + 1), kBack);
}

// Captions stand inside the side margins whatever their length: large ones from x 10, small
// ones 3 px right of the host's label; nothing at or beyond x ClientWidth - 10.
TEST_F(VertListPaintTest, CaptionsStayInsideTheMargins) {
  List->Items()->Clear();
  const std::string Long(400, 'W');
  const std::string Words = "one two three four five six seven eight nine ten eleven twelve";
  for (const std::string& Caption :
       {Long, Words, std::string("tab\there\r\nand\x01\x7f"), std::string(), std::string("&Inbox")})
    Add(Caption, -1);
  for (TViewStyle Style : {vsIcon, vsSmallIcon}) {
    SCOPED_TRACE(Style == vsIcon ? "large" : "small");
    List->SetViewStyle(Style);
    List->SetWrapLineCount(3);
    Repaint();
    EXPECT_FALSE(Inked(Rect(90, 0, 100, 200)));
    if (Style == vsIcon) {
      EXPECT_FALSE(Inked(Rect(0, 0, 10, 200)));
    }
    EXPECT_TRUE(Inked(Item(0)->DisplayRect(drLabel)));
    EXPECT_TRUE(Inked(Item(1)->DisplayRect(drLabel)));
  }
}

// The small-icon caption is drawn 3 px right of the host's label, on one line at the top.
TEST_F(VertListPaintTest, SmallIconCaptionsMoveThreePixelsRight) {
  List->SetViewStyle(vsSmallIcon);
  Repaint();
  const TRect Label = Item(0)->DisplayRect(drLabel);
  // The same caption drawn at the shifted place by itself.
  TSurface Expected(100, 200, ColorToPixel(kBack));
  TDeviceContext DC(&Expected);
  DC.SetFont(List->Font()->Desc());
  DC.SetTextColor(List->Font()->Color());
  DC.SetBkMode(TRANSPARENT);
  TRect Shifted = Rect(Label.Left + 3, Label.Top, Label.Right + 3, Label.Bottom);
  DrawText(&DC, Item(0)->Caption(), Shifted, DT_NOPREFIX | DT_END_ELLIPSIS);
  for (int Y = Label.Top; Y < Label.Bottom; ++Y) {
    for (int X = Label.Left; X < Label.Right + 3; ++X)
      ASSERT_EQ(Screen(X, Y), PixelToColor(Expected.Pixel(X, Y))) << X << ", " << Y;
  }
}

// An item without a usable image draws its caption only.
TEST_F(VertListPaintTest, MissingImagesDrawTheCaptionOnly) {
  struct TCase {
    const char* What;
    TViewStyle Style;
    int Image;
    bool WithList;
    TColor Centre;
  };
  const TCase Cases[] = {
      {"large, image 0", vsIcon, 0, true, kLarge},
      {"large, index -1", vsIcon, -1, true, kBack},
      {"large, no image list", vsIcon, 0, false, kBack},
      {"large, index beyond the list", vsIcon, 5, true, kBack},
      {"small, image 0", vsSmallIcon, 0, true, kSmall},
      {"small, index -1", vsSmallIcon, -1, true, kBack},
      {"small, no image list", vsSmallIcon, 0, false, kBack},
      {"small, index beyond the list", vsSmallIcon, 1, true, kBack},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    List->SetViewStyle(C.Style);
    List->SetLargeImages(C.WithList ? Large : nullptr);
    List->SetSmallImages(C.WithList ? Small : nullptr);
    Item(0)->SetImageIndex(C.Image);
    Repaint();
    const TRect Icon = Item(0)->DisplayRect(drIcon);
    EXPECT_EQ(Screen((Icon.Left + Icon.Right) / 2, (Icon.Top + Icon.Bottom) / 2), C.Centre);
    if (C.Centre == kBack) {
      EXPECT_FALSE(Inked(Icon));
    }
    EXPECT_TRUE(Inked(Item(0)->DisplayRect(drLabel)));
  }
}

// A request for one frame area repaints the whole visible client area, background included.
TEST_F(VertListPaintTest, ARepaintRequestRepaintsTheWholeList) {
  List->SetHotItem(Item(0));
  Repaint();
  std::vector<TColor> Before;
  for (int Y = 0; Y < 200; ++Y) {
    for (int X = 0; X < 100; ++X)
      Before.push_back(Screen(X, Y));
  }
  Spoil();
  List->SelectItem(Item(0));
  H.ProcessMessages();
  int I = 0;
  for (int Y = 0; Y < 200; ++Y) {
    for (int X = 0; X < 100; ++X)
      ASSERT_EQ(Screen(X, Y), Before[I++]) << X << ", " << Y;
  }
}

// What each request and setter asks to repaint: the frame areas of the hot item and, while
// SunkSelected keeps it, the selected one; nothing for no item and for unchanged values.
TEST_F(VertListPaintTest, RequestsAndSettersRepaintTheFrameAreas) {
  using TChange = std::function<void(TPaintList&)>;
  struct TCase {
    const char* What;
    bool Sunk;
    TChange Change;
    std::vector<int> Frames;  // items whose frame areas wait to be painted
  };
  // Item 1 is hot, item 2 selected.
  const TCase Cases[] = {
      {"SelectItem", false, [this](TPaintList& L) { L.SelectItem(Item(0)); }, {0}},
      {"SelectItem of nothing", false, [](TPaintList& L) { L.SelectItem(nullptr); }, {}},
      {"DeselectItem", false, [this](TPaintList& L) { L.DeselectItem(Item(2)); }, {2}},
      {"DeselectItem of the sunken selection",
       true,
       [this](TPaintList& L) { L.DeselectItem(Item(2)); },
       {}},
      {"DeselectItem of the sunken selection, forced",
       true,
       [this](TPaintList& L) { L.DeselectItem(Item(2), true); },
       {2}},
      {"SelectItems", false, [](TPaintList& L) { L.SelectItems(); }, {1}},
      {"SelectItems, sunken", true, [](TPaintList& L) { L.SelectItems(); }, {1, 2}},
      {"DeselectItems, sunken", true, [](TPaintList& L) { L.DeselectItems(); }, {1, 2}},
      {"UpdateSelected", false, [](TPaintList& L) { L.UpdateSelected(); }, {1}},
      {"HighlightColor", true, [](TPaintList& L) { L.SetHighlightColor(clYellow); }, {1, 2}},
      {"HighlightColor unchanged", true, [](TPaintList& L) { L.SetHighlightColor(clBtnFace); }, {}},
      {"HighlightFontColor", false, [](TPaintList& L) { L.SetHighlightFontColor(clRed); }, {1}},
      {"HighlightFontColor unchanged",
       false,
       [](TPaintList& L) { L.SetHighlightFontColor(clBlack); },
       {}},
      {"HighlightSelection, sunken",
       true,
       [](TPaintList& L) { L.SetHighlightSelection(true); },
       {2}},
      {"HighlightSelection", false, [](TPaintList& L) { L.SetHighlightSelection(true); }, {}},
      {"SunkSelected on", false, [](TPaintList& L) { L.SetSunkSelected(true); }, {2}},
      {"SunkSelected off", true, [](TPaintList& L) { L.SetSunkSelected(false); }, {2}},
      {"SunkSelected unchanged", true, [](TPaintList& L) { L.SetSunkSelected(true); }, {}},
  };
  // The cursor rests on item 1, so that HighlightSelection, which looks under the cursor again,
  // finds the same hot item.
  const TRect Icon = Item(1)->DisplayRect(drIcon);
  H.MoveTo(TFormHarness::At(List, (Icon.Left + Icon.Right) / 2, (Icon.Top + Icon.Bottom) / 2));
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    List->SetHighlightSelection(false);
    List->SetHighlightColor(clBtnFace);
    List->SetHighlightFontColor(clBlack);
    List->SetSunkSelected(C.Sunk);
    List->SetHotItem(Item(1));
    Item(2)->SetSelected(true);
    H.ProcessMessages();
    ASSERT_TRUE(IsRectEmpty(Waiting()));
    C.Change(*List);
    TRect Expected;
    for (int Index : C.Frames) {
      const TRect R = List->GrowItemRect(Item(Index));
      Expected = IsRectEmpty(Expected) ? R : UnionRect(Expected, R);
    }
    EXPECT_EQ(Waiting(), Expected);
  }
}

// A change of the selection type repaints the frame areas of both types.
TEST_F(VertListPaintTest, SelectionTypeRepaintsTheOldAndTheNewFrame) {
  List->SetHotItem(Item(1));
  H.ProcessMessages();
  const TRect Standard = List->GrowItemRect(Item(1));
  List->SetSelectionType(stExpanded);
  const TRect Expanded = List->GrowItemRect(Item(1));
  EXPECT_EQ(Waiting(), IntersectRect(UnionRect(Standard, Expanded), List->GetClientRect()));
  H.ProcessMessages();
  List->SetSelectionType(stExpanded);
  EXPECT_TRUE(IsRectEmpty(Waiting()));
  ExpectFrame(Expanded, clSilver, clBlack, "the new frame");
  EXPECT_EQ(Screen(Standard.Left, Standard.Top), kBack);
}

// A paint message with a context draws background, items and frames straight into it, and the
// erase message draws nothing at all.
TEST_F(VertListPaintTest, PaintingIntoASuppliedContext) {
  List->SetHotItem(Item(0));
  Repaint();
  TSurface S(100, 200, ColorToPixel(clFuchsia));
  TDeviceContext DC(&S);
  EXPECT_EQ(List->Perform(WM_ERASEBKGND, reinterpret_cast<intptr_t>(&DC)), 0);
  EXPECT_EQ(S.Pixel(50, 100), ColorToPixel(clFuchsia));
  List->Perform(WM_PAINT, reinterpret_cast<intptr_t>(&DC));
  EXPECT_FALSE(List->Canvas()->HandleAllocated());
  for (int Y = 0; Y < 200; ++Y) {
    for (int X = 0; X < 100; ++X)
      ASSERT_EQ(PixelToColor(S.Pixel(X, Y)), Screen(X, Y)) << X << ", " << Y;
  }
  EXPECT_EQ(PixelToColor(S.Pixel(33, 6)), clSilver);
  EXPECT_EQ(PixelToColor(S.Pixel(50, 20)), kLarge);
  EXPECT_EQ(PixelToColor(S.Pixel(50, 190)), kBack);
}

TEST_F(VertListPaintTest, CustomDrawAnswersPerStage) {
  struct TCase {
    const char* What;
    uint32_t Stage;
    bool HotHighlighted;
    intptr_t Answer;
  };
  const TCase Cases[] = {
      {"pre-paint", CDDS_PREPAINT, false, CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT},
      {"item pre-paint", CDDS_ITEMPREPAINT, false, CDRF_SKIPDEFAULT},
      {"item pre-paint of the highlighted hot item", CDDS_ITEMPREPAINT, true, CDRF_SKIPDEFAULT},
      {"post-paint", CDDS_POSTPAINT, false, CDRF_DODEFAULT},
      {"item post-paint", CDDS_ITEMPOSTPAINT, false, CDRF_DODEFAULT},
  };
  EXPECT_EQ(CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT, 0x30u);
  for (const TCase& C : Cases) {
    List->SetHighlightSelection(C.HotHighlighted);
    List->SetHotItem(C.HotHighlighted ? Item(0) : nullptr);
    NMLVCUSTOMDRAW Draw;
    Draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    Draw.nmcd.dwDrawStage = C.Stage;
    Draw.nmcd.dwItemSpec = 0;
    Draw.nmcd.lItemlParam = reinterpret_cast<intptr_t>(Item(0));
    EXPECT_EQ(List->Perform(CN_NOTIFY, 0, reinterpret_cast<intptr_t>(&Draw.nmcd.hdr)), C.Answer)
        << C.What;
  }
  // Other notifications reach the host, which raises its events.
  bool Asked = false;
  List->OnChanging = [&](TObject*, TListItem*, TItemChange, bool&) { Asked = true; };
  Item(1)->SetSelected(true);
  EXPECT_TRUE(Asked);
}

// A hot item that is deleted leaves no frame to draw.
TEST_F(VertListPaintTest, DeletingTheHotItemClearsIt) {
  List->SetHotItem(Item(1));
  Item(1)->Delete();
  EXPECT_EQ(List->HotItem(), nullptr);
  Repaint();
  EXPECT_EQ(List->Items()->Count(), 2);
}

}  // namespace
