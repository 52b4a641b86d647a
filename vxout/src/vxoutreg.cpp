/*
 * Enters the components and their design-time editors in a registry. The palette bitmaps are
 * registered before the components, which go in two groups under the same palette caption, each
 * followed by the editors for its classes. The overload without arguments does this for the
 * registry that DesignRegistry() returns.
 */
#include "vxout/vxoutreg.h"

#include "host/core/resstrings.h"
#include "vxout/palettebitmaps.h"
#include "vxout/vxOutBar.h"
#include "vxout/vxOutPanel.h"

namespace vx {

using namespace host;

void Register(TDesignRegistry& Registry) {
  RegisterPaletteBitmaps();
  Registry.RegisterComponents(
      LoadResString(SPalVexorOutBar),
      {&TVXGroupBar::ClassInfo(), &TVXVertListView::ClassInfo(), &TVXTranspScrollBar::ClassInfo(),
       &TVXOutBar::ClassInfo(), &TVXScrollButton::ClassInfo()});
  Registry.RegisterComponentEditor(TVXGroupBar::ClassInfo(),
                                   ComponentEditorClass<TVXOutBarEditor>());
  Registry.RegisterComponentEditor(TVXVertListView::ClassInfo(),
                                   ComponentEditorClass<TVertListViewEditor>());
  Registry.RegisterComponents(LoadResString(SPalVexorOutBar),
                              {&TVXOutHeader::ClassInfo(), &TVXHeaderPanel::ClassInfo(),
                               &TVXBorderedPanel::ClassInfo(), &TVXSplitterPanel::ClassInfo()});
  Registry.RegisterComponentEditor(TCustomVXSplitterPanel::ClassInfo(),
                                   ComponentEditorClass<TPanelEditor>());
  // No class is given, so the editor is tied to the type, which the separate name keeps apart from
  // ordinary strings.
  Registry.RegisterPropertyEditor(VersionTypeInfo(), nullptr, "",
                                  PropertyEditorClass<TVXVersionEditor>());
}

void Register() {
  Register(DesignRegistry());
}

}  // namespace vx
