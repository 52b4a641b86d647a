#include "menuloop.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "host/controls/forms.h"
#include "host/core/exceptions.h"
#include "host/graphics/canvas.h"
#include "host/graphics/edges.h"
#include "host/graphics/fonts.h"
#include "host/graphics/text.h"
#include "host/graphics/theme.h"
#include "host/stdctrls/menus.h"
#include "host/windows/hooks.h"
#include "host/windows/paint.h"
#include "host/windows/queue.h"
#include "host/windows/window.h"

namespace host {

namespace {

constexpr int kFrame = 3;    // the raised edge and one pixel of padding
constexpr int kGutter = 18;  // left margin for the tick, right margin for the arrow
constexpr int kSeparatorHeight = 8;
constexpr int kMinTextWidth = 60;
constexpr const char* kWindowClass = "HostPopupMenu";

enum class TMouseKind { Move, Down, Up, Other };

TMouseKind MouseKind(intptr_t Msg) {
  switch (Msg) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      return TMouseKind::Move;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDBLCLK:
      return TMouseKind::Down;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONUP:
      return TMouseKind::Up;
    default:
      return TMouseKind::Other;
  }
}

bool Selectable(const TMenuItem* Item) {
  return Item->Visible() && !Item->IsLine();
}

// One open menu window: the items of Parent, their rectangles, the highlighted one.
struct TLevel {
  TMenuItem* Parent = nullptr;
  HWND Window = nullptr;
  std::vector<TMenuItem*> Items;  // the visible ones
  std::vector<TRect> Rects;       // client rectangles of Items
  int Hot = -1;
};

class TMenuLoop {
 public:
  explicit TMenuLoop(TMenuItem* Root) : FRoot(Root) {}
  ~TMenuLoop();
  TMenuItem* Run(TPoint At);

 private:
  void Open(TMenuItem* Parent, TPoint At);
  void CloseAbove(size_t Depth);
  void SetHot(size_t Depth, int Index);
  // Chooses the item: a submenu opens, an enabled command ends the loop.
  void Choose(size_t Depth, int Index);
  void MoveHot(int Step);
  intptr_t OnKey(int Key, bool Released);
  intptr_t OnMouse(intptr_t Msg, TPoint Screen);
  // The level and item under a screen point; false outside every menu window.
  bool HitTest(TPoint Screen, size_t& Depth, int& Index) const;
  void Paint(TLevel& Level, HDC DC);
  void Close(TMenuItem* Chosen) {
    FChosen = Chosen;
    FDone = true;
    // The input that closed the menu was eaten by a hook, so no message came of it: wake the
    // wait in HandleMessage, which would otherwise go on waiting.
    PostMessage(nullptr, WM_NULL);
  }

