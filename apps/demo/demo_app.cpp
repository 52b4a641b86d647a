/*
 * Turns a command line into a job: printing a form file back, listing classes, describing a class,
 * or showing a form and playing a script against it. Run registers the classes, fills a TOptions,
 * sets the colour scheme and picks the job; showing goes through TDemoRun, which holds the
 * backend, the script player and the form together. Failures the user can mend travel from the
 * helpers up to Run as TUserError. The installed backend and the controls are shared, process-wide
 * state, so they are set up before a form is read and taken down after it is freed.
 */
#include "demo_app.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include "describe.h"
#include "desktop.h"
#include "host/backend/headless.h"
#include "host/controls/forms.h"
#include "host/controls/timer.h"
#include "host/core/exceptions.h"
#include "host/core/filer.h"
#include "host/core/streams.h"
#include "host/graphics/codecs.h"
#include "host/graphics/imagelist.h"
#include "host/graphics/theme.h"
#include "host/stdctrls/stdctrls.h"
#include "host/windows/backend.h"
#include "mainform.h"
#include "player.h"
#include "script.h"
#include "vxout/vxOutBar.h"
#include "vxout/vxOutPanel.h"
#include "vxout/vxoutconst.h"

namespace demo {
namespace {

// What the command line asked for. An empty string stands for an option that was not given, and
// Run picks the job by testing for that.
struct TOptions {
  std::string Check, Describe, Form, Events, Screenshot;
  bool Classes = false;
  // Optional rather than a plain string, so that an empty name after --colors is refused as
  // unknown instead of falling through to VXOUT_COLORS.
  std::optional<std::string> Colors;  // the name --colors gave
  bool Dump = false;
  bool Trace = false;
  bool Headless = false;
};

// A failure the user caused, reported as it stands and ending the program with status 2.
struct TUserError {
  // The whole message, with its file or program prefix; Run adds just the line end. The struct has
  // no base class, so it passes through the handlers for host::Exception on its way up and gets no
  // second prefix.
  std::string Message;
};

std::string ReadFile(const std::string& FileName) {
  try {
    host::TMemoryStream File;
    File.LoadFromFile(FileName);
    return File.Data();
  } catch (const host::Exception& E) {
    // Led by the file name, and made a user error so that a wrong path ends the run with status 2
    // instead of escaping from Run.
    throw TUserError{FileName + ": " + E.Message()};
  }
}

// Builds the components that Text describes and hands them to the caller, who owns them. FileName
// serves for messages alone, so the built-in form can pass a label that is no file.
host::TComponent* ReadForm(const std::string& FileName, const std::string& Text) {
  try {
    return host::ReadComponentText(Text);
  } catch (const host::EReadError& E) {
    throw TUserError{FileName + ':' + std::to_string(E.Line()) + ':' + std::to_string(E.Column()) +
                     ": " + E.Detail()};
  }
}

// The colour schemes by the names --colors and VXOUT_COLORS give them; From names where the
// name came from in the error.
host::TColorScheme SchemeNamed(std::string_view Name, const std::string& From) {
  // The comparison is exact: "Modern" with a capital is refused.
  if (Name == "classic")
    return host::TColorScheme::Classic;
  if (Name == "modern")
    return host::TColorScheme::Modern;
  throw TUserError{"vxdemo: " + From + ": unknown colour scheme '" + std::string(Name) +
                   "', expected classic or modern"};
}

// The scheme a run shows its form in: --colors, else VXOUT_COLORS, else modern. The library
// never reads the variable: choosing the scheme is the application's.
host::TColorScheme ChosenScheme(const TOptions& Options) {
  // A given --colors settles the matter before the variable is read, so a bad name in VXOUT_COLORS
  // goes unnoticed then.
  if (Options.Colors)
    return SchemeNamed(*Options.Colors, "--colors");
  const char* Named = std::getenv("VXOUT_COLORS");
  // A variable that is set but empty counts as not set.
  if (Named && *Named)
    return SchemeNamed(Named, "VXOUT_COLORS");
  return host::TColorScheme::Modern;
}

// Holds the chosen scheme for one run and gives the previous one back after it, so that a
// caller running vxdemo in-process keeps its own.
class TSchemeScope {
 public:
  // The initialiser reads the scheme in force before the body replaces it. The other way round,
  // FPrevious would hold the new scheme and nothing would be given back.
  explicit TSchemeScope(host::TColorScheme Scheme) : FPrevious(host::ColorScheme()) {
    host::SetColorScheme(Scheme);
  }
  ~TSchemeScope() { host::SetColorScheme(FPrevious); }
  // Not copyable, since a copy would set the previous scheme again whenever it happened to die.
  TSchemeScope(const TSchemeScope&) = delete;
  TSchemeScope& operator=(const TSchemeScope&) = delete;

