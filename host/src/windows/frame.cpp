// The default window procedure, and the non-client frame the window manager draws: a one-pixel
// border, a raised dialog frame, a sunken client edge, and for captioned windows a title bar.
#include <algorithm>
#include <cstring>

#include "host/graphics/edges.h"
#include "host/graphics/text.h"
#include "manager.h"

namespace host {

namespace {

void DrawFrame(TWindow* W) {
  TWindowManager& M = WM();
  if (!TWindowManager::HasFrame(W))
    return;
  HDC DC = GetDCEx(W, nullptr, DCX_WINDOW | DCX_USESTYLE);
  // Clipping out the client area lets the fills below work on whole rectangles without touching
  // the window's contents.
  DC->ExcludeClipRect(W->Client);
  // R is what remains inside the parts drawn so far; each part narrows it for the next.
  TRect R = WindowSizeRect(W);
  const bool Caption = M.HasCaptionFrame(W);
  if (Caption || ((W->Style & WS_DLGFRAME) && !(W->Style & WS_BORDER))) {
    DrawEdge(DC, R, EDGE_RAISED, BF_RECT | BF_ADJUST);
    // The raised edge has used two pixels and BF_ADJUST has moved R past them, so counting starts
    // at 2. A frame width of 3 leaves one ring to fill.
    for (int I = 2; I < GetSystemMetrics(SM_CXDLGFRAME); ++I) {
      DC->FrameRect(R, clBtnFace);
      R = InflateRect(R, -1, -1);
    }
  } else if (W->Style & WS_BORDER) {
    DC->FrameRect(R, clWindowFrame);
    R = InflateRect(R, -1, -1);
  }
  if (Caption) {
    const bool Active = M.Input.Active() == W && M.Input.AppActive();
    // The bar is one pixel shorter than SM_CYCAPTION and the line filled below it makes up the
    // difference: a metric of 19 gives 18 rows of caption colour and one of face colour.
    TRect Bar{R.Left, R.Top, R.Right, R.Top + GetSystemMetrics(SM_CYCAPTION) - 1};
    DC->FillRect(Bar, Active ? clActiveCaption : clInactiveCaption);
    DC->FillRect({R.Left, Bar.Bottom, R.Right, Bar.Bottom + 1}, clBtnFace);
    if (!W->Text.empty()) {
      TDCStateGuard Guard(DC);
      DC->SetBkMode(TRANSPARENT);
      DC->SetTextColor(Active ? clCaptionText : clInactiveCaptionText);
      TRect TextRect = InflateRect(Bar, -4, 0);
      DrawText(DC, W->Text, TextRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    R.Top = Bar.Bottom + 1;
  }
  if (W->ExStyle & WS_EX_CLIENTEDGE)
    DrawEdge(DC, R, EDGE_SUNKEN, BF_RECT);
  ReleaseDC(W, DC);
}

void FrameChanged(TWindow* W) {
  if (TWindowManager::HasFrame(W) && TWindowManager::Paintable(W)) {
    // Only marks the frame as due for drawing; the drawing itself happens in DrawFrame, on
    // WM_NCPAINT.
    W->FrameNeeded = true;
    WM().RefreshPaintState(W);
  }
}

intptr_t DefSetCursor(TWindow* W, intptr_t WParam, intptr_t LParam) {
  TWindowManager& M = WM();
  // A parent may decide the cursor over its children.
  if (W->Parent && M.Call(W->Parent, WM_SETCURSOR, WParam, LParam) != 0)
    return 1;
  // Hit codes can be negative, so the low word is sign-extended: 0xFFFE must read as -2, not
  // 65534.
  const int Hit = static_cast<int16_t>(LOWORD(LParam));
  if (Hit == HTCLIENT) {
    if (HCURSOR Cursor = W->Class->Class.hCursor) {
      SetCursor(Cursor);
      return 1;
    }
    return 0;
  }
  // Returns 0 although the arrow is set, so a child that asked this window goes on to choose its
  // own cursor.
  SetCursor(LoadCursor(IDC_ARROW));
  return 0;
}

}  // namespace

int TWindowManager::DefaultHitTest(TWindow* W, TPoint Screen) const {
  // Steps back from the client origin to the window's corner: a client area at (103, 122) on
  // screen and (3, 22) in the window puts the corner at (100, 100).
  TPoint Origin = Sub(ClientOriginOnScreen(W), W->Client.TopLeft());
  TPoint P = Sub(Screen, Origin);
  if (!PtInRect(WindowSizeRect(W), P))
    return HTNOWHERE;
  if (PtInRect(W->Client, P))
    return HTCLIENT;
  // The client area is ruled out by now, so a point outside the caption bar can only be on the
  // border.
  if (HasCaptionFrame(W)) {
    int32_t F = GetSystemMetrics(SM_CXDLGFRAME);
    TRect Bar{F, F, W->Width() - F, F + GetSystemMetrics(SM_CYCAPTION)};
    if (PtInRect(Bar, P))
      return HTCAPTION;
  }
  return HTBORDER;
}

intptr_t DefWindowProc(HWND Window, uint32_t Msg, intptr_t WParam, intptr_t LParam) {
  TWindowManager& M = WM();
  TWindow* W = M.Check(Window);
  switch (Msg) {
    case WM_NCCREATE:
      return 1;
    case WM_NCCALCSIZE: {
      auto* Params = reinterpret_cast<NCCALCSIZE_PARAMS*>(LParam);
      TRect In = M.FrameInsets(W);
      TRect& R = Params->rgrc[0];
      // The rectangle comes in as the whole window and goes out as the client area, changed in
      // place.
      R = {R.Left + In.Left, R.Top + In.Top, R.Right - In.Right, R.Bottom - In.Bottom};
      return 0;
    }
    case WM_NCHITTEST:
      return M.DefaultHitTest(W, {GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)});
    case WM_NCPAINT:
      DrawFrame(W);
      return 0;
    case WM_NCACTIVATE:
      // Only a caption changes colour with activation, so other frames need no redraw.
      if (M.HasCaptionFrame(W))
        FrameChanged(W);
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT Paint;
      BeginPaint(W, Paint);
      EndPaint(W, Paint);
      return 0;
    }
    case WM_ERASEBKGND: {
      TColor Background = W->Class->Class.hbrBackground;
      // Returning 0 reports that the background was not erased.
      if (Background == clNone || !WParam)
        return 0;
      reinterpret_cast<HDC>(WParam)->FillRect(ClientSizeRect(W), Background);
      return 1;
    }
    case WM_SETTEXT:
      W->Text = LParam ? reinterpret_cast<const char*>(LParam) : "";
      if (M.HasCaptionFrame(W))
        FrameChanged(W);
      return 1;
    case WM_GETTEXTLENGTH:
      return static_cast<intptr_t>(W->Text.size());
    case WM_GETTEXT: {
      if (WParam <= 0 || !LParam)
        return 0;
      // One byte is kept for the terminator: a buffer of 4 and the text "Hello" give "Hel" and a
      // result of 3.
      size_t Count = std::min(W->Text.size(), static_cast<size_t>(WParam) - 1);
      std::memcpy(reinterpret_cast<char*>(LParam), W->Text.data(), Count);
      reinterpret_cast<char*>(LParam)[Count] = '\0';
      return static_cast<intptr_t>(Count);
    }
    case WM_WINDOWPOSCHANGED: {
      const auto* Pos = reinterpret_cast<const WINDOWPOS*>(LParam);
      if (!(Pos->flags & SWP_NOCLIENTSIZE))
        M.Call(W, WM_SIZE, SIZE_RESTORED, MAKELPARAM(W->Client.Width(), W->Client.Height()));
      // The WM_SIZE handler may have destroyed the window, so check that W is still live before
      // reading it again.
      if (!(Pos->flags & SWP_NOCLIENTMOVE) && M.Tree.IsLive(W)) {
        // W->Client is relative to the window, so adding the window's own corner gives the client
        // origin in the coordinates of W->Rect.
        TPoint Origin = Add(W->Rect.TopLeft(), W->Client.TopLeft());
        M.Call(W, WM_MOVE, 0, MAKELPARAM(Origin.X, Origin.Y));
      }
      return 0;
    }
    case WM_SETREDRAW:
      W->NoRedraw = WParam == 0;
      return 0;
    case WM_CLOSE:
      DestroyWindow(W);
      return 0;
    case WM_SETCURSOR:
      return DefSetCursor(W, WParam, LParam);
    case WM_MOUSEACTIVATE:
      if (W->Parent) {
        // Any nonzero answer from the parent wins; 0 leaves the decision here.
        if (intptr_t Answer = M.Call(W->Parent, WM_MOUSEACTIVATE, WParam, LParam))
          return Answer;
      }
      return MA_ACTIVATE;
    case WM_ACTIVATE:
      // Focus already on W or on one of its children is kept, so activation does not pull it away
      // from a control.
      if (LOWORD(WParam) != WA_INACTIVE && M.Input.Focus() != W &&
          !(M.Input.Focus() && IsChild(W, M.Input.Focus())))
        SetFocus(W);
      return 0;
    case WM_MOUSEWHEEL:
      // An unhandled wheel message climbs from parent to parent until a window handles it or a
      // window without a parent returns 0.
      return W->Parent ? M.Call(W->Parent, Msg, WParam, LParam) : 0;
    case WM_CANCELMODE:
      // Capture held by another window is left alone.
      if (M.Input.Capture() == W)
        ReleaseCapture();
      return 0;
    default:
      return 0;
  }
}

}  // namespace host
