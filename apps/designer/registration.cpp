#include "registration.h"

#include "host/controls/forms.h"
#include "host/controls/timer.h"
#include "host/core/resstrings.h"
#include "host/design/registry.h"
#include "host/graphics/imagelist.h"
#include "host/stdctrls/stdctrls.h"
#include "vxout/palettebitmaps.h"
#include "vxout/vxOutBar.h"
#include "vxout/vxOutPanel.h"
#include "vxout/vxoutconst.h"

namespace designer {

namespace {

void RegisterStandardPage() {
  host::RegisterStdControls();
  host::RegisterClass(host::TForm::ClassInfo());
  host::RegisterComponents("Standard", {&host::TPanel::ClassInfo(), &host::TEdit::ClassInfo(),
                                        &host::TPopupMenu::ClassInfo(), &host::TTimer::ClassInfo(),
                                        &host::TImageList::ClassInfo()});
}

// STAND-IN for vx::Register (vxout/vxoutreg.h), which is not written yet: puts the library's
// classes that exist on its page in registration order. When it lands, replace the body of
// this function with a call to vx::Register().
void RegisterLibraryPage() {
  vx::RegisterPaletteBitmaps();
  const std::string Page = host::LoadResString(vx::SPalVexorOutBar);
  host::RegisterComponents(
      Page, {&vx::TVXGroupBar::ClassInfo(), &vx::TVXVertListView::ClassInfo(),
             &vx::TVXTranspScrollBar::ClassInfo(), &vx::TVXScrollButton::ClassInfo()});
  host::RegisterComponents(
      Page, {&vx::TVXOutHeader::ClassInfo(), &vx::TVXHeaderPanel::ClassInfo(),
             &vx::TVXBorderedPanel::ClassInfo(), &vx::TVXSplitterPanel::ClassInfo()});
}

}  // namespace

void RegisterPalette() {
  static const bool Registered = [] {
    vx::InitVxOutBar();
    vx::InitVxOutPanel();
    RegisterStandardPage();
    RegisterLibraryPage();
    return true;
  }();
  (void)Registered;
}

}  // namespace designer
