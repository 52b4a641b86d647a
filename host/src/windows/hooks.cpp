// Keyboard and mouse hooks.
#include <algorithm>

#include "manager.h"

namespace host {

namespace {

// Ties a snapshot's time on FWalks to the C++ scope of the run that took it. The destructor pops
// even when a hook procedure throws, so the last entry is always the innermost run.
class TWalkScope {
 public:
  TWalkScope(std::vector<std::vector<std::shared_ptr<THook>>>& Walks,
             std::vector<std::shared_ptr<THook>> Chain)
      : FWalks(Walks) {
    FWalks.push_back(std::move(Chain));
  }
  ~TWalkScope() { FWalks.pop_back(); }
  TWalkScope(const TWalkScope&) = delete;
  TWalkScope& operator=(const TWalkScope&) = delete;

 private:
  std::vector<std::vector<std::shared_ptr<THook>>>& FWalks;
};

}  // namespace

intptr_t THookChain::CallFirstLive(const TChain& Chain, size_t From, int Code, intptr_t WParam,
                                   intptr_t LParam) {
  // Removed is read just before the call. With the snapshot [A, B, C], if A unhooks B and then
  // calls on from index 1, B is skipped and C runs. One procedure is called at most; later ones
  // run only if it passes the event on.
  for (size_t I = From; I < Chain.size(); ++I) {
    if (!Chain[I]->Removed) {
      std::shared_ptr<const HOOKPROC> Proc = Chain[I]->Proc;
      return (*Proc)(Code, WParam, LParam);
    }
  }
  return 0;
}

HHOOK THookChain::Add(int Kind, HOOKPROC Proc) {
  auto Hook = std::make_shared<THook>();
  Hook->Kind = Kind;
  Hook->Proc = std::make_shared<const HOOKPROC>(std::move(Proc));
  // FHooks owns the hook and the handle is its bare address, so callers must not use the handle
  // after Remove.
  FHooks.insert(FHooks.begin(), Hook);
  return Hook.get();
}

void THookChain::Remove(HHOOK Hook) {
  auto It =
      std::find_if(FHooks.begin(), FHooks.end(), [&](const auto& H) { return H.get() == Hook; });
  if (It == FHooks.end())
    throw EWindowError("UnhookWindowsHookEx: unknown hook handle");
  (*It)->Removed = true;
  // A running walk may still share this hook through its snapshot, so erasing alone would not stop
  // it from being called; the flag set above does.
  FHooks.erase(It);
}

bool THookChain::Run(int Kind, intptr_t WParam, intptr_t LParam) {
  TChain Chain;
  for (const auto& H : FHooks) {
    if (H->Kind == Kind)
      Chain.push_back(H);
  }
  if (Chain.empty())
    return false;
  TCallScope Scope;
  TWalkScope Walk(FWalks, Chain);
  return CallFirstLive(Chain, 0, HC_ACTION, WParam, LParam) != 0;
}

intptr_t THookChain::CallNext(HHOOK Hook, int Code, intptr_t WParam, intptr_t LParam) {
  // A hook can stand in several nested walks, so the search starts with the innermost. A hook
  // found at index 0 continues at index 1.
  for (auto Walk = FWalks.rbegin(); Walk != FWalks.rend(); ++Walk) {
    auto It =
        std::find_if(Walk->begin(), Walk->end(), [&](const auto& H) { return H.get() == Hook; });
    if (It == Walk->end())
      continue;
    // A copy: hooks called from here may start walks of their own.
    TChain Chain = *Walk;
    return CallFirstLive(Chain, static_cast<size_t>(It - Walk->begin()) + 1, Code, WParam, LParam);
  }
  // Outside a walk: the live hooks of the same kind after Hook.
  auto It =
      std::find_if(FHooks.begin(), FHooks.end(), [&](const auto& H) { return H.get() == Hook; });
  // A hook that removed itself during its own run is still found in the snapshot above; only
  // outside a walk does its handle fail here.
  if (It == FHooks.end())
    throw EWindowError("CallNextHookEx: unknown hook handle");
  TChain Rest;
  // FHooks mixes keyboard and mouse hooks, so the other kind must be filtered out.
  for (auto Next = It + 1; Next != FHooks.end(); ++Next) {
    if ((*Next)->Kind == (*It)->Kind)
      Rest.push_back(*Next);
  }
  return CallFirstLive(Rest, 0, Code, WParam, LParam);
}

uint32_t GetCurrentThreadId() {
  return 1;
}

HHOOK SetWindowsHookEx(int Kind, HOOKPROC Proc, void* Module, uint32_t ThreadId) {
  (void)Module;
  (void)ThreadId;
  // THookChain::Add accepts whatever it gets, so kind and procedure are checked here. Module and
  // ThreadId have no effect on which events reach the hook.
  if (Kind != WH_KEYBOARD && Kind != WH_MOUSE)
    throw EWindowError("Hook kind " + std::to_string(Kind) + " is not supported");
  if (!Proc)
    throw EWindowError("SetWindowsHookEx needs a hook procedure");
  return WM().Hooks.Add(Kind, std::move(Proc));
}

void UnhookWindowsHookEx(HHOOK Hook) {
  WM().Hooks.Remove(Hook);
}

intptr_t CallNextHookEx(HHOOK Hook, int Code, intptr_t WParam, intptr_t LParam) {
  return WM().Hooks.CallNext(Hook, Code, WParam, LParam);
}

}  // namespace host
