// Starts the library, shows the main form that MakeForm builds and runs it until the window is
// closed. With --headless PICTURE it runs on the library's virtual screen instead: it clicks the
// first item of the bar named Bar as a user would, writes a picture of the window to PICTURE and
// ends, which is how a test (or a machine without a display) runs it.
#pragma once

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include <host/backend/headless.h>
#include <host/backend/sdl.h>
#include <host/controls/forms.h>
#include <vxout/vxOutBar.h>
#include <vxout/vxOutPanel.h>

namespace mail {

// Lets the virtual clock run on by Ms, handling the timers and paints that fall due.
inline void Pass(host::THeadlessBackend& Screen, int Ms) {
  for (int Step = 0; Step < Ms; Step += 10) {
    Screen.Advance(10);
    host::Application().ProcessMessages();
  }
}

// What a user does on the virtual screen: a click on the first item of the open group.
inline void ClickFirstItem(host::THeadlessBackend& Screen, host::TForm& Form) {
  auto* Bar = host::As<vx::TVXOutBar>(Form.FindComponent("Bar"));
  vx::TVXVertListView* List = Bar->GetActiveListView();
  const host::TRect Icon = List->Items()->Item(0)->DisplayRect(host::drIcon);
  const host::TPoint At =
      List->ClientToScreen({(Icon.Left + Icon.Right) / 2, (Icon.Top + Icon.Bottom) / 2});
  host::InputMouseMove(At);
  Pass(Screen, 50);
  host::InputMouseButton(host::TRawButton::Left, true, At);
  Pass(Screen, 50);
  host::InputMouseButton(host::TRawButton::Left, false, At);
  Pass(Screen, 50);
}

// The backend and the library's controls for the life of the program, taken down again in the
// order they came, also when something fails.
class TControlsScope {
 public:
  explicit TControlsScope(host::TBackend& Backend) {
    host::InstallBackend(&Backend);
    host::InitControls();  // the screen and the application
    vx::InitVxOutBar();
    vx::InitVxOutPanel();
  }
  ~TControlsScope() {
    host::DoneControls();  // frees the application and with it the form
    host::InstallBackend(nullptr);
  }
  TControlsScope(const TControlsScope&) = delete;
  TControlsScope& operator=(const TControlsScope&) = delete;
};

inline int Run(int argc, char** argv, const std::function<host::TForm*()>& MakeForm) {
  const bool Headless = argc == 3 && std::string(argv[1]) == "--headless";
  if (argc != 1 && !Headless) {
    std::fprintf(stderr, "usage: %s [--headless PICTURE]\n", argv[0]);
    return 1;
  }
  try {
    std::unique_ptr<host::TBackend> Backend;
    host::THeadlessBackend* Virtual = nullptr;
    if (Headless) {
      auto Screen = std::make_unique<host::THeadlessBackend>();
      Virtual = Screen.get();
      Backend = std::move(Screen);
    } else {
      Backend = std::make_unique<host::TSdlBackend>();  // fails when no display opens
    }
    TControlsScope Controls(*Backend);

    host::TForm* Form = MakeForm();
    host::Application().SetMainForm(Form);
    Form->Show();
    if (!Headless) {
      host::Application().Run();
      return 0;
    }
    ClickFirstItem(*Virtual, *Form);
    std::unique_ptr<host::TBitmap> Picture = Form->GetFormImage();
    Picture->SavePngToFile(argv[2]);
    std::printf("mail: wrote %s, %d x %d\n", argv[2], Picture->Width(), Picture->Height());
    return 0;
  } catch (const std::exception& E) {
    std::fprintf(stderr, "mail: %s\n", E.what());
    return 2;
  }
}

}  // namespace mail
