// Edits on the headless screen: typing, the caret and selection keys, the mouse, the clipboard,
// MaxLength, ReadOnly, KeyPress changing keys, the border and the multi-line mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/core/filer.h"
#include "host/graphics/fonts.h"
#include "host/graphics/graphic.h"
#include "host/graphics/theme.h"
#include "host/stdctrls/clipboard.h"
#include "host/stdctrls/stdctrls.h"

namespace {

using namespace host;
using hosttest::TFormHarness;

class EditTest : public ::testing::Test {
 protected:
  EditTest() {
    Edit = new TEdit(Form);
    Edit->SetBounds(10, 10, 200, 24);
    Edit->SetParent(Form);
    Edit->OnChange = [this](TObject*) { Changes.push_back(Edit->GetText()); };
    H.ShowForm(Form);
    H.Click(TFormHarness::At(Edit, 5, 5));
  }
  void Ctrl(int Key) {
    H.KeyDown(VK_CONTROL);
    H.Key(Key);
    H.KeyUp(VK_CONTROL);
  }
  void ShiftKey(int Key, int Times = 1) {
    H.KeyDown(VK_SHIFT);
    for (int I = 0; I < Times; ++I)
      H.Key(Key);
    H.KeyUp(VK_SHIFT);
  }
  // The edit's client area as presented on the screen, row by row.
  std::vector<TColor> Shown() {
    std::vector<TColor> Pixels;
    for (int Y = 0; Y < Edit->ClientHeight(); ++Y)
      for (int X = 0; X < Edit->ClientWidth(); ++X)
        Pixels.push_back(H.Pixel(TFormHarness::At(Edit, X, Y)));
    return Pixels;
  }
  // What a focused single-line edit shows for Text scrolled ScrollX pixels to the left with the
  // caret at CaretX (client coordinates): the whole line drawn in one piece.
  std::vector<TColor> Expected(const std::string& Text, int ScrollX, int CaretX) {
    const int W = Edit->ClientWidth(), H = Edit->ClientHeight();
    const int LineHeight = GetFontFace(Edit->Font()->Desc())->Metrics().tmHeight;
    const int Y = (H - LineHeight) / 2;
    TBitmap Picture(W, H);
    TCanvas& C = Picture.Canvas();
    C.Brush().SetColor(clWindow);
    C.FillRect(Rect(0, 0, W, H));
    C.Brush().SetStyle(bsClear);
    C.Font().Assign(Edit->Font());
    C.TextOut(1 - ScrollX, Y, Text);
    C.Brush().SetColor(Edit->Font()->Color());
    C.FillRect(Rect(CaretX, Y, CaretX + 1, Y + LineHeight));
    std::vector<TColor> Pixels;
    for (int Row = 0; Row < H; ++Row)
      for (int X = 0; X < W; ++X)
        Pixels.push_back(PixelToColor(Picture.Surface().Row(Row)[X]));
    return Pixels;
  }
  int TextWidth(const std::string& Text) {
    return GetFontFace(Edit->Font()->Desc())->TextWidth(Text);
  }
  TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 400, 300));
  TEdit* Edit;
  std::vector<std::string> Changes;
};

TEST_F(EditTest, ClickFocusesAndTypingInsertsAtTheCaret) {
  EXPECT_TRUE(Edit->Focused());
  H.Type("hello");
  EXPECT_EQ(Edit->GetText(), "hello");
  EXPECT_EQ(Edit->CaretPos(), 5);
  H.Key(VK_LEFT);
  H.Key(VK_LEFT);
  H.Type("XY");
  EXPECT_EQ(Edit->GetText(), "helXYlo");
  EXPECT_EQ(Edit->CaretPos(), 5);
  // One change per typed character, each seeing the text as it then was.
  ASSERT_EQ(Changes.size(), 7u);
  EXPECT_EQ(Changes[0], "h");
  EXPECT_EQ(Changes.back(), "helXYlo");
}

TEST_F(EditTest, NonAsciiCharactersAreOneCaretStepEach) {
  H.Type("añ€😀b");
  EXPECT_EQ(Edit->GetText(), "añ€😀b");
  H.Key(VK_LEFT);
  H.Key(VK_BACK);  // removes the whole four-byte emoji
  EXPECT_EQ(Edit->GetText(), "añ€b");
  EXPECT_EQ(Edit->CaretPos(), 3);
}

