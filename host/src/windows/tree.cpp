// The window tree: the registered classes, the windows alive and their z-order, and freeing the
// destroyed ones once no procedure runs.
#include <algorithm>

#include "manager.h"

namespace host {

// Owns the registered classes and the live windows, and keeps each window in its parent's list or
// among the top-level ones. A window enters through Adopt and then Link, and leaves through Unlink
// and then Bury, which only moves it to the graveyard. FreeDead releases buried windows and
// replaced procedures once the call depth is 0, so code still on the stack can go on using them.
void TWindowTree::AddClass(const WNDCLASS& Class) {
  if (Class.lpszClassName.empty())
    throw EWindowError("A window class needs a name");
  if (FClasses.contains(Class.lpszClassName))
    throw EWindowError("Window class \"" + Class.lpszClassName + "\" is already registered");
  auto Entry = std::make_shared<TWindowClassEntry>();
  Entry->Class = Class;
  Entry->Proc = std::make_shared<const TWndProc>(Class.lpfnWndProc);
  FClasses.emplace(Class.lpszClassName, std::move(Entry));
}

std::shared_ptr<const TWindowClassEntry> TWindowTree::FindClass(std::string_view Name) const {
  auto It = FClasses.find(Name);
  return It == FClasses.end() ? nullptr : It->second;
}

void TWindowTree::RemoveClass(std::string_view Name) {
  auto It = FClasses.find(Name);
  if (It == FClasses.end())
    throw EWindowError("Window class \"" + std::string(Name) + "\" is not registered");
  // Only live windows block removal; a buried one holds its own reference to the class entry.
  for (const auto& [W, Owned] : FLive) {
    if (W->Class == It->second)
      throw EWindowError("Window class \"" + std::string(Name) + "\" still has windows");
  }
  FClasses.erase(It);
}

TWindow* TWindowTree::Adopt(std::unique_ptr<TWindow> W) {
  TWindow* Raw = W.get();
  FLive.emplace(Raw, std::move(W));
  return Raw;
}

void TWindowTree::Bury(TWindow* W) {
  auto It = FLive.find(W);
  if (It == FLive.end())
    throw EWindowError("Invalid window handle");
  FRecentLive.fill(nullptr);
  // Ownership must move out before the erase, which would otherwise delete the window at once.
  FGraveyard.push_back(std::move(It->second));
  FLive.erase(It);
}

void TWindowTree::Link(TWindow* W, TWindow* Parent, size_t Index) {
  // The parent is set first because SiblingList picks the list from it.
  W->Parent = Parent;
  auto& Siblings = SiblingList(W);
  // An Index past the end appends: 10 among three siblings inserts at 3.
  Siblings.insert(Siblings.begin() + static_cast<ptrdiff_t>(std::min(Index, Siblings.size())), W);
  for (TWindow* A = W->Parent; A; A = A->Parent)
    A->PaintPendingBelow += W->PaintPendingBelow;
}

void TWindowTree::Unlink(TWindow* W) {
  // Takes back from each ancestor what Link added, while W->Parent still leads to them.
  for (TWindow* A = W->Parent; A; A = A->Parent)
    A->PaintPendingBelow -= W->PaintPendingBelow;
  auto& Siblings = SiblingList(W);
  Siblings.erase(std::find(Siblings.begin(), Siblings.end(), W));
}

void TWindowTree::RetireProc(std::shared_ptr<const TWndProc> Proc) {
  // At depth 0 no call can be using the procedure, so it may go when the parameter does.
  if (FCallDepth > 0)
    FRetiredProcs.push_back(std::move(Proc));
}

void TWindowTree::FreeDead() {
  if (FCallDepth == 0 && (!FGraveyard.empty() || !FRetiredProcs.empty())) {
    // Freeing may run destructors of procedures that call back in; take the lists first.
    auto Dead = std::move(FGraveyard);
    FGraveyard.clear();
    auto Retired = std::move(FRetiredProcs);
    FRetiredProcs.clear();
  }
}

}  // namespace host
