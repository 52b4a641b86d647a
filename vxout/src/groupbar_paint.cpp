// The group bar's geometry (slots, faces, the active area, the hit test) and its painting.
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

// ---- geometry

int TCustomVXGroupBar::GetButtonHeight(int Index) const {
  if (Index == -1 || GetGroup(Index)->CaptionAutoSize())
    return 2 * std::abs(Font()->Height()) + FButtonSpace;
  return GetGroup(Index)->CaptionHeight() + FButtonSpace;
}

TRect TCustomVXGroupBar::InnerRect() {
  TRect I = GetClientRect();
  if (FBorderStyle == bsSingle)
    I = Rect(I.Left + 1, I.Top + 1, I.Right - 1, I.Bottom - 1);
  return I;
}

TRect TCustomVXGroupBar::GetButtonRect(int Index) {
  int Count = GetGroupCount();
  if (Index < 0 || Index >= Count)
    throw EListError(Format(SListIndexError, {Index}));
  TRect I = InnerRect();
  TRect B = I;
  if (FActiveGroupIndex == -1 || Index <= FActiveGroupIndex) {
    B.Top = I.Top;
    for (int J = 0; J < Index; ++J)
      B.Top += GetButtonHeight(J);
    B.Bottom = B.Top + GetButtonHeight(Index) - FButtonSpace;
  } else {
    B.Bottom = I.Bottom;
    for (int J = Index + 1; J < Count; ++J)
      B.Bottom -= GetButtonHeight(J);
    B.Top = B.Bottom - GetButtonHeight(Index) + FButtonSpace;
  }
  return B;
}

TRect TCustomVXGroupBar::GetActiveGroupRect() {
  TRect R = InnerRect();
  int Count = GetGroupCount();
  if (Count == 0)
    return R;
  int A = FActiveGroupIndex;
  if (A == -1) {
    R.Top += Count * GetButtonHeight(-1);
    return R;
  }
  for (int J = 0; J <= A; ++J)
    R.Top += GetButtonHeight(J);
  for (int J = A + 1; J < Count; ++J)
    R.Bottom -= GetButtonHeight(J);
  if (A < Count - 1)
    R.Bottom += FButtonSpace;
  R.Top -= FButtonSpace;
  return R;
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
  TRect A = GetActiveGroupRect();
  if (X < I.Left || X > I.Right)
    return -1;
  if (Y < A.Top && Y > I.Top) {
    int D = Y - I.Top;
    for (int J = 0; J <= FActiveGroupIndex; ++J) {
      D -= GetButtonHeight(J);
      if (D <= 0)
        return J;
    }
  } else if (Y > A.Bottom && Y < I.Bottom - 1) {
    int D = Y - A.Bottom;
    for (int J = FActiveGroupIndex + 1; J < Count; ++J) {
      D -= GetButtonHeight(J);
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

void TCustomVXGroupBar::Paint() {
  TRect A = GetActiveGroupRect();
  PaintBorder(A);
  // Buttons wholly outside the area being painted are skipped, so painting a long bar costs what
  // is visible.
  TRect Clip = Canvas()->HandleAllocated() ? Canvas()->Handle()->ClipBox() : GetClientRect();
  for (int I = 0; I < GetGroupCount(); ++I) {
    TRect B = GetButtonRect(I);
    TRect Slot = Rect(B.Left - 1, B.Top, B.Right, B.Bottom + FButtonSpace);
    if (!IsRectEmpty(IntersectRect(Slot, Clip)))
      UpdateButton(I);
  }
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
  DrawOnCanvas([&] { DrawButton(Index); });
}

void TCustomVXGroupBar::DrawButton(int Index) {
  TVXOutBarGroup* Group = GetGroup(Index);
  HDC DC = Canvas()->Handle();
  TRect B = GetButtonRect(Index);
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
  TRect TextRect = Rect(B.Left + 1, B.Top + 1, B.Right - 1, B.Bottom - 1);
  if (Pressed)
    TextRect = OffsetRect(TextRect, 1, 1);
  static constexpr uint32_t AlignFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  DrawText(DC, Group->Caption(), TextRect,
           DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS |
               AlignFlags[static_cast<int>(Group->CaptionAlignment())]);

  bool LastAfterActive = Index == GetGroupCount() - 1 && Index > FActiveGroupIndex;
  if (FButtonSpace > 0 && !LastAfterActive) {
    int Top = B.Bottom;
    int Bottom = B.Bottom + FButtonSpace - 1;
    if (Index != FActiveGroupIndex)
      DC->FillRect(Rect(B.Left - 1, Top, B.Right, Bottom + 1), FButtonSpaceColor);
    else if (FBorderStyle == bsSingle && Ctl3D())
      VLine(DC, B.Left - 1, Top, Bottom, clBlack);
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