TEST_F(EditTest, CursorKeysAndShiftSelection) {
  H.Type("abcdef");
  struct Case {
    const char* Name;
    std::vector<int> Keys;
    bool Shift;
    int Caret;
    int SelStart;
    int SelLength;
  };
  const Case Cases[] = {
      {"Home", {VK_HOME}, false, 0, 0, 0},
      {"End", {VK_END}, false, 6, 6, 0},
      {"Left twice", {VK_LEFT, VK_LEFT}, false, 4, 4, 0},
      {"Shift Left twice", {VK_LEFT, VK_LEFT}, true, 4, 4, 2},
      {"Shift Home", {VK_HOME}, true, 0, 0, 6},
      {"Right at the end stays", {VK_RIGHT}, false, 6, 6, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Edit->SetSelStart(6);
    if (C.Shift)
      H.KeyDown(VK_SHIFT);
    for (int K : C.Keys)
      H.Key(K);
    if (C.Shift)
      H.KeyUp(VK_SHIFT);
    EXPECT_EQ(Edit->CaretPos(), C.Caret);
    EXPECT_EQ(Edit->SelStart(), C.SelStart);
    EXPECT_EQ(Edit->SelLength(), C.SelLength);
  }
}

TEST_F(EditTest, LeftAndRightCollapseASelectionToItsEnds) {
  H.Type("abcdef");
  Edit->SetSelStart(2);
  Edit->SetSelLength(3);
  H.Key(VK_RIGHT);
  EXPECT_EQ(Edit->CaretPos(), 5);
  EXPECT_EQ(Edit->SelLength(), 0);
  Edit->SetSelStart(2);
  Edit->SetSelLength(3);
  H.Key(VK_LEFT);
  EXPECT_EQ(Edit->CaretPos(), 2);
  EXPECT_EQ(Edit->SelLength(), 0);
}

TEST_F(EditTest, BackspaceAndDeleteRemoveACharacterOrTheSelection) {
  H.Type("abcdef");
  H.Key(VK_HOME);
  H.Key(VK_DELETE);
  EXPECT_EQ(Edit->GetText(), "bcdef");
  H.Key(VK_BACK);  // nothing before the caret
  EXPECT_EQ(Edit->GetText(), "bcdef");
  H.Key(VK_END);
  H.Key(VK_DELETE);  // nothing after it
  H.Key(VK_BACK);
  EXPECT_EQ(Edit->GetText(), "bcde");
  ShiftKey(VK_LEFT, 2);
  H.Key(VK_DELETE);
  EXPECT_EQ(Edit->GetText(), "bc");
  ShiftKey(VK_HOME);
  H.Type("Z");  // typing replaces the selection
  EXPECT_EQ(Edit->GetText(), "Z");
}

TEST_F(EditTest, ClipboardKeys) {
  H.Type("one two");
  ShiftKey(VK_LEFT, 3);
  Ctrl('C');
  EXPECT_EQ(ClipboardText(), "two");
  EXPECT_EQ(Edit->GetText(), "one two");
  Ctrl('X');
  EXPECT_EQ(Edit->GetText(), "one ");
  H.Key(VK_HOME);
  Ctrl('V');
  EXPECT_EQ(Edit->GetText(), "twoone ");
  EXPECT_EQ(Edit->CaretPos(), 3);
  Ctrl('A');
  EXPECT_EQ(Edit->SelStart(), 0);
  EXPECT_EQ(Edit->SelLength(), 7);
  SetClipboardText("first line\nsecond");
  Ctrl('V');  // a single line takes only the first line
  EXPECT_EQ(Edit->GetText(), "first line");
}

TEST_F(EditTest, MaxLengthStopsTypingAndCutsPastes) {
  Edit->SetMaxLength(4);
  H.Type("abcdef");
  EXPECT_EQ(Edit->GetText(), "abcd");
  Edit->SetSelStart(1);
  Edit->SetSelLength(2);
  SetClipboardText("XYZW");
  Ctrl('V');  // two characters free up, so two of the four go in
  EXPECT_EQ(Edit->GetText(), "aXYd");
  EXPECT_THROW(Edit->SetMaxLength(-1), host::Exception);
}

TEST_F(EditTest, ReadOnlyMovesAndCopiesButNeverChanges) {
  H.Type("fixed");
  Edit->SetReadOnly(true);
  Changes.clear();
  H.Type("x");
  H.Key(VK_BACK);
  ShiftKey(VK_LEFT, 2);
  Ctrl('X');
  Ctrl('V');
  EXPECT_EQ(Edit->GetText(), "fixed");
  EXPECT_TRUE(Changes.empty());
  EXPECT_EQ(Edit->SelLength(), 2);
  Ctrl('C');
  EXPECT_EQ(ClipboardText(), "ed");
}

TEST_F(EditTest, KeyPressMayChangeOrSwallowAKey) {
  Edit->OnKeyPress = [](TObject*, char& Key) {
    if (Key == 'a')
      Key = 'A';
    if (Key == '!')
      Key = 0;
  };
  H.Type("a!b");
  EXPECT_EQ(Edit->GetText(), "Ab");
  // Enter and Escape are no text in a single line.
  H.Key(VK_RETURN);
  H.Key(VK_ESCAPE);
  EXPECT_EQ(Edit->GetText(), "Ab");
}

TEST_F(EditTest, OnKeyDownClearingTheKeyStopsItsEditing) {
  H.Type("abc");
  Edit->OnKeyDown = [](TObject*, uint16_t& Key, TShiftState) {
    if (Key == VK_HOME)
      Key = 0;
  };
  H.Key(VK_HOME);
  EXPECT_EQ(Edit->CaretPos(), 3);
}

TEST_F(EditTest, SettingTextFromCodePutsTheCaretAtTheStartAndFiresOnChange) {
  H.Type("abc");
  Changes.clear();
  Edit->SetText("new text");
  EXPECT_EQ(Edit->CaretPos(), 0);
  EXPECT_EQ(Edit->SelLength(), 0);
  ASSERT_EQ(Changes.size(), 1u);
  EXPECT_EQ(Changes[0], "new text");
}

TEST_F(EditTest, MouseSelectsByDraggingAndShiftClick) {
  Edit->SetText("abcdefghij");
  H.ProcessMessages();
  // The text starts one pixel inside the client area; a click goes to the nearest boundary.
  auto Face = GetFontFace(Edit->Font()->Desc());
  auto XOf = [&](int Pos) { return 1 + Face->TextWidth(Edit->GetText().substr(0, Pos)); };
  const int X2 = XOf(2);
  const int X6 = XOf(6);
  ASSERT_GT(X2, 0);
  ASSERT_GT(X6, X2);
  H.Drag(TFormHarness::At(Edit, X2, 5), TFormHarness::At(Edit, X6, 5));
  EXPECT_EQ(Edit->SelStart(), 2);
  EXPECT_EQ(Edit->SelLength(), 4);
  EXPECT_EQ(Edit->CaretPos(), 6);
  EXPECT_EQ(Edit->SelText(), "cdef");
  H.Click(TFormHarness::At(Edit, X2, 5));
  EXPECT_EQ(Edit->SelLength(), 0);
  H.KeyDown(VK_SHIFT);
  H.Click(TFormHarness::At(Edit, X6, 5));
  H.KeyUp(VK_SHIFT);
  EXPECT_EQ(Edit->SelText(), "cdef");
}

TEST_F(EditTest, SelectionIsDrawnInTheHighlightColour) {
  Edit->SetText("WWWW");
  Edit->SelectAll();
  H.ProcessMessages();
  int Highlighted = 0;
  for (int X = 0; X < 40; ++X)
    Highlighted +=
        H.Pixel(TFormHarness::At(Edit, X, Edit->ClientHeight() / 2)) == ColorToRGB(clHighlight);
  EXPECT_GT(Highlighted, 10);
  Edit->SetSelLength(0);
  H.ProcessMessages();
  for (int X = 0; X < 40; ++X)
    EXPECT_NE(H.Pixel(TFormHarness::At(Edit, X, Edit->ClientHeight() / 2)),
              ColorToRGB(clHighlight));
}

TEST_F(EditTest, BorderStyleSingleDrawsAOnePixelFrame) {
  // bsSingle: the window's frame takes one pixel on each side.
  EXPECT_EQ(Edit->ClientWidth(), 198);
  EXPECT_EQ(Edit->ClientHeight(), 22);
  TPoint Corner = Form->ClientToScreen({Edit->Left(), Edit->Top()});
  EXPECT_NE(H.Pixel(Corner), ColorToRGB(clWindow));
  EXPECT_EQ(H.Pixel(Corner.X + 1, Corner.Y + 1), ColorToRGB(clWindow));
  Edit->SetBorderStyle(bsNone);
  H.ProcessMessages();
  EXPECT_EQ(Edit->ClientWidth(), 200);
  EXPECT_EQ(H.Pixel(Corner), ColorToRGB(clWindow));
}

TEST_F(EditTest, EditMessages) {
  Edit->SetText("0123456789");
  Edit->Perform(EM_SETSEL, 2, 5);
  EXPECT_EQ(Edit->SelText(), "234");
  EXPECT_EQ(Edit->Perform(EM_GETSEL), 2 | (5 << 16));
  Edit->Perform(EM_SETSEL, 0, -1);
  EXPECT_EQ(Edit->SelLength(), 10);
  Edit->Perform(EM_SETSEL, 4, 99);  // clamped to the text
  EXPECT_EQ(Edit->SelText(), "456789");
  Edit->Perform(EM_SETSEL, -1, 0);  // deselects, caret stays
  EXPECT_EQ(Edit->SelLength(), 0);
  EXPECT_EQ(Edit->CaretPos(), 10);
  EXPECT_EQ(Edit->Perform(EM_GETLINECOUNT), 1);
}

TEST_F(EditTest, WindowTextFillsOnlyTheBufferItIsGiven) {
  Edit->SetText("hello");
  struct TCase {
    intptr_t Size;
    bool HasBuffer;
    intptr_t Copied;
    const char* Buffer;  // what the buffer holds afterwards
  };
  const TCase Cases[] = {
      {100, true, 5, "hello"},   {6, true, 5, "hello"},      {4, true, 3, "hel"}, {1, true, 0, ""},
      {0, true, 0, "untouched"}, {-5, true, 0, "untouched"}, {10, false, 0, ""},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Size);
    char Buffer[16] = "untouched";
    intptr_t Copied =
        Edit->Perform(WM_GETTEXT, C.Size, C.HasBuffer ? reinterpret_cast<intptr_t>(Buffer) : 0);
    EXPECT_EQ(Copied, C.Copied);
    if (C.HasBuffer) {
      EXPECT_STREQ(Buffer, C.Buffer);
    }
  }
}

