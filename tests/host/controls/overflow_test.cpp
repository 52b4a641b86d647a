// Bounds at the ends of the 32-bit range, as a form file may hold them: forms read, show, paint,
// take the mouse and resize without any sum of coordinates overflowing (the sanitizer build
// stops at the first), and the controls end up where their anchors and alignment say, clamped to
// the range.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>

#include "host/controls/formharness.h"
#include "host/core/filer.h"

namespace {

using namespace host;
using hosttest::TFormHarness;

// A windowed container painted in one colour.
class TBlock : public TCustomControl {
  HOST_CLASS(TBlock, TCustomControl)
 public:
  explicit TBlock(TComponent* Owner) : TCustomControl(Owner) {
    SetControlStyle(ControlStyle() << csAcceptsControls);
  }
  static void DeclareProperties(TPropertyDecl<TBlock>& P) {
    for (const char* Name : {"Left", "Top", "Width", "Height", "Align", "Anchors", "Constraints"})
      P.Publish(Name);
  }

 protected:
  void Paint() override { Canvas()->Handle()->FillRect(GetClientRect(), clTeal); }
};
HOST_IMPLEMENT_CLASS(TBlock)

// A control without a window, painted by its parent.
class TMark : public TGraphicControl {
  HOST_CLASS(TMark, TGraphicControl)
 public:
  using TGraphicControl::TGraphicControl;
  static void DeclareProperties(TPropertyDecl<TMark>& P) {
    for (const char* Name : {"Left", "Top", "Width", "Height", "Align", "Anchors"})
      P.Publish(Name);
  }

 protected:
  void Paint() override { Canvas()->Handle()->FillRect(GetClientRect(), clMaroon); }
};
HOST_IMPLEMENT_CLASS(TMark)

std::string Control(const std::string& Name, const std::string& Class, const std::string& Body,
                    const std::string& Children = "") {
  return "  object " + Name + ": " + Class + "\n" + Body + Children + "  end\n";
}

struct TCase {
  const char* Name;
  std::string Form;     // the form's own properties
  std::string Objects;  // its children
};

void PrintTo(const TCase& C, std::ostream* Out) {
  *Out << C.Name;
}

class OverflowTest : public ::testing::TestWithParam<TCase> {
 protected:
  void SetUp() override { RegisterClasses<TForm, TBlock, TMark>(); }
  TFormHarness H;
};

const std::string kPlainForm = "  Left = 100\n  Top = 100\n  Width = 300\n  Height = 200\n";

const TCase kCases[] = {
    {"anchored to both sides at the far right", kPlainForm,
     Control("A", "TBlock",
             "    Left = 2147483647\n    Top = 10\n    Width = 2147483647\n    Height = 50\n"
             "    Anchors = [akLeft, akTop, akRight, akBottom]\n") +
         Control("M", "TMark",
                 "    Left = 2147483647\n    Top = 2147483647\n    Width = 2147483647\n"
                 "    Height = 2147483647\n    Anchors = [akLeft, akTop, akRight, akBottom]\n")},
    {"anchored to the far side only", kPlainForm,
     Control("A", "TBlock",
             "    Left = -2147483648\n    Top = -2147483648\n    Width = 2147483647\n"
             "    Height = 2147483647\n    Anchors = [akRight, akBottom]\n") +
         Control("M", "TMark",
                 "    Left = 2147483647\n    Top = -2147483648\n    Width = -2147483648\n"
                 "    Height = 2147483647\n    Anchors = [akRight, akBottom]\n")},
    {"aligned children of the most negative width", kPlainForm,
     Control("L", "TBlock",
             "    Left = 0\n    Top = 0\n    Width = -2147483648\n    Height = 20\n"
             "    Align = alLeft\n") +
         Control("R", "TMark",
                 "    Left = 0\n    Top = 0\n    Width = 2147483647\n    Height = 20\n"
                 "    Align = alRight\n") +
         Control("T", "TBlock",
                 "    Left = 0\n    Top = 0\n    Width = 20\n    Height = -2147483648\n"
                 "    Align = alTop\n") +
         Control("B", "TMark",
                 "    Left = 0\n    Top = 0\n    Width = 20\n    Height = 2147483647\n"
                 "    Align = alBottom\n") +
         Control("C", "TBlock",
                 "    Left = 0\n    Top = 0\n    Width = 20\n    Height = 20\n"
                 "    Align = alClient\n")},
    {"a container of extreme size aligning its children", kPlainForm,
     Control("Box", "TBlock",
             "    Left = 10\n    Top = 10\n    Width = -2147483648\n    Height = 2147483647\n",
             Control("In", "TBlock",
                     "    Left = 0\n    Top = 0\n    Width = 2147483647\n    Height = 20\n"
                     "    Align = alRight\n") +
                 Control("Fill", "TMark",
                         "    Left = 0\n    Top = 0\n    Width = 5\n    Height = 5\n"
                         "    Align = alClient\n") +
                 Control("Far", "TMark",
                         "    Left = 2147483647\n    Top = 2147483647\n    Width = 10\n"
                         "    Height = 10\n    Anchors = [akRight, akBottom]\n"))},
    {"a form at the right end of the range",
     "  Left = 2147483647\n  Top = 2147483647\n"
     "  Width = 300\n  Height = 200\n",
     Control("A", "TBlock",
             "    Left = 2147483647\n    Top = 2147483647\n    Width = 100\n    Height = 100\n")},
    {"a form at the left end of the range",
     "  Left = -2147483648\n  Top = -2147483648\n"
     "  Width = 300\n  Height = 200\n",
     Control("A", "TBlock",
             "    Left = -2147483648\n    Top = -2147483648\n    Width = 2147483647\n"
             "    Height = 2147483647\n") +
         Control("M", "TMark",
                 "    Left = -2147483648\n    Top = -2147483648\n    Width = -2147483648\n"
                 "    Height = -2147483648\n")},
};

// Every control's bounds rectangle starts where the control does and ends where its size says,
// or at an end of the range: it never wraps around.
void ExpectClampedBounds(TWinControl* Parent) {
  for (int I = 0; I < Parent->ControlCount(); ++I) {
    TControl* C = Parent->Controls(I);
    SCOPED_TRACE(C->Name());
    const TRect R = C->BoundsRect();
    EXPECT_EQ(R.Left, C->Left());
    EXPECT_EQ(R.Top, C->Top());
    EXPECT_EQ(R.Right, std::clamp<int64_t>(int64_t{C->Left()} + C->Width(), INT_MIN, INT_MAX));
    EXPECT_EQ(R.Bottom, std::clamp<int64_t>(int64_t{C->Top()} + C->Height(), INT_MIN, INT_MAX));
    if (auto* W = As<TWinControl>(C))
      ExpectClampedBounds(W);
  }
}

TEST_P(OverflowTest, FormsWithExtremeBoundsShowPaintAndResize) {
  const TCase& C = GetParam();
  const std::string Text = "object Extreme: TForm\n" + C.Form + C.Objects + "end\n";
  std::unique_ptr<TForm> Form(static_cast<TForm*>(ReadComponentText(Text)));
  H.ShowForm(Form.get());
  for (TPoint P : {Point(5, 5), Point(150, 100), Point(295, 195)})
    H.MoveTo(Form->ClientToScreen(P));
  Form->SetBounds(Form->Left(), Form->Top(), 400, 260);
  H.ProcessMessages();
  Form->SetBounds(Form->Left(), Form->Top(), 250, 150);
  H.ProcessMessages();
  ExpectClampedBounds(Form.get());
  // The form still reads back as a form.
  std::unique_ptr<TComponent> Again(ReadComponentText(WriteComponentText(*Form)));
  EXPECT_EQ(Again->ComponentCount(), Form->ComponentCount());
}

INSTANTIATE_TEST_SUITE_P(Bounds, OverflowTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TCase>& Info) {
                           std::string Name;
                           for (const char* P = Info.param.Name; *P; ++P)
                             Name += std::isalnum(static_cast<unsigned char>(*P)) ? *P : '_';
                           return Name;
                         });

