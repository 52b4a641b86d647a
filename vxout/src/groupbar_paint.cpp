// The group bar's geometry (slots, faces, the active area, the hit test) and its painting.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "host/core/exceptions.h"
#include "host/core/format.h"
#include "host/graphics/edges.h"
#include "host/graphics/text.h"
#include "host/windows/paint.h"
#include "host/windows/window.h"
#include "vxout/groupbar.h"

namespace vx {

using namespace host;

namespace {

// What the bar hands out and draws stays within this bound: beyond every surface, so that
// clamping changes no pixel, and small enough that widths, heights and insets of its
// rectangles, and sums of a few of them, cannot overflow 32 bits.
constexpr int64_t kCoordinateLimit = int64_t{1} << 28;

int32_t Coordinate(int64_t V) {
  return static_cast<int32_t>(std::clamp(V, -kCoordinateLimit, kCoordinateLimit));
}

}  // namespace

// ---- geometry

int64_t TCustomVXGroupBar::SlotHeight(int Index) const {
  if (Index == -1 || GetGroup(Index)->CaptionAutoSize())
    return 2 * std::abs(int64_t{Font()->Height()}) + FButtonSpace;
  return int64_t{GetGroup(Index)->CaptionHeight()} + FButtonSpace;
}

int TCustomVXGroupBar::GetButtonHeight(int Index) const {
  return static_cast<int>(std::clamp<int64_t>(SlotHeight(Index), INT32_MIN, INT32_MAX));
}

TRect TCustomVXGroupBar::InnerRect() {
  TRect I = GetClientRect();
  if (FBorderStyle == bsSingle)
    I = Rect(I.Left + 1, I.Top + 1, I.Right - 1, I.Bottom - 1);
  return I;
}

// Running sums of the slots, so that visiting every face costs one pass: the upper stack counts
// down from the top, the lower stack up from the bottom, whose total is summed first so that
// the faces still come in group order.
template <class F>
void TCustomVXGroupBar::VisitFaces(F Visit) {
  TRect I = InnerRect();
  int Count = GetGroupCount();
  int Lower = FActiveGroupIndex == -1 ? Count : FActiveGroupIndex + 1;
  int64_t Top = I.Top;
  for (int J = 0; J < Lower; ++J) {
    int64_t H = SlotHeight(J);
    if (!Visit(J, TRows{Top, Top + H - FButtonSpace}))
      return;
    Top += H;
  }
  int64_t Below = 0;  // the slots from the current lower button down
  for (int J = Lower; J < Count; ++J)
    Below += SlotHeight(J);
  for (int J = Lower; J < Count; ++J) {
    int64_t H = SlotHeight(J);
    Below -= H;
    int64_t Bottom = I.Bottom - Below;
    if (!Visit(J, TRows{Bottom - H + FButtonSpace, Bottom}))
      return;
  }
}

TCustomVXGroupBar::TRows TCustomVXGroupBar::FaceRows(int Index) {
  TRows Face;
  VisitFaces([&](int J, TRows Rows) {
    Face = Rows;
    return J != Index;
  });
  return Face;
}

TRect TCustomVXGroupBar::GetButtonRect(int Index) {
  if (Index < 0 || Index >= GetGroupCount())
    throw EListError(Format(SListIndexError, {Index}));
  TRect I = InnerRect();
  TRows Face = FaceRows(Index);
  return Rect(I.Left, Coordinate(Face.Top), I.Right, Coordinate(Face.Bottom));
}

TCustomVXGroupBar::TRows TCustomVXGroupBar::ActiveRows() {
  TRect I = InnerRect();
  TRows R{I.Top, I.Bottom};
  int Count = GetGroupCount();
  if (Count == 0)
    return R;
  int A = FActiveGroupIndex;
  if (A == -1) {
    R.Top += Count * SlotHeight(-1);
    return R;
  }
  for (int J = 0; J <= A; ++J)
    R.Top += SlotHeight(J);
  for (int J = A + 1; J < Count; ++J)
    R.Bottom -= SlotHeight(J);
  if (A < Count - 1)
    R.Bottom += FButtonSpace;
  R.Top -= FButtonSpace;
  return R;
}

TRect TCustomVXGroupBar::GetActiveGroupRect() {
  TRect I = InnerRect();
  TRows R = ActiveRows();
  return Rect(I.Left, Coordinate(R.Top), I.Right, Coordinate(R.Bottom));
}

void TCustomVXGroupBar::PlaceActiveGroup(uint32_t Flags) {
  TVXOutBarGroup* Active = GetActiveGroup();
  if (!Active || !HandleAllocated())
    return;
  TRect R = GetActiveGroupRect();
  SetWindowPos(Active->Handle(), nullptr, R.Left, R.Top, R.Width(), R.Height(),
               Flags | SWP_NOZORDER);
}

void TCustomVXGroupBar::InitGroupSize() {
  TVXOutBarGroup* Active = GetActiveGroup();
  if (!Active)
    return;
  PlaceActiveGroup(SWP_SHOWWINDOW | SWP_NOACTIVATE);
  Active->SetVisible(true);
  Invalidate();
}

int TCustomVXGroupBar::GetNGroupFromXY(int X, int Y) {
  int Count = GetGroupCount();
  if (Count == 1)
    return -1;
  TRect I = InnerRect();
  TRows A = ActiveRows();
  if (X < I.Left || X > I.Right)
    return -1;
  if (Y < A.Top && Y > I.Top) {
    int64_t D = int64_t{Y} - I.Top;
    for (int J = 0; J <= FActiveGroupIndex; ++J) {
      D -= SlotHeight(J);
      if (D <= 0)
        return J;
    }
  } else if (Y > A.Bottom && Y < I.Bottom - 1) {
    int64_t D = Y - A.Bottom;
    for (int J = FActiveGroupIndex + 1; J < Count; ++J) {
      D -= SlotHeight(J);
      if (D <= 0)
        return J;
    }
  }
  return -1;
}

bool TCustomVXGroupBar::GroupEnabled(int Index) const {
  if (Index == -1)
    return false;
  if (Loading() || Designing())
    return true;
  return GetGroup(Index)->Enabled();
}

// ---- painting

void TCustomVXGroupBar::DrawOnCanvas(const std::function<void()>& Draw) {
  if (Canvas()->HandleAllocated()) {
    Draw();
    return;
  }
  if (!HandleAllocated())
    return;
  HDC DC = GetDC(Handle());
  Canvas()->SetHandle(DC);
  try {
    Canvas()->Font().Assign(Font());
    Draw();
  } catch (...) {
    Canvas()->SetHandle(nullptr);
    ReleaseDC(Handle(), DC);
    throw;
  }
  Canvas()->SetHandle(nullptr);
  ReleaseDC(Handle(), DC);
}

bool TCustomVXGroupBar::ButtonMeets(TRows Face, const TRect& R) {
  TRect I = InnerRect();
  int64_t Top = std::min(Face.Top, Face.Bottom);
  int64_t Bottom = std::max(Face.Top, Face.Bottom + FButtonSpace);
  return Top < R.Bottom && Bottom > R.Top && I.Left - 1 < R.Right && I.Right > R.Left;
}

void TCustomVXGroupBar::Paint() {
  PaintBorder(GetActiveGroupRect());
  // One pass places every button, and those wholly outside the area being painted are skipped,
  // so painting a long bar costs one pass plus what is visible.
  TRect Clip = Canvas()->HandleAllocated() ? Canvas()->Handle()->ClipBox() : GetClientRect();
  VisitFaces([&](int Index, TRows Face) {
    if (ButtonMeets(Face, Clip))
      DrawOnCanvas([&] { DrawButton(Index, Face); });
    return true;
  });
}

namespace {
// A vertical line in column X over rows Top .. Bottom, both included.
void VLine(HDC DC, int X, int Top, int Bottom, TColor Color) {
  if (Bottom >= Top)
    DC->FillRect(Rect(X, Top, X + 1, Bottom + 1), Color);
}
// A horizontal line in row Y over columns Left .. Right, both included.
void HLine(HDC DC, int Y, int Left, int Right, TColor Color) {
  if (Right >= Left)
    DC->FillRect(Rect(Left, Y, Right + 1, Y + 1), Color);
}
// The caption's rectangle for DrawText, which centres the line vertically in it. Rows beyond the
// coordinate bound are cut by the same amount at both ends: a line within the bound stays where
// it was, and one beyond it is off every surface anyway.
TRect CaptionRect(int32_t Left, int32_t Right, int64_t Top, int64_t Bottom) {
  int64_t Cut = std::max({int64_t{0}, -kCoordinateLimit - Top, Bottom - kCoordinateLimit});
  return Rect(Left, Coordinate(Top + Cut), Right, Coordinate(Bottom - Cut));
}
}  // namespace

void TCustomVXGroupBar::PaintBorder(const TRect& R) {
  DrawOnCanvas([&] {
    Canvas()->Font().Assign(Font());
    HDC DC = Canvas()->Handle();
    if (FBorderStyle == bsSingle) {
      TRect Frame = GetClientRect();
      DrawEdge(DC, Frame, BDR_SUNKENOUTER, BF_RECT | (Ctl3D() ? 0u : uint32_t{BF_FLAT}));
    }
    if (FActiveGroupIndex != -1 && Ctl3D() && FBorderStyle == bsSingle)
      VLine(DC, R.Left - 1, R.Top, R.Bottom - 1, clBlack);
    if (FActiveGroupIndex == -1)
      DC->FillRect(R, clBtnFace);
  });
}

void TCustomVXGroupBar::UpdateButton(int Index) {
  if (Index < 0 || Index >= GetGroupCount())
    return;
  TRows Face = FaceRows(Index);
  if (ButtonMeets(Face, GetClientRect()))
    DrawOnCanvas([&] { DrawButton(Index, Face); });
}

void TCustomVXGroupBar::DrawButton(int Index, TRows Rows) {
  TVXOutBarGroup* Group = GetGroup(Index);
  HDC DC = Canvas()->Handle();
  TRect I = InnerRect();
  TRect B = Rect(I.Left, Coordinate(Rows.Top), I.Right, Coordinate(Rows.Bottom));
  bool Pressed = FPressed && Index == FPressedGroupIndex;
  bool Hot = Index == FHotGroupIndex;

  TRect Edge = B;
  if (Pressed)
    DrawEdge(DC, Edge, EDGE_ETCHED, BF_RECT);
  else
    DrawEdge(DC, Edge, BDR_RAISEDINNER, BF_RECT);
  TColor Text = Hot && FHotTrack ? FHotColor : Font()->Color();

  TRect Face = Rect(B.Left + 1, B.Top + 1, B.Right - 1, B.Bottom - 1);
  if (Pressed) {
    VLine(DC, B.Left - 1, B.Top + 1, B.Bottom - 1, clBlack);
    HLine(DC, B.Top, B.Left - 1, B.Right - 1, clBlack);
    VLine(DC, B.Left, B.Top + 2, B.Bottom - 2, clGray);
    HLine(DC, B.Top + 1, B.Left, B.Right - 2, clGray);
    Face.Top += 1;
  } else if (!FFlatGroups || Hot) {
    VLine(DC, B.Left - 1, B.Top + 1, B.Bottom - 1, clGray);
    HLine(DC, B.Bottom - 1, B.Left, B.Right - 2, clBlack);
    VLine(DC, B.Right - 1, B.Top, B.Bottom - 1, clBlack);
    HLine(DC, B.Bottom - 2, B.Left + 1, B.Right - 3, clGray);
    VLine(DC, B.Right - 2, B.Top + 1, B.Bottom - 2, clGray);
    Face.Right -= 1;
    Face.Bottom -= 1;
  } else if (Index == FActiveGroupIndex) {
    HLine(DC, B.Bottom - 1, B.Left - 1, B.Right - 1, clBlack);
  }
  DC->FillRect(Face, Group->Color());

  DC->SetBkColor(Group->Color());
  DC->SetTextColor(GroupEnabled(Index) ? Text : clGrayText);
  int Shift = Pressed ? 1 : 0;
  TRect TextRect = CaptionRect(B.Left + 1 + Shift, B.Right - 1 + Shift, Rows.Top + 1 + Shift,
                               Rows.Bottom - 1 + Shift);
  static constexpr uint32_t AlignFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  DrawText(DC, Group->Caption(), TextRect,
           DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS |
               AlignFlags[static_cast<int>(Group->CaptionAlignment())]);

  bool LastAfterActive = Index == GetGroupCount() - 1 && Index > FActiveGroupIndex;
  if (FButtonSpace > 0 && !LastAfterActive) {
    int Top = Coordinate(Rows.Bottom);
    int End = Coordinate(Rows.Bottom + FButtonSpace);
    if (Index != FActiveGroupIndex)
      DC->FillRect(Rect(B.Left - 1, Top, B.Right, End), FButtonSpaceColor);
    else if (FBorderStyle == bsSingle && Ctl3D())
      VLine(DC, B.Left - 1, Top, End - 1, clBlack);
  }
}

// ---- messages of layout and background

void TCustomVXGroupBar::WMSize(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  InitGroupSize();
}

void TCustomVXGroupBar::CMFontChanged(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  InitGroupSize();
}

void TCustomVXGroupBar::CMCtl3DChanged(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  if (auto* Active = GetActiveGroup()) {
    PlaceActiveGroup(SWP_NOACTIVATE);
    Active->Invalidate();
  }
  Invalidate();
}

void TCustomVXGroupBar::WMEraseBkgnd(TMessage& Message) {
  for (TVXOutBarGroup* G : FGroups) {
    if (G->Visible()) {
      Message.Result = 1;
      return;
    }
  }
  HOST_INHERITED_MESSAGE(Message);
}

}  // namespace vx
