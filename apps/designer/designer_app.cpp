/*
 * Runs the form designer from its command line. Run reads the arguments into options and builds a
 * TDesignerRun, which owns the backend, the script player and the main window. The window is then
 * either left to the user or driven by the script, after which the dump, the screenshot or a
 * one-line summary is written. Failures the user can cause travel as TDesignerUserError and end in
 * status 2, a bad argument gives 1, and success 0.
 */
#include "designer_app.h"

#include <memory>
#include <ostream>

#include "desktop.h"
#include "formdesigner.h"
#include "host/backend/headless.h"
#include "host/core/filer.h"
#include "host/core/streams.h"
#include "host/design/registry.h"
#include "host/graphics/codecs.h"
#include "host/windows/backend.h"
#include "mainwindow.h"
#include "player.h"
#include "registration.h"
#include "script.h"

namespace designer {

namespace {

// An empty Events or Screenshot means the option was not given, and an empty FileName leaves room
// for a form file on the command line.
struct TDesignerOptions {
  std::string FileName, Events, Screenshot;
  bool Headless = false;
  bool Dump = false;
  bool Palette = false;
};

// A failure the user caused, reported as it stands and ending the program with status 2.
struct TDesignerUserError {
  std::string Message;
};

const char* const kUsage =
    "usage: vxdesign [--headless] [--events FILE] [--screenshot FILE] [--dump] [FORM.vxf]\n"
    "       vxdesign --palette\n";

void Help(std::ostream& Out) {
  Out << kUsage
      << "\n"
         "Designs the form of FORM.vxf (a new form without one; a file that does not exist yet\n"
         "is where the new form is saved), in windows of its own when a display is present,\n"
         "else on a virtual screen and clock.\n"
         "\n"
         "Options:\n"
         "  --events FILE      play a script of input (the commands of vxdemo --help, X Y in\n"
         "                     the main window's client pixels), then end\n"
         "  --screenshot FILE  at the end, write a PNG of the screen (headless) or of the\n"
         "                     main window\n"
         "  --dump             at the end, print the designed form as its form file\n"
         "  --headless         run on the virtual screen and clock even with a display\n"
         "  --palette          list the palette's pages and their classes, in order\n"
         "  --help, -h         print this text\n"
         "\n"
         "Keys: Ctrl+N new, Ctrl+O open, Ctrl+S save, Ctrl+Shift+S save as, Ctrl+Z undo,\n"
         "Ctrl+Y redo, F9 preview; on the form the arrows move the selection (with Shift they\n"
         "resize it) and Delete deletes it. Dragging snaps to an 8-pixel grid unless Alt is\n"
         "held.\n";
}

// A failure to read becomes a user error that begins with the file's name, so callers need no
// handler of their own.
std::string ReadTextFile(const std::string& FileName) {
  try {
    host::TMemoryStream File;
    File.LoadFromFile(FileName);
    return File.Data();
  } catch (const host::Exception& E) {
    throw TDesignerUserError{FileName + ": " + E.Message()};
  }
}

// The windows of a run, on the desktop or on the virtual screen, and the script played on them.
class TDesignerRun {
 public:
  // A null Desktop selects the virtual screen. HeadlessReason is kept for the summary that Run may
  // print.
  TDesignerRun(const TDesignerOptions& Options, std::ostream& Out,
               std::unique_ptr<host::TBackend> Desktop, std::string HeadlessReason)
      : FOptions(Options),
        FOut(Out),
        FDesktop(std::move(Desktop)),
        FHeadlessReason(std::move(HeadlessReason)) {
    // Exactly one of FDesktop and FHeadless is set from here on, and the other methods tell the
    // two kinds of run apart by testing either pointer.
    if (!FDesktop)
      FHeadless = std::make_unique<host::THeadlessBackend>();
    host::TBackend& Backend = FDesktop ? *FDesktop : *FHeadless;
    FPlayer = std::make_unique<demo::TScriptPlayer>(Backend, FHeadless.get());
    // Both handlers capture this and use FWindow, which is still null here; they are called only
    // while Play runs, after Run has made the window.
    FPlayer->OnCommand = [this](const demo::TCommand& C) { PlayOwn(C); };
    FPlayer->OnShot = [this](const std::string& FileName) { Shot(FileName); };
    host::InstallBackend(&Backend);
    host::InitControls();
  }
  ~TDesignerRun() {
    // The window must go first and by hand: members are destroyed only after this body, when the
    // controls and the backend have already been shut down.
    FWindow.reset();
    host::DoneControls();
    host::InstallBackend(nullptr);
  }