 private:
  host::TColorScheme FPrevious;
};

// Prints the form from the components that were built, not from the file's text, so the output
// shows what the reader made of the file.
int Check(const std::string& FileName, std::ostream& Out) {
  // Controls that make their parts as they are created (the header bar's buttons and fonts) need
  // the screen while the form is read.
  host::THeadlessBackend Backend;
  host::InstallBackend(&Backend);
  host::InitControls();
  // Takes the controls and the backend down again on a return and on an exception alike. Locals
  // die in reverse order of declaration: Root goes first, while the controls still work, then this
  // scope, and Backend last, once it is no longer installed.
  struct TControlsScope {
    ~TControlsScope() {
      host::DoneControls();
      host::InstallBackend(nullptr);
    }
  } Scope;
  std::unique_ptr<host::TComponent> Root(ReadForm(FileName, ReadFile(FileName)));
  Out << host::WriteComponentText(*Root);
  return 0;
}

// Every event of every component of the form prints itself as it fires.
void TraceEvents(host::TComponent& Root, std::ostream& Out) {
  // Puts a printing handler on the component's events. The handlers keep Out by reference, so the
  // stream must outlive the form.
  auto Wrap = [&Out](host::TComponent& C) {
    for (const host::TPropInfo* P : host::PropertiesOf(C).Published()) {
      if (!P->WrapEvent)
        continue;
      // A change of the bar prints "OutBar1.OnChange" and then its arguments; a component without
      // a name goes by its class. The handler keeps its own copy of the prefix, because this one
      // ends with the loop step.
      std::string Prefix = (C.Name().empty() ? C.ClassName() : C.Name()) + "." + P->Name;
      // Flushed at once: whoever watches a windowed run reads the lines as they happen.
      P->WrapEvent(C, [&Out, Prefix](const std::string& Args) {
        Out << Prefix << Args << '\n';
        Out.flush();
      });
    }
  };
  Wrap(Root);
  // The list is walked once, so a component added to the form later is not traced.
  for (int I = 0; I < Root.ComponentCount(); ++I)
    Wrap(*Root.Components(I));
}

// Runs the main form in a desktop window (when given a desktop backend) or on the headless one,
// and plays the script against it.
class TDemoRun {
 public:
  // Takes over Desktop, which may be null; the run then makes a headless backend of its own, so
  // exactly one of FDesktop and FHeadless is set from here on.
  TDemoRun(const TOptions& Options, std::ostream& Out, std::unique_ptr<host::TBackend> Desktop,
           std::string HeadlessReason)
      : FOptions(Options),
        FOut(Out),
        FDesktop(std::move(Desktop)),
        FHeadlessReason(std::move(HeadlessReason)) {
    if (!FDesktop)
      FHeadless = std::make_unique<host::THeadlessBackend>();
    host::TBackend& Backend = FDesktop ? *FDesktop : *FHeadless;
    // The second argument is null for a desktop run, which tells the player that there is no
    // virtual screen and clock to drive.
    FPlayer = std::make_unique<TScriptPlayer>(Backend, FHeadless.get());
    // Commands that need the form's components by name, or this run's output stream, come back to
    // PlayOwn.
    FPlayer->OnCommand = [this](const TCommand& C) { PlayOwn(C); };
    host::InstallBackend(&Backend);
    host::InitControls();
  }
  // The form is freed while the controls and the backend are still in place, and only then are
  // those taken down, in the reverse order of the constructor.
  ~TDemoRun() {
    // release() empties the pointer first, so the form is not deleted a second time when the
    // members are destroyed.
    if (FForm)
      FForm.release()->Free();
    host::DoneControls();
    host::InstallBackend(nullptr);
  }

