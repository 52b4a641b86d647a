#include "vxout/mousemanager.h"

#include <algorithm>
#include <utility>

#include "host/controls/forms.h"
#include "host/core/exceptions.h"
#include "host/windows/hooks.h"

namespace vx {

using namespace host;

HOST_IMPLEMENT_CLASS(TMouseManager)

namespace {

// A plain pointer: a manager still alive at exit is left alone, since the window manager whose
// hook it holds may already be gone by then.
TMouseManager* GMouseManager = nullptr;
HHOOK GMouseHook = nullptr;
// The application whose window the manager hooked, and the id of that hook.
TApplication* GHookedApplication = nullptr;
int GMainWindowHook = 0;

intptr_t MouseHookProc(int Code, intptr_t WParam, intptr_t LParam) {
  switch (WParam) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
      if (GMouseManager)
        GMouseManager->CallHandlers(WM_MOUSEDOWN);
      break;
    default:
      break;
  }
  return CallNextHookEx(GMouseHook, Code, WParam, LParam);
}

}  // namespace

TMouseManager::TMouseManager() {
  try {
    GMouseHook = SetWindowsHookEx(WH_MOUSE, MouseHookProc, nullptr, GetCurrentThreadId());
  } catch (const Exception&) {
    GMouseHook = nullptr;
  }
  if (HasApplication()) {
    GHookedApplication = &Application();
    GMainWindowHook =
        GHookedApplication->HookMainWindow([this](TMessage& M) { return MainWndProc(M); });
  }
}

TMouseManager::~TMouseManager() {
  if (GHookedApplication && HasApplication() && &Application() == GHookedApplication)
    GHookedApplication->UnhookMainWindow(GMainWindowHook);
  GHookedApplication = nullptr;
  GMainWindowHook = 0;
  if (GMouseHook) {
    // The window manager forgets its hooks when its backend goes; nothing is left to remove.
    try {
      UnhookWindowsHookEx(GMouseHook);
    } catch (const Exception&) {
    }
    GMouseHook = nullptr;
  }
}

void TMouseManager::AddHandler(TObject* Handler) {
  if (std::find(FHandlers.begin(), FHandlers.end(), Handler) == FHandlers.end())
    FHandlers.push_back(Handler);
}

void TMouseManager::RemoveHandler(TObject* Handler) {
  std::erase(FHandlers, Handler);
}

void TMouseManager::CallHandlers(uint32_t Msg) {
  // A handler may take itself or others out; an object taken out may already be gone, so each
  // is looked up in the live list before it is called.
  const std::vector<TObject*> Called = FHandlers;
  for (auto It = Called.rbegin(); It != Called.rend(); ++It) {
    if (std::find(FHandlers.begin(), FHandlers.end(), *It) == FHandlers.end())
      continue;
    TMessage Notice{Msg, 0, 0, 0};
    (*It)->Dispatch(Notice);
  }
}

bool TMouseManager::MainWndProc(TMessage& Message) {
  if (Message.Msg == WM_ACTIVATEAPP && (Message.WParam & 0xFF) == 0)
    CallHandlers(WM_APPLOSTFOCUS);
  return false;
}

TMouseManager* GetMouseManager() {
  if (!GMouseManager) {
    static const bool FreedWithTheControls = (AddDoneControlsProc(FreeMouseManager), true);
    (void)FreedWithTheControls;
    GMouseManager = new TMouseManager;
  }
  return GMouseManager;
}

void FreeMouseManager() {
  delete std::exchange(GMouseManager, nullptr);
}

bool MouseManagerExists() {
  return GMouseManager != nullptr;
}

}  // namespace vx
