#include "vxout/listviewex.h"

#include <algorithm>
#include <cstdint>

#include "host/graphics/offscreen.h"
#include "host/windows/messages.h"
#include "host/windows/paint.h"

namespace vx {

using namespace host;

HOST_IMPLEMENT_CLASS(TCustomVXListViewEx)

TCustomVXListViewEx::TCustomVXListViewEx(TComponent* Owner)
    : TCustomListView(Owner), FBackground(std::make_unique<TBitmap>()) {
  FBackground->OnChange = TNotifyEvent([this](TObject* Sender) { OnBkChange(Sender); });
}

TCustomVXListViewEx::~TCustomVXListViewEx() = default;

void TCustomVXListViewEx::DeclareProperties(TPropertyDecl<TCustomVXListViewEx>& P) {
  P.Object("Background", &TCustomVXListViewEx::Background, &TCustomVXListViewEx::SetBackground);
  P.Enum("BackgroundMode", &TCustomVXListViewEx::BackgroundMode,
         &TCustomVXListViewEx::SetBackgroundMode)
      .Default(bkmNone);
  P.Color("GradientBeginColor", &TCustomVXListViewEx::GradientBeginColor,
          &TCustomVXListViewEx::SetGradientBeginColor)
      .Default(clBlue);
  P.Color("GradientEndColor", &TCustomVXListViewEx::GradientEndColor,
          &TCustomVXListViewEx::SetGradientEndColor)
      .Default(clBlack);
  P.Enum("BorderStyle", &TCustomVXListViewEx::BorderStyle, &TCustomVXListViewEx::SetBorderStyle)
      .Default(bsSingle);
  P.Publish("Ctl3D");
}

// ---- properties

void TCustomVXListViewEx::SetBackground(TBitmap* Value) {
  FBackground->Assign(Value);
}

void TCustomVXListViewEx::SetBackgroundMode(TBackgroundModeGlobal Value) {
  if (Value == FBackgroundMode)
    return;
  FBackgroundMode = Value;
  UpdateBackground();
}

void TCustomVXListViewEx::SetGradientBeginColor(TColor Value) {
  if (Value == FGradientBeginColor)
    return;
  FGradientBeginColor = Value;
  if (GradientShown())
    UpdateBackground();
}

void TCustomVXListViewEx::SetGradientEndColor(TColor Value) {
  if (Value == FGradientEndColor)
    return;
  FGradientEndColor = Value;
  if (GradientShown())
    UpdateBackground();
}

void TCustomVXListViewEx::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle)
    return;
  FBorderStyle = Value;
  RecreateWnd();
}

void TCustomVXListViewEx::CreateParams(TCreateParams& Params) {
  TCustomListView::CreateParams(Params);
  if (FBorderStyle != bsSingle)
    return;
  if (Ctl3D())
    Params.ExStyle |= WS_EX_CLIENTEDGE;
  else
    Params.Style |= WS_BORDER;
}

void TCustomVXListViewEx::OnBkChange(TObject*) {
  UpdateBackground();
}

void TCustomVXListViewEx::UpdateBackground() {
  Invalidate();
}

// ---- painting

void TCustomVXListViewEx::LastPaint() {}

void TCustomVXListViewEx::WMPaint(TMessage& Message) {
  TCanvas& C = *Canvas();
  struct TLock {
    TCanvas& C;
    explicit TLock(TCanvas& Canvas) : C(Canvas) { C.Lock(); }
    ~TLock() { C.Unlock(); }
  } Lock(C);
  if (auto* Given = reinterpret_cast<HDC>(Message.WParam)) {
    Message.WParam = 0;
    PaintPass(Given);
    return;
  }
  struct TWindowDC {
    HWND Window;
    HDC DC;
    ~TWindowDC() { ReleaseDC(Window, DC); }
  } Window{Handle(), GetDC(Handle())};
  // The whole visible client area, marked painted before drawing so that a repaint asked for
  // while the pass runs is not lost.
  const TRect Clip = Window.DC->ClipBox();
  ValidateRect(Window.Window, &Clip);
  if (IsRectEmpty(Clip))
    return;
  TOffscreenPaint Buffer(Window.DC, Clip);
  PaintPass(Buffer.DC());
  Buffer.Present();
}

void TCustomVXListViewEx::PaintPass(HDC DC) {
  TCanvas& C = *Canvas();
  struct TRelease {
    TCanvas& C;
    ~TRelease() { C.SetHandle(nullptr); }
  } Release{C};
  C.SetHandle(DC);
  C.Font().Assign(Font());
  DrawBackGround(GetClientRect());
  Paint();
  LastPaint();
}

void TCustomVXListViewEx::DrawBackGround(const TRect& A) {
  // The area takes in the pixel column and row just past A (held at the 32-bit limit).
  auto OnePast = [](int32_t Edge) { return Edge == INT32_MAX ? Edge : Edge + 1; };
  const TRect R{A.Left, A.Top, OnePast(A.Right), OnePast(A.Bottom)};
  const bool Picture = FBackground->Empty() ? GradientShown() : FBackgroundMode != bkmNone;
  TCanvas& C = *Canvas();
  // The brush is selected before the clip is saved, so restoring the state keeps the canvas's
  // tools in step with its context.
  C.Brush().SetColor(Color());
  HDC DC = C.Handle();
  if (!Picture) {
    C.FillRect(R);
    return;
  }
  TDCStateGuard Guard(DC);
  DC->IntersectClipRect(R);
  DrawPicture(R);
}

void TCustomVXListViewEx::DrawPicture(const TRect& R) {
  TCanvas& C = *Canvas();
  const int32_t W = ClientWidth();
  const int32_t H = ClientHeight();
  TBitmap* B = FBackground.get();
  switch (FBackgroundMode) {
    case bkmGradientHorz:
    case bkmGradientVert:
      FillGradient(C.Handle(), W, H, FGradientBeginColor, FGradientEndColor,
                   FBackgroundMode == bkmGradientVert);
      break;
    case bkmCenter:
      C.FillRect(R);
      C.Draw((W - B->Width()) / 2, (H - B->Height()) / 2, B);
      break;
    case bkmStretch:
      C.StretchDraw(Rect(0, 0, W, H), B);
      break;
    case bkmTile: {
      // Tiles that miss the drawable area would draw nothing: the ranges of columns and rows
      // are narrowed to it, so a huge rectangle costs no more than the pixels it can show.
      const TRect Area = IntersectRect(R, C.Handle()->ClipBox());
      if (IsRectEmpty(Area))
        break;
      const int64_t TW = B->Width();
      const int64_t TH = B->Height();
      for (int64_t I = Area.Left / TW; I <= (int64_t{Area.Right} + TW - 1) / TW; ++I) {
        for (int64_t J = Area.Top / TH; J <= (int64_t{Area.Bottom} + TH - 1) / TH; ++J)
          C.Draw(static_cast<int32_t>(I * TW), static_cast<int32_t>(J * TH), B);
      }
      break;
    }
    case bkmNone:
      break;
  }
}

}  // namespace vx
