/*
 * Drives the designer's window with simulated mouse and keyboard input, so a test goes through the
 * same palette, form, grid and menus as a user. Open installs a wait handler and shows the window;
 * the helpers that reach the window need it to have run. A modal loop blocks the click that
 * started it, so its answer is stored in FAnswer beforehand and run by the handler from inside
 * that loop. PlaceAt builds on ChoosePalette, and ChooseFromRow on ChooseInNextMenu.
 */
#include "designerfixture.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/stdctrls/edit.h"
#include "host/windows/messages.h"
#include "registration.h"

namespace designertest {

DesignerFixture::DesignerFixture() {
  designer::RegisterPalette();
  const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string Name = std::string(Info->test_suite_name()) + "." + Info->name();
  // Parameterized tests have a slash in their names, which would make a nested path:
  // "Forms/Suite.Case/0" becomes "Forms_Suite.Case_0".
  for (char& C : Name) {
    if (C == '/')
      C = '_';
  }
  FDir = std::filesystem::temp_directory_path() / ("vxdesign-test-" + Name);
  // The directory name is the same on each run of a test, so files left by an interrupted run are
  // cleared first.
  std::filesystem::remove_all(FDir);
  std::filesystem::create_directories(FDir);
}

DesignerFixture::~DesignerFixture() {
  // The window goes first, while the handler and the scratch directory still exist.
  FWindow.reset();
  H.Backend().SetWaitHandler(nullptr);
  // With an error code, a failed removal is not thrown out of the destructor.
  std::error_code Ignored;
  std::filesystem::remove_all(FDir, Ignored);
}

void DesignerFixture::Open(const std::string& FileName) {
  // A modal loop that waits takes the answer given beforehand, once.
  H.Backend().SetWaitHandler([this](std::optional<uint64_t>) {
    // The answer is taken out and the member cleared before it runs. It may therefore store the
    // answer to a following dialog, as a menu verb that opens one does, without destroying the
    // function being executed.
    std::function<void()> Answer = std::move(FAnswer);
    FAnswer = nullptr;
    if (!Answer)
      throw std::runtime_error("a dialog waits, and the test gave no answer");
    Answer();
  });
  FWindow = std::make_unique<designer::TDesignerWindow>(FileName);
  host::Application().SetMainForm(FWindow.get());
  H.ShowForm(FWindow.get());
}

std::string DesignerFixture::Write(const std::string& Name, const std::string& Text) const {
  std::ofstream(FDir / Name, std::ios::binary) << Text;
  return PathOf(Name);
}

std::string DesignerFixture::Read(const std::string& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

std::string DesignerFixture::CheckedText(const std::string& FileName) {
  const std::string Command = std::string("'") + VXOUT_VXDEMO + "' --check '" + FileName + "'";
  FILE* Pipe = popen(Command.c_str(), "r");
  if (!Pipe) {
    ADD_FAILURE() << "cannot run " << Command;
    return "";
  }
  std::string Text;
  char Buffer[4096];
  // Reads to the end of the output before pclose waits for the exit status.
  while (size_t N = std::fread(Buffer, 1, sizeof Buffer, Pipe))
    Text.append(Buffer, N);
  EXPECT_EQ(pclose(Pipe), 0) << Command;
  return Text;
}

host::TPoint DesignerFixture::Centre(host::TControl* Control) {
  return Control->ClientToScreen({Control->Width() / 2, Control->Height() / 2});
}

void DesignerFixture::ChoosePalette(const std::string& Page, const host::TClassInfo& Class) {
  designer::TPalette& P = Window().Palette();
  for (int I = 0; I < P.PageCount(); ++I) {
    if (P.PageName(I) == Page)
      H.Click(Centre(P.Tab(I)));
  }
  // Fetched after the tab click, because the button indexes count within the page now shown.
  const auto& Classes = P.Classes();
  for (size_t I = 0; I < Classes.size(); ++I) {
    if (Classes[I] == &Class) {
      H.Click(Centre(P.Button(static_cast<int>(I))));
      return;
    }
  }
  ADD_FAILURE() << Class.Name << " is not on the palette page " << Page;
}

host::TComponent* DesignerFixture::PlaceAt(const host::TClassInfo& Class, int X, int Y,
                                           const std::string& Page) {
  std::string OnPage = Page;
  // Without a page name the palette is searched; if several pages list the class, the last one
  // wins.
  if (OnPage.empty()) {
    for (const auto& P : host::DesignRegistry().PalettePages()) {
      for (const host::TClassInfo* C : P.Classes) {
        if (C == &Class)
          OnPage = P.Name;
      }
    }
  }
  ChoosePalette(OnPage, Class);
  const int Before = Form().ComponentCount();
  H.Click(OnForm(X, Y));
  if (Form().ComponentCount() <= Before) {
    ADD_FAILURE() << "no " << Class.Name << " was placed";
    return nullptr;
  }
  // The new component is found through the selection, so anything but a single selected component
  // gives null.
  return Designer().GetSelections().Count() == 1
             ? dynamic_cast<host::TComponent*>(Designer().GetSelections().Items(0))
             : nullptr;
}

void DesignerFixture::AnswerNextDialog(const std::string& Button, const std::string& Text,
                                       std::function<void(host::TCustomForm&)> Before) {
  // The arguments are captured by copy, since the answer runs after this call has returned.
  FAnswer = [this, Button, Text, Before] {
    host::TCustomForm* Dialog = host::Screen().ActiveForm();
    ASSERT_NE(Dialog, nullptr);
    ++DialogsSeen;
    if (Before)
      Before(*Dialog);
    if (auto* Label = host::As<host::TControl>(Dialog->FindComponent("MessageLabel")))
      Asked = Label->Caption();
    if (!Text.empty()) {
      KeyWith(host::VK_CONTROL, 'A');
      H.Type(Text);
    }
    auto* Chosen = host::As<host::TControl>(Dialog->FindComponent(Button));
    ASSERT_NE(Chosen, nullptr) << "the dialog has no " << Button;
    H.Click(Centre(Chosen));
  };
}

void DesignerFixture::KeyWith(int Modifier, int VirtualKey) {
  H.KeyDown(Modifier);
  H.Key(VirtualKey);
  H.KeyUp(Modifier);
}

}  // namespace designertest

namespace designertest {

void DesignerFixture::CloseNextDialog() {
  FAnswer = [this] {
    ++DialogsSeen;
    H.Key(host::VK_ESCAPE);
  };
}

void DesignerFixture::ChooseInNextMenu(int Index) {
  ChooseInNextMenu([Index] { return Index; });
}

void DesignerFixture::ChooseInNextMenu(std::function<int()> Index) {
  FAnswer = [this, Index] {
    ++DialogsSeen;
    const int Chosen = Index();
    if (Chosen < 0) {
      H.Key(host::VK_ESCAPE);
      return;
    }
    // The first Down only reaches item 0, so index 2 takes three presses.
    for (int I = 0; I <= Chosen; ++I)
      H.Key(host::VK_DOWN);
    H.Key(host::VK_RETURN);
  };
}

int DesignerFixture::Row(const std::string& Path) {
  // A missing row is a non-fatal failure, so callers must check for a negative result.
  const int Found = Window().PropertyGrid().FindRow(Path);
  EXPECT_GE(Found, 0) << "the property grid has no row " << Path;
  return Found;
}

void DesignerFixture::TypeIntoRow(const std::string& Path, const std::string& Text) {
  designer::TPropertyGrid& I = Window().PropertyGrid();
  const int R = Row(Path);
  if (R < 0)
    return;
  const host::TRect Rect = I.RowRect(R);
  H.ProcessMessages();
  H.Click(
      I.ClientToScreen({designer::TPropertyGrid::kNameWidth + 8, Rect.Top + Rect.Height() / 2}));
  ASSERT_TRUE(I.Editor()->Visible()) << Path << " takes no typing";
  KeyWith(host::VK_CONTROL, 'A');
  H.Type(Text);
  H.Key(host::VK_RETURN);
}

void DesignerFixture::ChooseFromRow(const std::string& Path, const std::string& Value) {
  designer::TPropertyGrid& I = Window().PropertyGrid();
  const int R = Row(Path);
  if (R < 0)
    return;
  const std::vector<std::string> Values = I.RowValues(R);
  const auto It = std::find(Values.begin(), Values.end(), Value);
  ASSERT_NE(It, Values.end()) << Path << " offers no " << Value;
  // The answer must be stored before the click below, which opens the list. A value's position in
  // RowValues serves as its menu index.
  ChooseInNextMenu(static_cast<int>(It - Values.begin()));
  const host::TRect Button = I.ListButtonRect(R);
  H.ProcessMessages();
  H.Click(I.ClientToScreen({(Button.Left + Button.Right) / 2, (Button.Top + Button.Bottom) / 2}));
}

}  // namespace designertest
