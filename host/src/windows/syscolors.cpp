// The system colour change notice: once the theme's colours change, every window hears
// WM_SYSCOLORCHANGE (parents before their children, so that a control can forward it to the
// parts it draws itself) and then repaints whole, frame included, so that nothing painted in
// the old colours stays on the screen; the backend redraws its desktop.
#include <vector>

#include "host/windows/paint.h"
#include "manager.h"

namespace host {
namespace {

void CollectSubtree(TWindow* W, std::vector<HWND>& Into) {
  Into.push_back(W);
  for (TWindow* Child : W->Children)
    CollectSubtree(Child, Into);
}

}  // namespace

void BroadcastSysColorChange() {
  TWindowManager& M = WM();
  std::vector<HWND> Windows;
  for (TWindow* Top : M.Tree.TopLevels())
    CollectSubtree(Top, Windows);
  // A handler may destroy windows; those are skipped.
  for (HWND W : Windows) {
    if (M.Tree.IsLive(W) && !W->Destroying)
      M.Call(W, WM_SYSCOLORCHANGE, 0, 0);
  }
  const std::vector<TWindow*> Tops = M.Tree.TopLevels();
  for (TWindow* Top : Tops)
    RedrawWindow(Top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  if (M.Backend)
    M.Backend->SysColorsChanged();
}

}  // namespace host
