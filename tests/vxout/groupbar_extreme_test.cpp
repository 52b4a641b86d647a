// Group bars read from form files with the largest and smallest values a form can store for
// the bar's geometry (ButtonSpace, the groups' CaptionHeight): they load, paint, hit-test and
// switch without overflow, and show what the geometry gives, cut at the bar's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/core/filer.h"
#include "host/graphics/theme.h"
#include "vxout/groupbarfixture.h"

namespace {

using namespace host;
using namespace vx;
using vxtest::GroupBarFixture;

// What the bar hands out stays within +-2^28 pixels.
constexpr int64_t kLimit = int64_t{1} << 28;

struct TPixelCheck {
  int X, Y;
  TColor Color;  // clNone: the groups' colour
};

struct THitCheck {
  int Y, Group;  // at X = 75
};

struct TExtremeCase {
  const char* Name;
  int Groups;
  int Active;
  const char* ButtonSpace;    // nullptr: the default 1
  const char* CaptionHeight;  // nullptr: groups sized by the font (-11)
  int Slot;                   // GetButtonHeight of every group
  std::vector<TPixelCheck> Pixels;
  std::vector<THitCheck> Hits;
};

class GroupBarExtremeTest : public GroupBarFixture {
 protected:
  static std::string FormText(const TExtremeCase& C) {
    std::string T =
        "object Form1: TForm\n"
        "  object Bar: TVXGroupBar\n"
        "    ActiveGroupIndex = " +
        std::to_string(C.Active) +
        "\n"
        "    Left = 10\n"
        "    Top = 10\n"
        "    Width = 150\n"
        "    Height = 200\n"
        "    Frequency = 0\n"
        "    Font.Height = -11\n";
    if (C.ButtonSpace)
      T += std::string("    ButtonSpace = ") + C.ButtonSpace + "\n";
    for (int I = 0; I < C.Groups; ++I) {
      T += "    object G" + std::to_string(I) + ": TVXOutBarGroup\n";
      if (C.CaptionHeight) {
        T += "      CaptionAutoSize = False\n";
        T += std::string("      CaptionHeight = ") + C.CaptionHeight + "\n";
      }
      T += "    end\n";
    }
    return T + "  end\nend\n";
  }

  static bool Within(const TRect& R) {
    for (int32_t V : {R.Left, R.Top, R.Right, R.Bottom}) {
      if (V < -kLimit || V > kLimit)
        return false;
    }
    return true;
  }

