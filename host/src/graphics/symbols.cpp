#include "symbols.h"

#include <algorithm>

#include "pictures.h"

namespace host::symbols {
namespace {

class TCell {
 public:
  explicit TCell(int32_t Size) : FSize(Size), FBits(static_cast<size_t>(Size) * Size, 0) {}
  void Set(int32_t X, int32_t Y) {
    if (X >= 0 && Y >= 0 && X < FSize && Y < FSize)
      FBits[static_cast<size_t>(Y) * FSize + X] = 255;
  }
  void Fill(int32_t L, int32_t T, int32_t R, int32_t B) {
    for (int32_t Y = T; Y < B; ++Y) {
      for (int32_t X = L; X < R; ++X)
        Set(X, Y);
    }
  }
  // A window outline with a title bar of two rows.
  void Window(int32_t L, int32_t T, int32_t W, int32_t H) {
    Fill(L, T, L + W, T + 2);
    Fill(L, T + H - 1, L + W, T + H);
    Fill(L, T, L + 1, T + H);
    Fill(L + W - 1, T, L + W, T + H);
  }
  std::vector<uint8_t> Take() { return std::move(FBits); }

 private:
  int32_t FSize;
  std::vector<uint8_t> FBits;
};

// The margin around the glyphs of the window buttons.
int32_t Margin(int32_t Size) {
  return std::max(1, (Size + 2) / 5);
}

// A triangle pointing in the direction (DX, DY): rows of 2h - 1, 2h - 3, ... 1 pixels.
void Arrow(TCell& C, int32_t Size, int DX, int DY) {
  int32_t H = std::max(2, (Size + 4) / 4);
  int32_t Base = 2 * H - 1;
  int32_t X0 = (Size - (DX != 0 ? H : Base)) / 2;
  int32_t Y0 = (Size - (DY != 0 ? H : Base)) / 2;
  for (int32_t Row = 0; Row < H; ++Row) {
    // Row 0 is the wide base; the point is at row H - 1 in the arrow's direction.
    int32_t Depth = (DX > 0 || DY > 0) ? Row : H - 1 - Row;
    for (int32_t K = Row; K < Base - Row; ++K) {
      if (DY != 0) {
        C.Set(X0 + K, Y0 + Depth);
      } else {
        C.Set(X0 + Depth, Y0 + K);
      }
    }
  }
}

// Two strokes two pixels wide, K rows high and K + 1 columns wide, symmetric.
void Close(TCell& C, int32_t Size) {
  int32_t M = Margin(Size);
  int32_t K = Size - 2 * M - 1;
  for (int32_t I = 0; I < K; ++I) {
    C.Set(M + I, M + I);
    C.Set(M + I + 1, M + I);
    C.Set(M + K - I, M + I);
    C.Set(M + K - 1 - I, M + I);
  }
}

void Minimize(TCell& C, int32_t Size) {
  int32_t M = Margin(Size);
  int32_t K = Size - 2 * M;
  C.Fill(M, M + K - 2, M + std::max(2, (K * 2 + 2) / 3), M + K);
}

void Maximize(TCell& C, int32_t Size) {
  int32_t M = Margin(Size);
  int32_t K = Size - 2 * M;
  C.Window(M, M, K, K);
}

void Restore(TCell& C, int32_t Size) {
  int32_t M = Margin(Size);
  int32_t K = Size - 2 * M;
  int32_t J = std::max(3, (K * 3 + 2) / 4);
  int32_t Shift = K - J;
  // The back window shows only where the front one does not cover it.
  TCell Back(Size);
  Back.Window(M + Shift, M, J, J);
  std::vector<uint8_t> BackBits = Back.Take();
  for (int32_t Y = 0; Y < Size; ++Y) {
    for (int32_t X = 0; X < Size; ++X) {
      bool UnderFront = X >= M && X < M + J && Y >= M + Shift && Y < M + Shift + J;
      if (BackBits[static_cast<size_t>(Y) * Size + X] && !UnderFront)
        C.Set(X, Y);
    }
  }
  C.Window(M, M + Shift, J, J);
}

void Help(TCell& C, int32_t Size) {
  const TSurface& Shape = Resources().Picture(pictures::kHelpGlyph).Image;
  int32_t Scale = std::max(1, (Size - 2 * Margin(Size)) / Shape.Height());
  int32_t W = Shape.Width() * Scale, H = Shape.Height() * Scale;
  int32_t X0 = (Size - W) / 2, Y0 = (Size - H) / 2;
  for (int32_t Y = 0; Y < Shape.Height(); ++Y) {
    for (int32_t X = 0; X < Shape.Width(); ++X) {
      if (PixelAlpha(Shape.Pixel(X, Y)) != 0) {
        C.Fill(X0 + X * Scale, Y0 + Y * Scale, X0 + (X + 1) * Scale, Y0 + (Y + 1) * Scale);
      }
    }
  }
}

}  // namespace

std::vector<uint8_t> Render(char32_t Ch, int32_t Size) {
  if (Size < 1)
    return {};
  TCell C(Size);
  switch (Ch) {
    case kMinimize:
      Minimize(C, Size);
      break;
    case kMaximize:
      Maximize(C, Size);
      break;
    case kRestore:
      Restore(C, Size);
      break;
    case kArrowLeft:
      Arrow(C, Size, -1, 0);
      break;
    case kArrowRight:
      Arrow(C, Size, 1, 0);
      break;
    case kArrowUp:
      Arrow(C, Size, 0, -1);
      break;
    case kArrowDown:
      Arrow(C, Size, 0, 1);
      break;
    case kClose:
      Close(C, Size);
      break;
    case kHelp:
      Help(C, Size);
      break;
    default:
      break;
  }
  return C.Take();
}

}  // namespace host::symbols