  // Reads everything, then shows the form. The script is parsed before the form is built, so a
  // mistake in it is reported without a window appearing.
  int Run() {
    // The label takes the place of a file name in errors about the built-in form.
    std::string FormFile = FOptions.Form.empty() ? "(built-in form)" : FOptions.Form;
    std::string Text = FOptions.Form.empty() ? MainFormText : ReadFile(FOptions.Form);
    std::vector<TCommand> Script;
    if (!FOptions.Events.empty()) {
      std::string ScriptText = ReadFile(FOptions.Events);
      try {
        Script = ParseScript(ScriptText);
      } catch (const EScriptError& E) {
        // A bad third line of keys.txt is reported as "keys.txt:3: " and the parser's message.
        throw TUserError{FOptions.Events + ':' + std::to_string(E.Line()) + ": " + E.what()};
      }
    }
    host::TComponent* Root = ReadForm(FormFile, Text);
    auto* Form = host::As<host::TCustomForm>(Root);
    // Any registered class can be the root of a form file, a panel for instance. Nothing owns Root
    // yet, so it is deleted here, after its class name has been taken for the message.
    if (!Form) {
      std::string ClassName = Root->ClassName();
      delete Root;
      throw TUserError{FormFile + ": the form file holds a " + ClassName + ", not a form"};
    }
    // From here the destructor frees the form, also when a later step throws.
    FForm.reset(Form);
    host::Application().SetMainForm(Form);
    // Wrapped after reading and before showing: events that fire during the read are not printed,
    // those of the first display are.
    if (FOptions.Trace)
      TraceEvents(*Form, FOut);
    try {
      return Show(Script);
    } catch (const host::Exception& E) {
      // The form read but cannot be shown as it stands (a window too large, say).
      throw TUserError{FormFile + ": " + E.Message()};
    }
  }

 private:
  // Shows the read form and plays the script against it, then dumps and pictures it as asked.
  int Show(const std::vector<TCommand>& Script) {
    host::TCustomForm* Form = FForm.get();
    Form->Show();
    host::Application().ProcessMessages();
    // A script file that yields no commands counts as no script. With commands, a desktop run
    // plays them in the window and ends by itself.
    if (FDesktop && Script.empty()) {
      // A desktop application: it runs until its main form closes.
      host::Application().Run();
    }
    try {
      // Reached with an empty script too, which leaves nothing to play; the steps below then work
      // on the form as it stands after the window has closed.
      FPlayer->Play(Script, FOptions.Events, *Form);
    } catch (const EPlayError& E) {
      throw TUserError{E.what()};
    }
    if (FOptions.Dump)
      FOut << host::WriteComponentText(*Form);
    if (!FOptions.Screenshot.empty()) {
      try {
        // Called on the class and given the form, so it needs nothing of FPlayer.
        TScriptPlayer::ShotOfForm(*Form, FOptions.Screenshot);
      } catch (const host::Exception& E) {
        throw TUserError{E.Message()};
      }
    }
    // Reads like "... demo, headless (no display): MainForm (TDemoMainForm, ...) with ...
    // components". With --headless the reason is empty and the colon follows directly. Any option
    // that asks for output, or a script, keeps this line out, so that output can be compared as it
    // is.
    if (!FDesktop && Script.empty() && !FOptions.Dump && FOptions.Screenshot.empty() &&
        !FOptions.Trace) {
      // Nothing was asked of a headless run: say what was shown.
      FOut << host::LoadResString(vx::SPalVexorOutBar) << " demo, headless" << FHeadlessReason
           << ": " << Form->Name() << " (" << Form->ClassName() << ", " << Form->ClientWidth()
           << " x " << Form->ClientHeight() << ") with " << Form->ComponentCount()
           << " components\n";
    }
    return 0;
  }

  // The commands of the demo itself, on the main form's components.
  void PlayOwn(const TCommand& C) {
    // Handles the commands passed on by the player; kinds that are not listed are ignored here.
    switch (C.Kind) {
      case TCommandKind::Dump:
        FOut << host::WriteComponentText(*FForm);
        break;
      case TCommandKind::Show:
      case TCommandKind::Hide:
        // One call serves both commands: the comparison is true for Show and false for Hide.
        Named<host::TControl>(C.Name, "control")->SetVisible(C.Kind == TCommandKind::Show);
        break;
      case TCommandKind::Shortcut:
        // For "/tmp/notes.txt" this passes the last part, "notes.txt", and then the whole path.
        // The path is not checked for existence here.
        Named<vx::TVXVertListView>(C.Name, "item list")
            ->AddShortcut(std::filesystem::path(C.Text).filename().string(), C.Text, "");
        break;
      default:
        break;
    }
  }

  // The main form's component Name, which must be a T (What says which, for the error).
  template <class T>
  T* Named(const std::string& Name, const char* What) {
    // Looked up at each use, so a script can name components that were added after the form was
    // read. A failed cast gives an error such as "MainForm has no control named Header2".
    auto* Found = host::As<T>(FForm->FindComponent(Name));
    if (!Found)
      throw host::Exception(FForm->Name() + " has no " + What + " named " + Name);
    return Found;
  }