  // Every rectangle the bar hands out stays within the bound, the open group's window follows
  // the active area, and a sweep over every row hit-tests and hot-tracks without fault.
  void CheckEveryState(TVXGroupBar* Read) {
    for (int I = 0; I < Read->GetGroupCount(); ++I)
      EXPECT_TRUE(Within(Read->GetButtonRect(I))) << "group " << I;
    TRect A = Read->GetActiveGroupRect();
    EXPECT_TRUE(Within(A));
    if (TVXOutBarGroup* Open = Read->GetActiveGroup()) {
      // The window manager keeps a window's extent within 0 .. 32767.
      A.Bottom = A.Top + std::clamp(A.Height(), 0, 32767);
      EXPECT_EQ(Open->BoundsRect(), A);
    }
    for (int Y = -1; Y <= 200; ++Y) {
      int Hit = Read->GetNGroupFromXY(75, Y);
      EXPECT_TRUE(Hit >= -1 && Hit < Read->GetGroupCount()) << Y;
    }
    for (int Y : {5, 100, 190})
      H.MoveTo(hosttest::TFormHarness::At(Read, 75, Y));
    H.MoveTo(Point(0, 0));
    H.Advance(200);
  }
};

TEST_F(GroupBarExtremeTest, ExtremeGeometryLoadsPaintsAndSwitches) {
  const TColor Groups = clNone;
  const TExtremeCase Cases[] = {
      // Slots of 2^31 + 21 pixels: group 0 at the top, its band down the rest of the bar, and
      // the last group at the bottom.
      {"ButtonSpace 2147483647, group 1 open",
       3,
       1,
       "2147483647",
       nullptr,
       2147483647,
       {{1, 10, clBtnHighlight},
        {5, 5, Groups},
        {75, 22, clBtnShadow},
        {0, 100, clSilver},
        {75, 100, clSilver},
        {0, 199, clSilver},
        {149, 100, clBtnHighlight},
        {1, 180, clBtnHighlight},
        {5, 180, Groups},
        {10, 198, clBtnShadow}},
       {{1, -1}, {10, 0}, {180, 0}}},
      // Four slots of a billion pixels above the open last group.
      {"ButtonSpace 1000000000, last of four open",
       4,
       3,
       "1000000000",
       nullptr,
       1000000022,
       {{1, 10, clBtnHighlight},
        {5, 5, Groups},
        {75, 100, clSilver},
        {0, 150, clSilver},
        {75, 199, clSilver},
        {149, 100, clBtnHighlight}},
       {{10, 0}, {100, 0}}},
      // No open group: the font rule counts three slots of 2^31 + 21 pixels.
      {"ButtonSpace 2147483647, no group open",
       3,
       -1,
       "2147483647",
       nullptr,
       2147483647,
       {{5, 5, Groups}, {75, 22, clBtnShadow}, {75, 100, clSilver}, {0, 100, clSilver}},
       {{10, -1}, {100, -1}}},
      // Faces of 2^31 - 1 pixels: the last group's face covers the bar, its caption far above.
      {"CaptionHeight 2147483647, group 0 open",
       3,
       0,
       nullptr,
       "2147483647",
       2147483647,
       {{0, 100, clBtnShadow},
        {1, 1, clBtnHighlight},
        {1, 100, clBtnHighlight},
        {148, 100, clBtnShadow},
        {75, 1, Groups},
        {75, 100, Groups},
        {75, 198, clBtnShadow}},
       {{1, 2}, {2, 0}, {198, 0}}},
      // Slots of 1 - 2^31 pixels: the open group's area reaches far above the bar, beyond what
      // a window can cover; the frame beside it is black.
      {"CaptionHeight -2147483648, last group open",
       3,
       2,
       nullptr,
       "-2147483648",
       -2147483647,
       {{0, 100, clBlack}, {0, 5, clBlack}, {0, 198, clBlack}, {149, 100, clBtnHighlight}},
       {{10, -1}, {100, -1}, {198, -1}}},
      {"CaptionHeight and ButtonSpace 2147483647, group 1 open",
       3,
       1,
       "2147483647",
       "2147483647",
       2147483647,
       {{1, 10, clBtnHighlight}, {75, 100, Groups}},
       {{10, 0}}},
  };
  for (const TExtremeCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TForm* Target = H.NewForm(Rect(100, 100, 500, 400));
    ReadComponentText(FormText(C), Target);
    auto* Read = As<TVXGroupBar>(Target->FindComponent("Bar"));
    ASSERT_NE(Read, nullptr);
    H.ShowForm(Target);
    ASSERT_EQ(Read->ActiveGroupIndex(), C.Active);
    for (int I = 0; I < C.Groups; ++I)
      EXPECT_EQ(Read->GetButtonHeight(I), C.Slot) << I;
    TColor Face = ColorToRGB(Read->GetGroup(0)->Color());
    for (const TPixelCheck& P : C.Pixels) {
      TColor Want = P.Color == clNone ? Face : ColorToRGB(P.Color);
      EXPECT_EQ(H.Pixel(hosttest::TFormHarness::At(Read, P.X, P.Y)), Want)
          << "at " << P.X << "," << P.Y;
    }
    for (const THitCheck& Hit : C.Hits)
      EXPECT_EQ(Read->GetNGroupFromXY(75, Hit.Y), Hit.Group) << "Y = " << Hit.Y;
    CheckEveryState(Read);
    for (int I = 0; I < C.Groups; ++I) {
      SCOPED_TRACE("group " + std::to_string(I) + " open");
      Read->SetActiveGroupIndex(I);
      H.ProcessMessages();
      EXPECT_EQ(Read->ActiveGroupIndex(), I);
      CheckEveryState(Read);
    }
    Target->Hide();
    H.ProcessMessages();
  }
}

// Group 1's face runs from row 2 - 2^29 to row 198 + 2^29, beyond the bound at both ends, and
// covers the bar; its caption stays in the middle of the face, that is of the bar.
TEST_F(GroupBarExtremeTest, TheCaptionOfAFaceBeyondTheBoundStaysCentred) {
  const TExtremeCase C = {"", 3, 0, nullptr, nullptr, 0, {}, {}};
  std::string Text = FormText(C);
  auto Fix = [&](const std::string& Group, const std::string& Height) {
    std::string Head = "object " + Group + ": TVXOutBarGroup\n";
    Text.insert(Text.find(Head) + Head.size(),
                "      Caption = 'WWW'\n      CaptionAutoSize = False\n      CaptionHeight = " +
                    Height + "\n");
  };
  Fix("G1", "1073742020");
  Fix("G2", "-536870912");
  TForm* Target = H.NewForm(Rect(100, 100, 500, 400));
  ReadComponentText(Text, Target);
  auto* Read = As<TVXGroupBar>(Target->FindComponent("Bar"));
  ASSERT_NE(Read, nullptr);
  H.ShowForm(Target);
  ASSERT_EQ(Read->GetButtonRect(1), Rect(1, -kLimit, 149, kLimit));
  TColor Face = ColorToRGB(Read->GetGroup(1)->Color());
  int Top = 200, Bottom = -1;
  for (int Y = 2; Y < 198; ++Y) {
    for (int X = 2; X < 147; ++X) {
      if (H.Pixel(hosttest::TFormHarness::At(Read, X, Y)) != Face) {
        Top = std::min(Top, Y);
        Bottom = std::max(Bottom, Y);
      }
    }
  }
  ASSERT_LE(Top, Bottom) << "no caption";
  EXPECT_LE(std::abs(Top + Bottom - 200), 4) << Top << " .. " << Bottom;
}

}  // namespace