TEST_F(EditTest, MultiLineWrapsAtWordsAndTakesEnter) {
  Edit->SetMultiLine(true);
  Edit->SetBounds(10, 10, 80, 100);
  H.ProcessMessages();
  H.Type("aa bb");
  EXPECT_EQ(Edit->Perform(EM_GETLINECOUNT), 1);
  H.Key(VK_RETURN);
  H.Type("cc");
  EXPECT_EQ(Edit->GetText(), "aa bb\ncc");
  EXPECT_EQ(Edit->Perform(EM_GETLINECOUNT), 2);
  // Words that do not fit go to the next line; a word longer than a line breaks inside.
  Edit->SetText("one two three four five six seven eight");
  int Words = Edit->Perform(EM_GETLINECOUNT);
  EXPECT_GT(Words, 2);
  Edit->SetText(std::string(60, 'w'));
  EXPECT_GT(Edit->Perform(EM_GETLINECOUNT), 2);
  // Up and Down move between lines; Home goes to the start of the current line.
  Edit->SetText("first\nsecond");
  Edit->SetSelStart(9);
  H.Key(VK_UP);
  EXPECT_LE(Edit->CaretPos(), 5);
  H.Key(VK_DOWN);
  H.Key(VK_HOME);
  EXPECT_EQ(Edit->CaretPos(), 6);
}

