// Keyboard and mouse hooks. Each run walks a snapshot of the chain taken when it starts, so that
// hooks removed or added inside a hook neither break the walk nor run in it.
#include <algorithm>

#include "manager.h"

namespace host {

namespace {

intptr_t CallFirstLive(const std::vector<std::shared_ptr<THook>>& Chain, size_t From, int Code,
                       intptr_t WParam, intptr_t LParam) {
  for (size_t I = From; I < Chain.size(); ++I) {
    if (!Chain[I]->Removed) {
      std::shared_ptr<const HOOKPROC> Proc = Chain[I]->Proc;
      return (*Proc)(Code, WParam, LParam);
    }
  }
  return 0;
}

class TWalkScope {
 public:
  explicit TWalkScope(std::vector<std::shared_ptr<THook>> Chain) {
    WM().Walks.push_back(std::move(Chain));
  }
  ~TWalkScope() { WM().Walks.pop_back(); }
  TWalkScope(const TWalkScope&) = delete;
  TWalkScope& operator=(const TWalkScope&) = delete;
};

}  // namespace

bool TWindowManager::RunHooks(int Kind, intptr_t WParam, intptr_t LParam) {
  std::vector<std::shared_ptr<THook>> Chain;
  for (const auto& H : Hooks) {
    if (H->Kind == Kind)
      Chain.push_back(H);
  }
  if (Chain.empty())
    return false;
  TCallScope Scope;
  TWalkScope Walk(Chain);
  return CallFirstLive(Chain, 0, HC_ACTION, WParam, LParam) != 0;
}

uint32_t GetCurrentThreadId() {
  return 1;
}

HHOOK SetWindowsHookEx(int Kind, HOOKPROC Proc, void* Module, uint32_t ThreadId) {
  (void)Module;
  (void)ThreadId;
  if (Kind != WH_KEYBOARD && Kind != WH_MOUSE)
    throw EWindowError("Hook kind " + std::to_string(Kind) + " is not supported");
  if (!Proc)
    throw EWindowError("SetWindowsHookEx needs a hook procedure");
  auto Hook = std::make_shared<THook>();
  Hook->Kind = Kind;
  Hook->Proc = std::make_shared<const HOOKPROC>(std::move(Proc));
  auto& Hooks = WM().Hooks;
  Hooks.insert(Hooks.begin(), Hook);
  return Hook.get();
}

void UnhookWindowsHookEx(HHOOK Hook) {
  auto& Hooks = WM().Hooks;
  auto It =
      std::find_if(Hooks.begin(), Hooks.end(), [&](const auto& H) { return H.get() == Hook; });
  if (It == Hooks.end())
    throw EWindowError("UnhookWindowsHookEx: unknown hook handle");
  (*It)->Removed = true;
  Hooks.erase(It);
}

intptr_t CallNextHookEx(HHOOK Hook, int Code, intptr_t WParam, intptr_t LParam) {
  TWindowManager& M = WM();
  for (auto Walk = M.Walks.rbegin(); Walk != M.Walks.rend(); ++Walk) {
    auto It =
        std::find_if(Walk->begin(), Walk->end(), [&](const auto& H) { return H.get() == Hook; });
    if (It == Walk->end())
      continue;
    // A copy: hooks called from here may start walks of their own.
    std::vector<std::shared_ptr<THook>> Chain = *Walk;
    return CallFirstLive(Chain, static_cast<size_t>(It - Walk->begin()) + 1, Code, WParam, LParam);
  }
  // Outside a walk: the live hooks of the same kind after Hook.
  auto It =
      std::find_if(M.Hooks.begin(), M.Hooks.end(), [&](const auto& H) { return H.get() == Hook; });
  if (It == M.Hooks.end())
    throw EWindowError("CallNextHookEx: unknown hook handle");
  std::vector<std::shared_ptr<THook>> Rest;
  for (auto Next = It + 1; Next != M.Hooks.end(); ++Next) {
    if ((*Next)->Kind == (*It)->Kind)
      Rest.push_back(*Next);
  }
  return CallFirstLive(Rest, 0, Code, WParam, LParam);
}

}  // namespace host
