// The form files under examples/: each reads, shows and paints headless, and together they use
// every published property of every class a form file may hold, so that a reader finds each
// class and property name in one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "demo_app.h"
#include "host/core/component.h"
#include "host/core/properties.h"
#include "host/core/sysutils.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Examples() {
  std::vector<fs::path> Files;
  for (const fs::directory_entry& E : fs::directory_iterator(VXOUT_EXAMPLES_DIR)) {
    if (E.path().extension() == ".vxf")
      Files.push_back(E.path());
  }
  std::sort(Files.begin(), Files.end());
  return Files;
}

std::string Slurp(const fs::path& File) {
  std::ifstream In(File, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

// The property names each class is given a value for in Text ("Font.Height" for subobjects),
// by class name in lower case. Blocks nest as "object Name: TClass" ... "end".
void CollectUsed(const std::string& Text, std::map<std::string, std::set<std::string>>& Used) {
  std::vector<std::string> Classes;
  std::istringstream Lines(Text);
  std::string Line;
  while (std::getline(Lines, Line)) {
    std::istringstream Words(Line);
    std::string First, Second, Third;
    Words >> First >> Second >> Third;
    if (First == "object") {
      Classes.push_back(host::LowerCase(Third.empty() ? Second : Third));
    } else if (First == "end" && !Classes.empty()) {
      Classes.pop_back();
    } else if (Second == "=" && !Classes.empty()) {
      Used[Classes.back()].insert(host::LowerCase(First));
    }
  }
}

// The names a form file can give a value: published, writable, not an event (an event names a
// method of the form's own class, which a plain form has none of); subobjects by their dotted
// names.
void Settable(const host::TObject& Instance, const std::string& Prefix,
              std::vector<std::string>& Names) {
  for (const host::TPropInfo* P : host::PropertiesOf(Instance).Published()) {
    if (P->Type->Kind == host::TTypeKind::Method)
      continue;
    if (P->Type->Kind == host::TTypeKind::Class) {
      host::TValue Sub = P->Get(const_cast<host::TObject&>(Instance));
      if (auto* const* Object = std::get_if<host::TObject*>(&Sub); Object && *Object)
        Settable(**Object, Prefix + P->Name + ".", Names);
      continue;
    }
    if (!P->IsReadOnly())
      Names.push_back(Prefix + P->Name);
  }
}

class ExamplesTest : public ::testing::Test {
 protected:
  std::ostringstream Out, Err;
};

TEST_F(ExamplesTest, EachExampleReadsShowsAndPaints) {
  std::vector<fs::path> Files = Examples();
  ASSERT_FALSE(Files.empty());
  std::string Shot = ::testing::TempDir() + "/example_shot.png";
  for (const fs::path& File : Files) {
    SCOPED_TRACE(File.filename().string());
    Out.str("");
    Err.str("");
    EXPECT_EQ(demo::Run({"--headless", "--form", File.string(), "--screenshot", Shot}, Out, Err), 0)
        << Err.str();
    EXPECT_EQ(Err.str(), "");
    // What the writer makes of it reads again.
    Out.str("");
    ASSERT_EQ(demo::Run({"--check", File.string()}, Out, Err), 0) << Err.str();
  }
}

TEST_F(ExamplesTest, TogetherTheyUseEveryPropertyOfEveryClass) {
  std::map<std::string, std::set<std::string>> Used;
  for (const fs::path& File : Examples())
    CollectUsed(Slurp(File), Used);
  demo::Run({"--help"}, Out, Err);  // registers the classes and starts their units
  for (const host::TClassInfo* Class : demo::FormClasses()) {
    host::TComponent* Instance = Class->Factory(nullptr);
    std::vector<std::string> Names;
    Settable(*Instance, "", Names);
    Instance->Free();
    const std::set<std::string>& Given = Used[host::LowerCase(Class->Name)];
    std::string Missing;
    for (const std::string& Name : Names) {
      if (Name != "Name" && !Given.count(host::LowerCase(Name)))
        Missing += " " + Name;
    }
    EXPECT_EQ(Missing, "") << Class->Name << " has no example of" << Missing;
  }
}

// The panels example as a user drives it: the bar between the folders and the content moves
// with the mouse, and so does the bar between the messages and the preview inside the content.
TEST_F(ExamplesTest, APanelsScriptDragsBothSplitterBars) {
  const std::string Form = (fs::path(VXOUT_EXAMPLES_DIR) / "panels.vxf").string();
  const std::string Script = ::testing::TempDir() + "/panels_drag.txt";
  {
    std::ofstream S(Script);
    // The outer bar lies right of the 140 px folders pane (inside the 3 px frame); the inner one
    // under the 120 px messages pane.
    S << "move 145 100\ndown left\nmove 170 100\nmove 200 100\nup left\n"
         "move 300 125\ndown left\nmove 300 150\nmove 300 157\nup left\ndump\n";
  }
  ASSERT_EQ(demo::Run({"--headless", "--form", Form, "--events", Script}, Out, Err), 0)
      << Err.str();
  const std::string Text = Out.str();
  auto Height = [&](const std::string& Name, const std::string& Property) {
    size_t At = Text.find("object " + Name + ": ");
    EXPECT_NE(At, std::string::npos) << Name;
    size_t P = Text.find(Property + " = ", At);
    return std::stoi(Text.substr(P + Property.size() + 3));
  };
  EXPECT_EQ(Height("Folders", "Width"), 140 + 55);
  EXPECT_EQ(Height("Messages", "Height"), 120 + 32);
}

}  // namespace