TEST_F(EditTest, ShortTextAfterLongTextIsShownFromItsStart) {
  const std::string Long(60, 'W');  // far wider than the box: the view scrolls to its end
  const std::string Short = "Ada Lovelace";
  enum TWay { Typed, Pasted, Deleted };
  const std::pair<TWay, const char*> Ways[] = {{Typed, "typed over everything"},
                                               {Pasted, "pasted over everything"},
                                               {Deleted, "long tail deleted with Backspace"}};
  for (auto [Way, Name] : Ways) {
    SCOPED_TRACE(Name);
    Edit->SetText("");
    H.Type(Way == Deleted ? Short + Long : Long);
    if (Way == Deleted) {
      for (size_t I = 0; I < Long.size(); ++I)
        H.Key(VK_BACK);
    } else {
      Ctrl('A');
      if (Way == Typed) {
        H.Type(Short);
      } else {
        SetClipboardText(Short);
        Ctrl('V');
      }
    }
    ASSERT_EQ(Edit->GetText(), Short);
    ASSERT_EQ(Edit->CaretPos(), 12);
    // Nothing is scrolled away: the picture is the text from its first pixel, caret after it.
    EXPECT_TRUE(Shown() == Expected(Short, 0, 1 + TextWidth(Short)));
  }
}