  int Run() {
    std::vector<demo::TCommand> Script;
    if (!FOptions.Events.empty()) {
      // The script is read and parsed before the window is made, so a bad script ends the run with
      // no window opened.
      std::string Text = ReadTextFile(FOptions.Events);
      try {
        Script = demo::ParseScript(Text);
      } catch (const demo::EScriptError& E) {
        // Gives the same form as the player's own messages, for example "keys.txt:3: unknown key
        // 'Foo'".
        throw TDesignerUserError{FOptions.Events + ':' + std::to_string(E.Line()) + ": " +
                                 E.what()};
      }
    }
    try {
      FWindow = std::make_unique<TDesignerWindow>(FOptions.FileName);
    } catch (const host::Exception& E) {
      throw TDesignerUserError{E.Message()};
    }
    host::Application().SetMainForm(FWindow.get());
    FWindow->Show();
    // Handles the messages that showing the window caused, so the first command meets a window
    // already on the screen.
    host::Application().ProcessMessages();
    // A script holding only comments parses to no commands and counts as none, so on a desktop the
    // window stays open for the user.
    if (FDesktop && Script.empty()) {
      host::Application().Run();
      return 0;
    }
    try {
      FPlayer->Play(Script, FOptions.Events, *FWindow);
    } catch (const demo::EPlayError& E) {
      // The message already names the script and the line, so nothing is added.
      throw TDesignerUserError{E.what()};
    }
    if (FOptions.Dump)
      FOut << FWindow->Session().Text();
    if (!FOptions.Screenshot.empty()) {
      try {
        // Outside Play no one turns a host::Exception into a message with a line, so it is
        // converted here.
        Shot(FOptions.Screenshot);
      } catch (const host::Exception& E) {
        throw TDesignerUserError{E.Message()};
      }
    }
    // Reached with nothing played, dumped or pictured on the virtual screen; the summary shows
    // that the form was loaded. FHeadlessReason follows the word "headless" directly and has to
    // bring its own separator.
    if (!FDesktop && Script.empty() && !FOptions.Dump && FOptions.Screenshot.empty()) {
      host::TCustomForm& Form = FWindow->Session().Form();
      FOut << "vxdesign, headless" << FHeadlessReason << ": " << FWindow->Session().Title() << ", "
           << Form.Name() << " (" << Form.ClassName() << ") with " << Form.ComponentCount()
           << " components\n";
    }
    return 0;
  }

 private:
  // dump prints the designed form's text; show and hide work on the designed form's controls.
  void PlayOwn(const demo::TCommand& C) {
    // Asked for anew at each command instead of being kept between them.
    host::TCustomForm& Form = FWindow->Session().Form();
    switch (C.Kind) {
      case demo::TCommandKind::Dump:
        FOut << FWindow->Session().Text();
        break;
      case demo::TCommandKind::Show:
      case demo::TCommandKind::Hide: {
        auto* Control = host::As<host::TControl>(Form.FindComponent(C.Name));
        // Thrown as host::Exception so that the player reports it with the command's line.
        if (!Control)
          throw host::Exception(Form.Name() + " has no control named " + C.Name);
        Control->SetVisible(C.Kind == demo::TCommandKind::Show);
        break;
      }
      default:
        // Of the four kinds the player hands over, only shortcut gets here.
        throw host::Exception("the designer has no shortcut command");
    }
  }

  // The whole virtual screen, where the designer's windows and the designed form stand side by
  // side; in a window, the main window's client area.
  void Shot(const std::string& FileName) {
    // Handles what is still queued first, so the picture shows the effect of all input so far.
    host::Application().ProcessMessages();
    if (FHeadless)
      host::SavePngFile(FileName, FHeadless->Screen(), false);
    else
      demo::TScriptPlayer::ShotOfForm(*FWindow, FileName);
  }

  TDesignerOptions FOptions;
  std::ostream& FOut;
  // The order of these members matters: they are destroyed from the last to the first, so FPlayer
  // goes before the backends, which it refers to and whose present handler its destructor clears.
  std::unique_ptr<host::TBackend> FDesktop;
  std::unique_ptr<host::THeadlessBackend> FHeadless;
  std::unique_ptr<demo::TScriptPlayer> FPlayer;
  std::string FHeadlessReason;
  std::unique_ptr<TDesignerWindow> FWindow;
};

}  // namespace

int Run(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
  // Comes before the options are acted on, since --palette lists the design registry.
  RegisterPalette();
  TDesignerOptions Options;
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& A = Args[I];
    auto Value = [&](std::string& Into) {
      if (I + 1 >= Args.size()) {
        Err << "vxdesign: the FILE of " << A << " is missing\n";
        return false;
      }
      Into = Args[++I];
      return true;
    };
    bool Ok = true;
    if (A == "--events") {
      Ok = Value(Options.Events);
    } else if (A == "--screenshot") {
      Ok = Value(Options.Screenshot);
    } else if (A == "--headless") {
      Options.Headless = true;
    } else if (A == "--dump") {
      Options.Dump = true;
    } else if (A == "--palette") {
      Options.Palette = true;
    } else if (A == "--help" || A == "-h") {
      // Answers at once, without looking at the arguments that follow; --palette, by contrast,
      // waits until the whole line has been accepted.
      Help(Out);
      return 0;
    } else if (!A.empty() && A[0] != '-' && Options.FileName.empty()) {
      // Only the first bare word is the form file. A second one, like an unknown option or an
      // empty argument, ends in the branch below.
      Options.FileName = A;
    } else {
      Err << "vxdesign: unknown argument " << demo::Printable(A) << '\n';
      Ok = false;
    }
    if (!Ok) {
      Err << kUsage;
      return 1;
    }
  }
  // Handled before a backend is opened, so the list needs no display.
  if (Options.Palette) {
    for (const auto& Page : host::DesignRegistry().PalettePages()) {
      Out << Page.Name << ':';
      for (const host::TClassInfo* Class : Page.Classes)
        Out << ' ' << Class->Name;
      Out << '\n';
    }
    return 0;
  }
  try {
    std::unique_ptr<host::TBackend> Desktop;
    std::string HeadlessReason;
    // With --headless the display is not tried at all: Desktop stays null and the reason empty.
    if (!Options.Headless)
      Desktop = demo::OpenDesktop("vxdesign", Err, HeadlessReason);
    // Declared inside the try, so on a failure the window and the backend are gone before the
    // message is printed.
    TDesignerRun Session(Options, Out, std::move(Desktop), std::move(HeadlessReason));
    return Session.Run();
  } catch (const TDesignerUserError& E) {
    Err << demo::Printable(E.Message) << '\n';
    return 2;
  }
}

}  // namespace designer