TEST(OverflowRulesTest, AnchoredAndAlignedControlsClampToTheRange) {
  TFormHarness H;
  auto* Form = H.NewForm(Rect(100, 100, 400, 300));
  H.ShowForm(Form);
  const int Client = Form->ClientWidth();
  // Anchored right and left at the far end: stretching by the parent's growth stops at the end
  // of the range instead of wrapping to a negative width.
  auto* Wide = new TMark(Form);
  Wide->SetBounds(INT_MAX - 5, 0, 5, 10);
  Wide->SetAnchors({akLeft, akTop, akRight});
  Wide->SetParent(Form);
  Form->SetWidth(Form->Width() + 50);
  EXPECT_EQ(Wide->Left(), INT_MAX - 5);
  EXPECT_EQ(Wide->Width(), 5);  // already ends at the end of the range
  Form->SetWidth(Form->Width() - 50);
  EXPECT_EQ(Wide->Width(), 5);
  // Anchored right only: it moves with the edge, stopping at the end of the range.
  auto* Mover = new TMark(Form);
  Mover->SetBounds(INT_MAX - 20, 0, 10, 10);
  Mover->SetAnchors({akTop, akRight});
  Mover->SetParent(Form);
  Form->SetWidth(Form->Width() + 30);
  EXPECT_EQ(Mover->Left(), INT_MAX - 10);
  Form->SetWidth(Form->Width() - 30);  // back to where its distance to the edge puts it
  EXPECT_EQ(Mover->Left(), INT_MAX - 20);
  // Aligned right with the largest width: it fills from the left edge of the range.
  auto* Right = new TMark(Form);
  Right->SetBounds(0, 0, INT_MAX, 10);
  Right->SetAlign(alRight);
  Right->SetParent(Form);
  EXPECT_EQ(Right->Width(), INT_MAX);
  EXPECT_EQ(int64_t{Right->Left()} + Right->Width(), int64_t{Client});
  // A client width that would not fit is clamped, not wrapped.
  Form->SetClientWidth(INT_MAX);
  EXPECT_GT(Form->Width(), 0);
}

}  // namespace