TEST_F(EditTest, LongTextShowsTheStretchAroundTheCaret) {
  // Long enough to need scrolling many times over; mixed widths and a two-byte character, so
  // that a pixel lost at either edge of the stretch drawn, or a wrong width, shows.
  std::vector<std::string> Chars;
  for (int I = 0; I < 400; ++I) {
    Chars.push_back(I % 3 ? "W" : "\u00e9");
    Chars.push_back(I % 3 ? "i" : "j");
  }
  auto Join = [&](size_t From, size_t To) {
    std::string S;
    for (size_t I = From; I < To; ++I)
      S += Chars[I];
    return S;
  };
  const std::string Text = Join(0, Chars.size());
  const int N = static_cast<int>(Chars.size());
  Edit->SetText(Text);
  H.Key(VK_END);
  const int Room = Edit->ClientWidth() - 2;
  // At the end: the end of the text meets the right edge, the caret in the last column.
  EXPECT_TRUE(Shown() == Expected(Text, TextWidth(Text) + 1 - Room, Room));
  // Going left past the left edge scrolls so that the caret is at the left edge.
  const int At = N - 150;
  Edit->SetSelStart(At);
  H.ProcessMessages();
  const int CaretX = TextWidth(Join(0, At));
  EXPECT_TRUE(Shown() == Expected(Text, CaretX, 1));
  // Typing there goes in at the caret, which stays in view one character on.
  H.Type("\u20ac");
  EXPECT_EQ(Edit->CaretPos(), At + 1);
  const std::string Typed = Join(0, At) + "\u20ac" + Join(At, Chars.size());
  EXPECT_EQ(Edit->GetText(), Typed);
  EXPECT_TRUE(Shown() == Expected(Typed, CaretX, 1 + TextWidth("\u20ac")));
  H.Key(VK_BACK);
  EXPECT_EQ(Edit->GetText(), Text);
  EXPECT_TRUE(Shown() == Expected(Text, CaretX, 1));
}

TEST_F(EditTest, TypingInTheMiddleKeepsTextCaretAndSelection) {
  H.Type("abcdef");
  H.Key(VK_HOME);
  H.Key(VK_RIGHT);
  H.Key(VK_RIGHT);
  H.Type("\u00fcX");  // inserted at the caret, which follows the inserted text
  EXPECT_EQ(Edit->GetText(), "ab\u00fcXcdef");
  EXPECT_EQ(Edit->CaretPos(), 4);
  ShiftKey(VK_RIGHT, 2);
  EXPECT_EQ(Edit->SelText(), "cd");
  H.Type("-");  // replaces the selection
  EXPECT_EQ(Edit->GetText(), "ab\u00fcX-ef");
  EXPECT_EQ(Edit->CaretPos(), 5);
  H.Key(VK_DELETE);
  H.Key(VK_BACK);
  EXPECT_EQ(Edit->GetText(), "ab\u00fcXf");
  EXPECT_EQ(Edit->CaretPos(), 4);
  // Typing over a selection with the same text changes nothing: no change is reported.
  ShiftKey(VK_LEFT);
  Changes.clear();
  H.Type("X");
  EXPECT_EQ(Edit->GetText(), "ab\u00fcXf");
  EXPECT_EQ(Edit->CaretPos(), 4);
  EXPECT_EQ(Edit->SelLength(), 0);
  EXPECT_TRUE(Changes.empty());
  // The window answers for the text as the edit holds it.
  EXPECT_EQ(GetWindowText(Edit->Handle()), "ab\u00fcXf");
}

TEST_F(EditTest, FormFilesKeepTheEditsProperties) {
  RegisterStdControls();
  Edit->SetName("Edit1");
  Edit->SetText("It's");
  Edit->SetMaxLength(8);
  Edit->SetReadOnly(true);
  Edit->SetBorderStyle(bsNone);
  const std::string Text = WriteComponentText(*Form);
  EXPECT_NE(Text.find("Text = 'It''s'"), std::string::npos) << Text;
  // Defaults are not written.
  EXPECT_EQ(Text.find("AutoSelect"), std::string::npos) << Text;
  auto* Copy = H.NewForm(Rect(0, 0, 10, 10));
  ReadComponentText(Text, Copy);
  auto* Read = dynamic_cast<TEdit*>(Copy->FindComponent("Edit1"));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->GetText(), "It's");
  EXPECT_EQ(Read->MaxLength(), 8);
  EXPECT_TRUE(Read->ReadOnly());
  EXPECT_EQ(Read->BorderStyle(), bsNone);
}

}  // namespace