  // A copy, so the run does not depend on the caller's options; the stream below is a reference
  // and must outlive the run.
  TOptions FOptions;
  std::ostream& FOut;
  // The backends are declared before FPlayer, which was given references to them: members are
  // destroyed in reverse order, so the player goes first.
  std::unique_ptr<host::TBackend> FDesktop;
  std::unique_ptr<host::THeadlessBackend> FHeadless;
  std::unique_ptr<TScriptPlayer> FPlayer;
  std::string FHeadlessReason;
  std::unique_ptr<host::TCustomForm> FForm;
};

// Shared by Usage and Help, so the two cannot differ.
const char* const UsageLine =
    "usage: vxdemo [--headless] [--form FILE] [--events FILE] [--screenshot FILE] [--dump]"
    " [--trace]\n"
    "              [--colors classic|modern]\n"
    "       vxdemo --check FILE\n"
    "       vxdemo --classes | --describe CLASS\n";

void Usage(std::ostream& Err) {
  Err << UsageLine << "(vxdemo --help lists the options and the script commands)\n";
}

// Plain text that nothing ties to the parser: a new option must be added here, in UsageLine and in
// the loop of Run.
void Help(std::ostream& Out) {
  Out << UsageLine
      << "\n"
         "Shows the built-in main form, or the form of --form, in a window of its own when a\n"
         "display is present (until the window is closed), else on a virtual screen and clock.\n"
         "\n"
         "Options:\n"
         "  --form FILE        show the form of a form file instead of the built-in one\n"
         "  --events FILE      play a script of input against the form, then end\n"
         "  --screenshot FILE  at the end, write a PNG of the main form's client area\n"
         "  --dump             at the end, print the form as its form file\n"
         "  --trace            print every event of every component as it fires\n"
         "  --headless         run on the virtual screen and clock even with a display\n"
         "  --colors SCHEME    the system colours: modern (flat light greys, a blue\n"
         "                     selection; the default) or classic (the light-grey look of\n"
         "                     the tests)\n"
         "  --check FILE       read a form file and print it as the writer writes it\n"
         "  --classes          list the classes a form file may hold\n"
         "  --describe CLASS   print a class's published properties and events as tables\n"
         "  --help, -h         print this text\n"
         "\n"
         "Script commands, one a line (X Y in the main form's client pixels; # starts a\n"
         "comment; BUTTON is left, right or middle; KEY a name such as Escape, Enter, Tab,\n"
         "Ctrl, Down, F2 or A):\n"
         "  move X Y           click BUTTON X Y     dblclick X Y\n"
         "  down BUTTON        up BUTTON\n"
         "  key KEY            keydown KEY          keyup KEY\n"
         "  type TEXT          the rest of the line, character by character\n"
         "  wait MS            move the clock on (in a window, wait)\n"
         "  shot FILE          write a PNG of the main form's client area\n"
         "  frame N FILE       write a PNG of the main form's client area as the Nth present\n"
         "                     from here shows it on the virtual screen (a frame of a slide)\n"
         "  dump               print the form as its form file\n"
         "  activate           deactivate\n"
         "  show NAME          hide NAME            show or hide the form's control NAME\n"
         "  shortcut LIST FILE add an item that opens FILE to the item list LIST\n"
         "\n"
         "Environment:\n"
         "  VXOUT_SCALE=1..4   native pixels per form pixel in a window (default: by the\n"
         "                     display's density; smaller when the window would not fit)\n"
         "  VXOUT_COLORS=SCHEME the colour scheme when --colors is not given\n"
         "\n"
         "Exit status: 0 done, 1 usage error, 2 a form file, script or picture that failed\n"
         "(reported as FILE:LINE:COLUMN, FILE:LINE or FILE: and what went wrong), a class\n"
         "that is not registered or an unknown colour scheme.\n";
}

}  // namespace

// Built at the first call and kept, so the reference stays valid for the whole program.
// TDemoMainForm is not in the list, being a class of the demo and not of the library; Run
// registers it separately.
const std::vector<const host::TClassInfo*>& FormClasses() {
  static const std::vector<const host::TClassInfo*> Classes = {
      &host::TComponent::ClassInfo(),       &host::TForm::ClassInfo(),
      &host::TTimer::ClassInfo(),           &host::TImageList::ClassInfo(),
      &host::TPanel::ClassInfo(),           &host::TEdit::ClassInfo(),
      &host::TPopupMenu::ClassInfo(),       &host::TMenuItem::ClassInfo(),
      &vx::TVXGroupBar::ClassInfo(),        &vx::TVXOutBarGroup::ClassInfo(),
      &vx::TVXOutBar::ClassInfo(),          &vx::TVXOutBarVertListView::ClassInfo(),
      &vx::TVXVertListView::ClassInfo(),    &vx::TVXScrollButton::ClassInfo(),
      &vx::TVXTranspScrollBar::ClassInfo(), &vx::TVXBorderedPanel::ClassInfo(),
      &vx::TVXSplitterPanel::ClassInfo(),   &vx::TVXHotButton::ClassInfo(),
      &vx::TVXHeaderButton::ClassInfo(),    &vx::TVXHeaderPanel::ClassInfo(),
      &vx::TVXOutHeader::ClassInfo(),
  };
  return Classes;
}

int Run(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
  // Registration comes before the arguments, because --classes, --describe and the form reader
  // find classes through the registry.
  vx::InitVxOutBar();
  vx::InitVxOutPanel();
  for (const host::TClassInfo* Class : FormClasses())
    host::RegisterClass(*Class);
  host::RegisterClass(TDemoMainForm::ClassInfo());
  TOptions Options;
  // The arguments are read to the end before a job starts, so a mistake in the last one leaves
  // nothing half done. An option given twice keeps its last value.
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& A = Args[I];
    // Takes the argument after A as its value, whatever it looks like: "--form --dump" asks for a
    // form file called "--dump". When A is the last argument there is none, and false leads to the
    // usage text.
    auto Value = [&](std::string& Into, const char* What = "FILE") {
      if (I + 1 >= Args.size()) {
        Err << "vxdemo: the " << What << " of " << A << " is missing\n";
        return false;
      }
      // Moves the loop's own index, so the value is not read as an option in the next round.
      Into = Args[++I];
      return true;
    };
    bool Ok = true;
    if (A == "--check") {
      Ok = Value(Options.Check);
    } else if (A == "--form") {
      Ok = Value(Options.Form);
    } else if (A == "--events") {
      Ok = Value(Options.Events);
    } else if (A == "--screenshot") {
      Ok = Value(Options.Screenshot);
    } else if (A == "--describe") {
      Ok = Value(Options.Describe, "CLASS");
    } else if (A == "--classes") {
      Options.Classes = true;
    } else if (A == "--dump") {
      Options.Dump = true;
    } else if (A == "--trace") {
      Options.Trace = true;
    } else if (A == "--help" || A == "-h") {
      // Answers at once: arguments after --help are not looked at, but a mistake before it has
      // already ended the run with status 1.
      Help(Out);
      return 0;
    } else if (A == "--headless") {
      Options.Headless = true;
    } else if (A == "--colors") {
      // emplace() makes an empty string for Value to fill. If the value is missing the run ends
      // before the empty name is used.
      Ok = Value(Options.Colors.emplace(), "SCHEME");
    } else {
      Err << "vxdemo: unknown argument " << Printable(A) << '\n';
      Ok = false;
    }
    if (!Ok) {
      Usage(Err);
      return 1;
    }
  }
  try {
    // Chosen for every job, so an unknown name in VXOUT_COLORS ends even --classes with status 2.
    // It sits inside the try for that reason.
    TSchemeScope Scheme(ChosenScheme(Options));
    // The first job that was asked for wins: --check, then --classes, then --describe, and showing
    // a form when none of them is given.
    if (!Options.Check.empty())
      return Check(Options.Check, Out);
    if (Options.Classes) {
      ListClasses(Out);
      return 0;
    }
    if (!Options.Describe.empty()) {
      const host::TClassInfo* Class = host::GetClass(Options.Describe);
      if (!Class) {
        throw TUserError{"vxdemo: no class " + Options.Describe +
                         " is registered (vxdemo --classes lists them)"};
      }
      DescribeClass(*Class, Out);
      return 0;
    }
    std::unique_ptr<host::TBackend> Desktop;
    std::string HeadlessReason;
    // With --headless no display is tried, even if there is one.
    if (!Options.Headless)
      Desktop = OpenDesktop("vxdemo", Err, HeadlessReason);
    // Made after Scheme and so destroyed before it: the form is freed under the colours it was
    // shown in. On an error this happens before the handler below prints.
    TDemoRun Session(Options, Out, std::move(Desktop), std::move(HeadlessReason));
    return Session.Run();
  } catch (const TUserError& E) {
    // Exceptions of other types are not caught here and reach the caller.
    Err << Printable(E.Message) << '\n';
    return 2;
  }
}

}  // namespace demo