  TMenuItem* FRoot;
  std::vector<std::unique_ptr<TLevel>> FLevels;
  HHOOK FKeyHook = nullptr;
  HHOOK FMouseHook = nullptr;
  int FAppHook = 0;  // on the application window: deactivation closes the menu
  TFont FFont;
  bool FDone = false;
  TMenuItem* FChosen = nullptr;
};

void RegisterWindowClass() {
  if (GetClassInfo(kWindowClass))
    return;
  WNDCLASS C;
  C.lpszClassName = kWindowClass;
  C.lpfnWndProc = DefWindowProc;
  RegisterClass(C);
}

TMenuLoop::~TMenuLoop() {
  CloseAbove(0);
  if (FKeyHook)
    UnhookWindowsHookEx(FKeyHook);
  if (FMouseHook)
    UnhookWindowsHookEx(FMouseHook);
  if (FAppHook && HasApplication())
    Application().UnhookMainWindow(FAppHook);
}

TMenuItem* TMenuLoop::Run(TPoint At) {
  TApplication& App = Application();
  bool AnyVisible = false;
  for (int I = 0; I < FRoot->Count(); ++I)
    AnyVisible |= FRoot->Items(I)->Visible();
  if (!AnyVisible)
    return nullptr;
  RegisterWindowClass();
  Open(FRoot, At);
  FKeyHook = SetWindowsHookEx(
      WH_KEYBOARD,
      [this](int Code, intptr_t WParam, intptr_t LParam) -> intptr_t {
        if (Code != HC_ACTION)
          return CallNextHookEx(FKeyHook, Code, WParam, LParam);
        return OnKey(static_cast<int>(WParam), (LParam & (intptr_t{1} << 31)) != 0);
      },
      nullptr, GetCurrentThreadId());
  FMouseHook = SetWindowsHookEx(
      WH_MOUSE,
      [this](int Code, intptr_t WParam, intptr_t LParam) -> intptr_t {
        // The hooks installed before the menu see its input too, as they would on a platform
        // whose menus run a message loop of their own; the menu then keeps it from the windows.
        CallNextHookEx(FMouseHook, Code, WParam, LParam);
        if (Code != HC_ACTION)
          return 0;
        return OnMouse(WParam, reinterpret_cast<const MOUSEHOOKSTRUCT*>(LParam)->pt);
      },
      nullptr, GetCurrentThreadId());
  // Another program coming to the front closes the menu, as a press outside it does.
  FAppHook = App.HookMainWindow([this](TMessage& Message) {
    if (Message.Msg == WM_ACTIVATEAPP && !Message.WParam)
      Close(nullptr);
    return false;
  });
  while (!FDone && !App.Terminated())
    App.HandleMessage();
  return FChosen;
}

void TMenuLoop::Open(TMenuItem* Parent, TPoint At) {
  auto Level = std::make_unique<TLevel>();
  Level->Parent = Parent;
  for (int I = 0; I < Parent->Count(); ++I) {
    if (Parent->Items(I)->Visible())
      Level->Items.push_back(Parent->Items(I));
  }
  auto Face = GetFontFace(FFont.Desc());
  const int Line = Face->Metrics().tmHeight + 6;
  int TextWidth = kMinTextWidth;
  for (TMenuItem* Item : Level->Items) {
    TextWidth = std::max(TextWidth, Face->TextWidth(Item->Caption()));
  }
  const int Width = 2 * kFrame + 2 * kGutter + TextWidth;
  int Y = kFrame;
  for (TMenuItem* Item : Level->Items) {
    int H = Item->IsLine() ? kSeparatorHeight : Line;
    Level->Rects.push_back(Rect(kFrame, Y, Width - kFrame, Y + H));
    Y += H;
  }
  const int Height = Y + kFrame;
  // Keep the window on the screen: move it left or up when it would run off.
  const int ScreenW = GetSystemMetrics(SM_CXSCREEN), ScreenH = GetSystemMetrics(SM_CYSCREEN);
  int X = std::max(std::min(At.X, ScreenW - Width), 0);
  int Top = std::max(std::min(At.Y, ScreenH - Height), 0);
  TLevel* L = Level.get();
  L->Window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kWindowClass, "", WS_POPUP, X, Top,
                             Width, Height, nullptr);
  FLevels.push_back(std::move(Level));
  SetWindowProc(L->Window, [this, L](HWND W, uint32_t Msg, intptr_t WP, intptr_t LP) -> intptr_t {
    if (Msg == WM_PAINT) {
      PAINTSTRUCT PS;
      HDC DC = BeginPaint(W, PS);
      Paint(*L, DC);
      EndPaint(W, PS);
      return 0;
    }
    if (Msg == WM_ERASEBKGND)
      return 1;  // Paint covers every pixel
    return DefWindowProc(W, Msg, WP, LP);
  });
  ShowWindow(L->Window, SW_SHOWNOACTIVATE);
}

void TMenuLoop::CloseAbove(size_t Depth) {
  while (FLevels.size() > Depth) {
    DestroyWindow(FLevels.back()->Window);
    FLevels.pop_back();
  }
}

void TMenuLoop::SetHot(size_t Depth, int Index) {
  TLevel& L = *FLevels[Depth];
  if (L.Hot == Index)
    return;
  L.Hot = Index;
  InvalidateRect(L.Window, nullptr, false);
}

void TMenuLoop::Choose(size_t Depth, int Index) {
  TMenuItem* Item = FLevels[Depth]->Items[Index];
  if (!Selectable(Item) || !Item->Enabled())
    return;
  if (Item->Count() == 0) {
    Close(Item);
    return;
  }
  // A submenu opens beside its item and takes the keys, its first item highlighted.
  CloseAbove(Depth + 1);
  const TLevel& L = *FLevels[Depth];
  TPoint At =
      ClientToScreen(L.Window, {L.Rects[Index].Right + kFrame, L.Rects[Index].Top - kFrame});
  Open(Item, At);
  TLevel& Sub = *FLevels.back();
  for (int I = 0; I < static_cast<int>(Sub.Items.size()); ++I) {
    if (Selectable(Sub.Items[I])) {
      SetHot(FLevels.size() - 1, I);
      break;
    }
  }
}

void TMenuLoop::MoveHot(int Step) {
  TLevel& L = *FLevels.back();
  const int N = static_cast<int>(L.Items.size());
  int I = L.Hot;
  for (int Tries = 0; Tries < N; ++Tries) {
    I = I < 0 ? (Step > 0 ? 0 : N - 1) : (I + Step + N) % N;
    if (Selectable(L.Items[I])) {
      SetHot(FLevels.size() - 1, I);
      return;
    }
  }
}

