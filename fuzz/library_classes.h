// What the form-file targets read into: every class of the library that a form file may hold,
// registered, on the headless screen that their controls need.
#pragma once

#include "host/backend/headless.h"
#include "host/controls/forms.h"
#include "host/controls/timer.h"
#include "host/graphics/imagelist.h"
#include "host/listview/listview.h"
#include "host/stdctrls/stdctrls.h"
#include "vxout/vxOutBar.h"
#include "vxout/vxOutPanel.h"

namespace fuzzing {

// Once per process. The backend stays for the process's life: the window manager uses it up to
// the exit.
inline void StartLibrary() {
  static const bool Started = [] {
    host::InstallBackend(new host::THeadlessBackend());
    host::InitControls();
    host::RegisterClasses<host::TComponent, host::TForm, host::TTimer, host::TImageList>();
    host::RegisterStdControls();
    host::RegisterListViewControls();
    vx::InitVxOutBar();
    vx::InitVxOutPanel();
    return true;
  }();
  (void)Started;
}

}  // namespace fuzzing
