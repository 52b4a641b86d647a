/*
 * Fills the designer's palette: RegisterPalette runs the component library's two initialisations,
 * registers the host's controls, then calls the library's own registration.
 */
#include "registration.h"

#include "host/controls/forms.h"
#include "host/controls/timer.h"
#include "host/design/registry.h"
#include "host/graphics/imagelist.h"
#include "host/stdctrls/stdctrls.h"
#include "vxout/vxOutBar.h"
#include "vxout/vxOutPanel.h"
#include "vxout/vxoutreg.h"

namespace designer {

namespace {

void RegisterStandardPage() {
  host::RegisterStdControls();
  // TForm is registered as a class but left out of the "Standard" list below, so it is known
  // without being offered there.
  host::RegisterClass(host::TForm::ClassInfo());
  host::RegisterComponents("Standard", {&host::TPanel::ClassInfo(), &host::TEdit::ClassInfo(),
                                        &host::TPopupMenu::ClassInfo(), &host::TTimer::ClassInfo(),
                                        &host::TImageList::ClassInfo()});
}

}  // namespace

void RegisterPalette() {
  static const bool Registered = [] {
    vx::InitVxOutBar();
    vx::InitVxOutPanel();
    RegisterStandardPage();
    vx::Register();
    return true;
  }();
  (void)Registered;
}

}  // namespace designer
