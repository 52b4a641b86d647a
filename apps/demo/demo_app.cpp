#include "demo_app.h"

#include <ostream>

#include "host/core/exceptions.h"
#include "host/core/filer.h"
#include "host/core/streams.h"
#include "vxout/vxoutconst.h"

namespace demo {
namespace {

// The built-in main form until the window layer exists: its component tree, as a form file.
const char* const BuiltInForm =
    "object MainForm: TComponent\n"
    "  object OutBarModel: TComponent\n"
    "    Tag = 1\n"
    "  end\n"
    "  object SplitterModel: TComponent\n"
    "    Tag = 2\n"
    "  end\n"
    "end\n";

void RegisterClasses() {
  host::RegisterClass(host::TComponent::ClassInfo());
  vx::InitVxOutConst();
}

void PrintTree(host::TComponent& C, int Level, std::ostream& Out) {
  Out << std::string(static_cast<size_t>(Level) * 2, ' ')
      << (C.Name().empty() ? "(unnamed)" : C.Name()) << ": " << C.ClassName() << '\n';
  for (int I = 0; I < C.ComponentCount(); ++I)
    PrintTree(*C.Components(I), Level + 1, Out);
}

int Check(const std::string& FileName, std::ostream& Out, std::ostream& Err) {
  std::string Text;
  try {
    host::TMemoryStream File;
    File.LoadFromFile(FileName);
    Text = File.Data();
  } catch (const host::Exception& E) {
    Err << FileName << ": " << E.Message() << '\n';
    return 2;
  }
  try {
    host::TComponent* Root = host::ReadComponentText(Text);
    std::string Written = host::WriteComponentText(*Root);
    Root->Free();
    Out << Written;
    return 0;
  } catch (const host::EReadError& E) {
    Err << FileName << ':' << E.Line() << ':' << E.Column() << ": " << E.Detail() << '\n';
  } catch (const std::exception& E) {
    Err << FileName << ": " << E.what() << '\n';
  }
  return 2;
}

int ShowBuiltInForm(std::ostream& Out) {
  host::TComponent* Root = host::ReadComponentText(BuiltInForm);
  Out << host::LoadResString(vx::SPalVexorOutBar) << " demo (headless: no window layer yet)\n";
  PrintTree(*Root, 0, Out);
  Root->Free();
  return 0;
}

void Usage(std::ostream& Err) {
  Err << "usage: vxdemo [--headless]\n"
         "       vxdemo --check FILE   read a form file and print it as the writer writes it\n";
}

}  // namespace

int Run(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
  RegisterClasses();
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& A = Args[I];
    if (A == "--check") {
      if (I + 1 >= Args.size()) {
        Usage(Err);
        return 1;
      }
      return Check(Args[I + 1], Out, Err);
    }
    if (A == "--help" || A == "-h") {
      Usage(Out);
      return 0;
    }
    if (A != "--headless") {
      Err << "vxdemo: unknown argument " << A << '\n';
      Usage(Err);
      return 1;
    }
  }
  return ShowBuiltInForm(Out);
}

}  // namespace demo
