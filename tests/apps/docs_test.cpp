// The component pages under docs/components are made by scripts/make-docs.sh from their form
// files and event scripts, and so are the README's pictures of the demo under docs/; this runs the
// script into a scratch directory and holds the committed pages and pictures to what it makes, so
// that the reference never drifts from the code.
//
// Pages (their text, example forms and scripts, property and event tables) must be equal. A
// picture must have the same size, and the same colour at every pixel that is part of a frame,
// an edge or a fill in both pictures; text is left out, since glyphs change with the fonts a
// machine has. A pixel counts as a frame, edge or fill when it lies on a straight run, across or
// down, of at least StraightRun pixels of one colour: lines, bevels and filled areas are such
// runs, while the strokes of the interface's glyphs (about 11 pixels high, a stem at most 9) are
// shorter. A frame or a fill that changes colour, moves, appears or disappears is a difference;
// text that moves over a fill changes only pixels that are not straight runs in one picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/graphics/codecs.h"
#include "host/graphics/surface.h"

namespace {

namespace fs = std::filesystem;

constexpr int StraightRun = 12;

std::string Slurp(const fs::path& File) {
  std::ifstream In(File, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

// Marks the pixels of every run of equal pixels at least StraightRun long, along rows (Across)
// or columns.
void MarkRuns(const host::TSurface& S, bool Across, std::vector<bool>& Marked) {
  const int Lines = Across ? S.Height() : S.Width();
  const int Length = Across ? S.Width() : S.Height();
  auto At = [&](int Line, int I) { return Across ? S.Pixel(I, Line) : S.Pixel(Line, I); };
  auto Index = [&](int Line, int I) {
    return Across ? static_cast<size_t>(Line) * S.Width() + I
                  : static_cast<size_t>(I) * S.Width() + Line;
  };
  for (int Line = 0; Line < Lines; ++Line) {
    for (int Start = 0; Start < Length;) {
      int End = Start + 1;
      while (End < Length && At(Line, End) == At(Line, Start))
        ++End;
      if (End - Start >= StraightRun) {
        for (int I = Start; I < End; ++I)
          Marked[Index(Line, I)] = true;
      }
      Start = End;
    }
  }
}

std::vector<bool> FramesAndFills(const host::TSurface& S) {
  std::vector<bool> Marked(static_cast<size_t>(S.Width()) * S.Height(), false);
  MarkRuns(S, true, Marked);
  MarkRuns(S, false, Marked);
  return Marked;
}

// "" when the pictures agree by the rule above, else what differs.
std::string CompareFramesAndFills(const host::TSurface& Committed, const host::TSurface& Made) {
  if (Committed.Width() != Made.Width() || Committed.Height() != Made.Height()) {
    return "the size is " + std::to_string(Made.Width()) + " x " + std::to_string(Made.Height()) +
           ", not " + std::to_string(Committed.Width()) + " x " +
           std::to_string(Committed.Height());
  }
  const std::vector<bool> A = FramesAndFills(Committed), B = FramesAndFills(Made);
  int Count = 0;
  std::string First;
  for (int Y = 0; Y < Made.Height(); ++Y) {
    for (int X = 0; X < Made.Width(); ++X) {
      const size_t I = static_cast<size_t>(Y) * Made.Width() + X;
      if (A[I] && B[I] && Committed.Pixel(X, Y) != Made.Pixel(X, Y)) {
        if (Count++ == 0)
          First = std::to_string(X) + ", " + std::to_string(Y);
      }
    }
  }
  if (Count == 0)
    return "";
  return std::to_string(Count) + " pixels of frames, edges or fills differ, the first at " + First;
}

std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> Result;
  std::istringstream In(Text);
  for (std::string Line; std::getline(In, Line);)
    Result.push_back(Line);
  return Result;
}

// The first line where two texts part, for a failure message.
std::string FirstDifference(const std::string& Committed, const std::string& Made) {
  const std::vector<std::string> A = Lines(Committed), B = Lines(Made);
  for (size_t I = 0; I < std::max(A.size(), B.size()); ++I) {
    const std::string L = I < A.size() ? A[I] : "(end)", R = I < B.size() ? B[I] : "(end)";
    if (L != R)
      return "line " + std::to_string(I + 1) + ":\n  committed: " + L + "\n  made:      " + R;
  }
  return "";
}

std::set<std::string> FileNames(const fs::path& Dir, const std::string& Extension) {
  std::set<std::string> Names;
  for (const fs::directory_entry& E : fs::directory_iterator(Dir)) {
    if (E.path().extension() == Extension)
      Names.insert(E.path().filename().string());
  }
  return Names;
}

TEST(DocsTest, PagesAndPicturesAreWhatTheScriptMakes) {
  const fs::path Docs = VXOUT_DOCS_DIR;
  // One directory per run: the presets' test runs may overlap.
  const fs::path Made =
      fs::path(::testing::TempDir()) / ("docs_made_" + std::to_string(::getpid()));
  fs::remove_all(Made);
  const std::string Command =
      "bash '" + std::string(VXOUT_MAKE_DOCS) + "' '" VXOUT_VXDEMO "' '" + Made.string() + "'";
  ASSERT_EQ(std::system(Command.c_str()), 0) << Command;
  struct TRemove {
    fs::path Dir;
    ~TRemove() { fs::remove_all(Dir); }
  } Remove{Made};

  const std::set<std::string> Pages = FileNames(Made, ".md");
  EXPECT_EQ(FileNames(Docs, ".md"), Pages) << "a page is missing, or is not in pages.list";
  for (const std::string& Page : Pages) {
    SCOPED_TRACE(Page);
    const std::string Committed = Slurp(Docs / Page), Now = Slurp(Made / Page);
    EXPECT_TRUE(Committed == Now) << "out of date; run scripts/make-docs.sh; "
                                  << FirstDifference(Committed, Now);
  }

  // The components' pictures, and the README's pictures of the demo (in docs/ itself).
  const std::pair<fs::path, fs::path> PictureDirs[] = {{Docs / "pictures", Made / "pictures"},
                                                       {Docs.parent_path(), Made / "readme"}};
  for (const auto& [CommittedDir, MadeDir] : PictureDirs) {
    const std::set<std::string> Pictures = FileNames(MadeDir, ".png");
    EXPECT_FALSE(Pictures.empty()) << MadeDir;
    EXPECT_EQ(FileNames(CommittedDir, ".png"), Pictures)
        << "the pictures the scripts make are not the committed ones in " << CommittedDir;
    for (const std::string& Picture : Pictures) {
      SCOPED_TRACE(Picture);
      const fs::path Committed = CommittedDir / Picture;
      if (!fs::exists(Committed))
        continue;
      EXPECT_EQ(CompareFramesAndFills(host::ReadPng(Slurp(Committed)).Picture,
                                      host::ReadPng(Slurp(MadeDir / Picture)).Picture),
                "");
    }
  }
}

// A picture of a grey fill with a frame, a caption of short strokes and a long bar.
host::TSurface Sample() {
  host::TSurface S(60, 40, host::ColorToPixel(0xC0C0C0));
  for (int I = 0; I < 60; ++I) {
    S.SetPixel(I, 0, host::ColorToPixel(0x000000));
    S.SetPixel(I, 39, host::ColorToPixel(0x000000));
  }
  for (int Y = 0; Y < 40; ++Y) {
    S.SetPixel(0, Y, host::ColorToPixel(0x000000));
    S.SetPixel(59, Y, host::ColorToPixel(0x000000));
  }
  return S;
}

void Glyph(host::TSurface& S, int Left, int Top) {
  for (int Y = Top; Y < Top + 9; ++Y) {
    S.SetPixel(Left, Y, host::ColorToPixel(0x000000));
    S.SetPixel(Left + 4, Y, host::ColorToPixel(0x000000));
  }
  for (int X = Left; X < Left + 5; ++X)
    S.SetPixel(X, Top + 4, host::ColorToPixel(0x606060));
}

TEST(DocsTest, ThePictureRuleSeesFramesAndFillsNotText) {
  const host::TSurface Committed = [] {
    host::TSurface S = Sample();
    Glyph(S, 10, 10);
    Glyph(S, 18, 10);
    return S;
  }();
  struct TCase {
    const char* What;
    void (*Change)(host::TSurface&);
    bool Differs;
  };
  const TCase Cases[] = {
      {"the same picture", [](host::TSurface&) {}, false},
      {"the text moved and changed",
       [](host::TSurface& S) {
         S = Sample();
         Glyph(S, 12, 11);
         Glyph(S, 21, 11);
         Glyph(S, 30, 11);
       },
       false},
      {"a frame side in another colour",
       [](host::TSurface& S) {
         for (int Y = 0; Y < 40; ++Y)
           S.SetPixel(59, Y, host::ColorToPixel(0xFFFFFF));
       },
       true},
      {"a frame side gone",
       [](host::TSurface& S) {
         for (int I = 0; I < 60; ++I)
           S.SetPixel(I, 39, host::ColorToPixel(0xC0C0C0));
       },
       true},
      {"a filled block appeared",
       [](host::TSurface& S) {
         for (int Y = 24; Y < 36; ++Y) {
           for (int X = 30; X < 56; ++X)
             S.SetPixel(X, Y, host::ColorToPixel(0x000080));
         }
       },
       true},
      {"another fill colour",
       [](host::TSurface& S) {
         for (int Y = 1; Y < 39; ++Y) {
           for (int X = 1; X < 59; ++X) {
             if (S.Pixel(X, Y) == host::ColorToPixel(0xC0C0C0))
               S.SetPixel(X, Y, host::ColorToPixel(0xD4D0C8));
           }
         }
       },
       true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    host::TSurface Made = Committed;
    C.Change(Made);
    EXPECT_EQ(!CompareFramesAndFills(Committed, Made).empty(), C.Differs);
  }
  host::TSurface Wider(61, 40);
  EXPECT_EQ(CompareFramesAndFills(Committed, Wider), "the size is 61 x 40, not 60 x 40");
}

}  // namespace