intptr_t TMenuLoop::OnKey(int Key, bool Released) {
  if (Released || FDone)
    return 1;  // the menu has the keyboard: nothing reaches the windows below it
  const size_t Top = FLevels.size() - 1;
  TLevel& L = *FLevels.back();
  switch (Key) {
    case VK_DOWN:
      MoveHot(1);
      break;
    case VK_UP:
      MoveHot(-1);
      break;
    case VK_RIGHT:
      if (L.Hot >= 0 && L.Items[L.Hot]->Count() > 0)
        Choose(Top, L.Hot);
      break;
    case VK_LEFT:
      if (Top > 0)
        CloseAbove(Top);
      break;
    case VK_ESCAPE:
      if (Top > 0)
        CloseAbove(Top);
      else
        Close(nullptr);
      break;
    case VK_RETURN:
      if (L.Hot >= 0)
        Choose(Top, L.Hot);
      break;
    default: {
      // An item's & key: the only item with it is chosen, several take turns being highlighted.
      std::vector<int> Matches;
      for (int I = 0; I < static_cast<int>(L.Items.size()); ++I) {
        if (Selectable(L.Items[I]) && GetHotkey(L.Items[I]->Caption()) == Key)
          Matches.push_back(I);
      }
      if (Matches.size() == 1) {
        Choose(Top, Matches[0]);
      } else if (!Matches.empty()) {
        auto Next = std::upper_bound(Matches.begin(), Matches.end(), L.Hot);
        SetHot(Top, Next == Matches.end() ? Matches[0] : *Next);
      }
      break;
    }
  }
  return 1;
}

bool TMenuLoop::HitTest(TPoint Screen, size_t& Depth, int& Index) const {
  for (size_t D = FLevels.size(); D-- > 0;) {
    const TLevel& L = *FLevels[D];
    if (!PtInRect(GetWindowRect(L.Window), Screen))
      continue;
    Depth = D;
    Index = -1;
    TPoint P = ScreenToClient(L.Window, Screen);
    for (int I = 0; I < static_cast<int>(L.Rects.size()); ++I) {
      if (PtInRect(L.Rects[I], P))
        Index = I;
    }
    return true;
  }
  return false;
}

intptr_t TMenuLoop::OnMouse(intptr_t Msg, TPoint Screen) {
  if (FDone)
    return 1;
  size_t Depth = 0;
  int Index = -1;
  const bool Inside = HitTest(Screen, Depth, Index);
  switch (MouseKind(Msg)) {
    case TMouseKind::Down:
      if (!Inside)
        Close(nullptr);  // a press outside the menu closes it and goes nowhere else
      break;
    case TMouseKind::Move:
      if (Inside && Index >= 0 && Index != FLevels[Depth]->Hot) {
        CloseAbove(Depth + 1);
        if (Selectable(FLevels[Depth]->Items[Index])) {
          SetHot(Depth, Index);
          if (FLevels[Depth]->Items[Index]->Count() > 0 && FLevels[Depth]->Items[Index]->Enabled())
            Choose(Depth, Index);
        } else {
          SetHot(Depth, -1);
        }
      }
      break;
    case TMouseKind::Up:
      if (Inside && Index >= 0 && FLevels[Depth]->Items[Index]->Count() == 0)
        Choose(Depth, Index);
      break;
    case TMouseKind::Other:
      break;
  }
  return 1;
}

void TMenuLoop::Paint(TLevel& L, HDC DC) {
  TCanvas C;
  C.SetHandle(DC);
  C.Font().Assign(&FFont);
  TRect Client = GetClientRect(L.Window);
  C.Brush().SetColor(clMenu);
  C.FillRect(Client);
  TRect Edge = Client;
  DrawEdge(DC, Edge, EDGE_RAISED, BF_RECT);
  for (size_t I = 0; I < L.Items.size(); ++I) {
    const TMenuItem* Item = L.Items[I];
    TRect R = L.Rects[I];
    if (Item->IsLine()) {
      TRect Line = Rect(R.Left + 1, R.Top + R.Height() / 2 - 1, R.Right - 1, R.Bottom);
      DrawEdge(DC, Line, EDGE_ETCHED, BF_TOP);
      continue;
    }
    const bool Hot = static_cast<int>(I) == L.Hot;
    TColor Ink = !Item->Enabled() ? clGrayText : Hot ? clHighlightText : clMenuText;
    if (Hot) {
      C.Brush().SetColor(clHighlight);
      C.FillRect(R);
    }
    C.Pen().SetColor(Ink);
    if (Item->Checked()) {
      // A tick, three pixels thick, centred in the left margin.
      const int X = R.Left + 5, Y = R.Top + R.Height() / 2 - 1;
      for (int T = 0; T < 3; ++T) {
        C.MoveTo(X, Y + T);
        C.LineTo(X + 2, Y + 2 + T);
        C.LineTo(X + 7, Y - 3 + T);
      }
    }
    if (Item->Count() > 0) {
      C.Brush().SetColor(Ink);
      const int X = R.Right - kGutter / 2 - 2, Y = R.Top + R.Height() / 2;
      const TPoint Arrow[] = {{X, Y - 4}, {X + 4, Y}, {X, Y + 4}};
      C.Polygon(Arrow);
    }
    C.Brush().SetStyle(bsClear);
    C.Font().SetColor(Ink);
    TRect Text = Rect(R.Left + kGutter, R.Top, R.Right - kGutter, R.Bottom);
    DrawText(C.Handle(), Item->Caption(), Text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  }
  C.SetHandle(nullptr);
}

}  // namespace

TMenuItem* RunMenuLoop(TMenuItem* Root, TPoint At) {
  TMenuLoop Loop(Root);
  return Loop.Run(At);
}

}  // namespace host
