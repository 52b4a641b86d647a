// The designer's main window on the headless screen, with a scratch directory for form files
// and a way to answer the designer's modal dialogs with real input.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "formdesigner.h"
#include "host/controls/formharness.h"
#include "host/design/registry.h"
#include "mainwindow.h"
#include "propertygrid.h"

namespace designertest {

class DesignerFixture : public ::testing::Test {
 public:
  DesignerFixture();
  ~DesignerFixture() override;

  // Opens the designer's window on FileName ("" for a new form).
  void Open(const std::string& FileName = "");
  designer::TDesignerWindow& Window() { return *FWindow; }
  designer::TDesignSession& Session() { return FWindow->Session(); }
  designer::TFormDesigner& Designer() { return Session().Designer(); }
  host::TCustomForm& Form() { return Session().Form(); }

  // A file of the scratch directory, and writing and reading one.
  std::string PathOf(const std::string& Name) const { return (FDir / Name).string(); }
  std::string Write(const std::string& Name, const std::string& Text) const;
  static std::string Read(const std::string& FileName);
  // The text vxdemo --check prints for a form file.
  static std::string CheckedText(const std::string& FileName);

  // Screen points: the centre of a control, and a client point of the designed form.
  static host::TPoint Centre(host::TControl* Control);
  host::TPoint OnForm(int X, int Y) { return Form().ClientToScreen({X, Y}); }
  // Clicks the palette's page tab named Page, then the button of Class on it.
  void ChoosePalette(const std::string& Page, const host::TClassInfo& Class);
  // Chooses Class on the palette and clicks the designed form (or a control on it) at a client
  // point of the form; returns the component made.
  host::TComponent* PlaceAt(const host::TClassInfo& Class, int X, int Y,
                            const std::string& Page = "");
  // The next modal dialog is answered: Text typed over its edit (when given), then its button
  // Button clicked. The dialog's question is kept in Asked.
  // Before, when given, acts on the dialog first.
  void AnswerNextDialog(const std::string& Button, const std::string& Text = "",
                        std::function<void(host::TCustomForm& Dialog)> Before = {});
  void KeyWith(int Modifier, int VirtualKey);
  // The next popup menu is answered by choosing its item of Index with the keyboard.
  void ChooseInNextMenu(int Index);
  // The same, with the index asked for when the menu is open (-1: Escape closes it).
  void ChooseInNextMenu(std::function<int()> Index);
  // The next modal dialog, if one comes, is closed with Escape.
  void CloseNextDialog();

  // The property grid's row of Path (failing when there is none).
  int Row(const std::string& Path);
  // Clicks the row's value, types Text over it and presses Enter.
  void TypeIntoRow(const std::string& Path, const std::string& Text);
  // Opens the row's list with its button and chooses Value.
  void ChooseFromRow(const std::string& Path, const std::string& Value);

  hosttest::TFormHarness H;
  std::string Asked;
  int DialogsSeen = 0;

 private:
  std::function<void()> FAnswer;
  std::filesystem::path FDir;
  std::unique_ptr<designer::TDesignerWindow> FWindow;
};

}  // namespace designertest
