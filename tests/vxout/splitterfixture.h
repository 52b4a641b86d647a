// A form on the headless screen with a splitter panel at (10, 10), 300 x 200, with nothing
// inset (both bevels bvNone), and helpers to build pane trees and read their form files.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/core/filer.h"
#include "vxout/vxOutPanel.h"

namespace vxtest {

class SplitterFixture : public ::testing::Test {
 protected:
  SplitterFixture() {
    vx::InitVxOutPanel();
    host::RegisterClasses<host::TForm>();
    Form->SetName("Form1");
    Root = new vx::TVXSplitterPanel(Form);
    Root->SetName("Splitter1");
    Root->SetParent(Form);
    Root->SetBevelInner(host::bvNone);
    Root->SetBounds(10, 10, 300, 200);
  }

  // Splits Panel and names the two panes Panel's name + "a" and + "b"; returns the second.
  vx::TCustomVXSplitterPanel* SplitNamed(vx::TCustomVXSplitterPanel* Panel, bool Vertical) {
    vx::TCustomVXSplitterPanel* Second = Vertical ? Panel->SplitVert() : Panel->SplitHorz();
    Panel->GetAllPanel(0)->SetName(Panel->Name() + "a");
    Second->SetName(Panel->Name() + "b");
    return Second;
  }

  // The "Data" entry of every object block of a form file, by object name, as the text says.
  static std::map<std::string, std::string> StoredData(const std::string& Text) {
    std::map<std::string, std::string> Data;
    std::vector<std::string> Blocks;
    size_t Pos = 0;
    while (Pos < Text.size()) {
      size_t End = Text.find('\n', Pos);
      std::string Line = Text.substr(Pos, End - Pos);
      Pos = End == std::string::npos ? Text.size() : End + 1;
      const size_t First = Line.find_first_not_of(' ');
      if (First == std::string::npos)
        continue;
      Line = Line.substr(First);
      if (Line.rfind("object ", 0) == 0) {
        Blocks.push_back(Line.substr(7, Line.find(':') - 7));
      } else if (Line == "end") {
        Blocks.pop_back();
      } else if (Line.rfind("Data = ", 0) == 0 && !Blocks.empty()) {
        Data[Blocks.back()] = Line.substr(7);
      }
    }
    return Data;
  }

  // A client point of a control on the screen.
  static host::TPoint At(host::TControl* Control, int X, int Y) {
    return hosttest::TFormHarness::At(Control, X, Y);
  }

  hosttest::TFormHarness H;
  host::TForm* Form = H.NewForm(host::Rect(100, 100, 600, 500));
  vx::TVXSplitterPanel* Root = nullptr;
};

}  // namespace vxtest
