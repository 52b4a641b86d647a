// Lifetime of the window manager's state: the backend, handle checks, procedure calls that keep
// windows alive while they run, and shutting everything down.
#include "manager.h"

#include <algorithm>

namespace host {

TWindowManager& TWindowManager::Get() {
  static TWindowManager Manager;
  return Manager;
}

TWindowManager::TWindowManager() {
  SetSysColorChangeHandler(&BroadcastSysColorChange);
}

TWindowManager::~TWindowManager() {
  SetSysColorChangeHandler(nullptr);
}

TBackend& TWindowManager::RequireBackend() {
  if (!Backend)
    throw EWindowError("No window backend is installed");
  return *Backend;
}

TWindow* TWindowManager::Check(HWND Window) const {
  if (!Tree.IsLive(Window))
    throw EWindowError("Invalid window handle");
  return Window;
}

intptr_t TWindowManager::Call(TWindow* W, uint32_t Msg, intptr_t WParam, intptr_t LParam) {
  TCallScope Scope;
  // A procedure replaced while it runs is retired, not freed, until no procedure runs (and the
  // window itself stays allocated as long), so it needs no reference of its own here.
  const TWndProc* Proc = W->Proc.get();
  if (Proc && *Proc)
    return (*Proc)(W, Msg, WParam, LParam);
  return DefWindowProc(W, Msg, WParam, LParam);
}

void TWindowManager::Shutdown() {
  while (!Tree.TopLevels().empty())
    DestroyWindow(Tree.TopLevels().front());
  Queue.Clear();
  Input.Clear();
  Hooks.Clear();
  Timers.Clear();
  DCs.Clear();
  Gate.Clear();
  Cursors.Clear();
  Tree.FreeDead();
}

void InstallBackend(TBackend* Backend) {
  TWindowManager& M = WM();
  if (M.Backend == Backend)
    return;
  if (M.Backend)
    M.Shutdown();
  M.Backend = Backend;
  if (Backend) {
    TSize Screen = Backend->ScreenSize();
    SetSystemMetric(SM_CXSCREEN, Screen.cx);
    SetSystemMetric(SM_CYSCREEN, Screen.cy);
  }
}

TBackend* CurrentBackend() {
  return WM().Backend;
}

void ShutdownWindowManager() {
  WM().Shutdown();
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> Result;
  const auto& Tops = WM().Tree.TopLevels();
  for (auto It = Tops.rbegin(); It != Tops.rend(); ++It) {
    if ((*It)->Visible())
      Result.push_back(*It);
  }
  return Result;
}

const TSurface& GetBackBuffer(HWND TopLevel) {
  TWindow* W = WM().Check(TopLevel);
  if (!W->BackBuffer)
    throw EWindowError("A child window has no back buffer of its own");
  return *W->BackBuffer;
}

}  // namespace host
