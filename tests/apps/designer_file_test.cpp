// The designer's form files: opening, the title and its modified mark, saving through a
// temporary file, failures that leave the form and the old file as they were, and the question
// before unsaved changes are dropped.
#include <gtest/gtest.h>

#include <filesystem>

#include "designerfixture.h"
#include "host/stdctrls/panel.h"
#include "host/windows/queue.h"

namespace designertest {
namespace {

using designer::TDesignerWindow;

// Panel1 starts at Left = 16, so one press of the Right arrow gives Left = 17, a text that stands
// nowhere in this form. The tests also look the panel up by name, so renaming it here breaks them.
const char* const kPanelForm =
    "object Form1: TForm\n"
    "  Left = 264\n"
    "  Top = 152\n"
    "  Width = 400\n"
    "  Height = 300\n"
    "  Caption = 'Mail'\n"
    "  object Panel1: TPanel\n"
    "    Left = 16\n"
    "    Top = 16\n"
    "    Width = 120\n"
    "    Height = 64\n"
    "    Caption = 'Inbox'\n"
    "  end\n"
    "end\n";

using DesignerFileTest = DesignerFixture;

// Follows the mark through one round: no star after opening, a star after a move of one pixel, and
// none again once the file holds the form.
TEST_F(DesignerFileTest, TitleNamesTheFileAndMarksChangesUntilSaved) {
  const std::string File = Write("mail.vxf", kPanelForm);
  Open(File);
  EXPECT_EQ(Window().Caption(), "vxdesign - mail.vxf");
  EXPECT_FALSE(Session().Modified());

  // The click selects Panel1. Without it the arrow key would have no panel to move and the form
  // would stay unmodified.
  H.Click(Centre(host::As<host::TControl>(Form().FindComponent("Panel1"))));
  H.Key(host::VK_RIGHT);
  EXPECT_EQ(Window().Caption(), "vxdesign - mail.vxf *");

  // The form already has a file name, so no dialog answer is set up before this save.
  KeyWith(host::VK_CONTROL, 'S');
  EXPECT_EQ(Window().Caption(), "vxdesign - mail.vxf");
  const std::string Saved = Read(File);
  EXPECT_NE(Saved.find("Left = 17"), std::string::npos) << Saved;
  // Another program reads the file to the same text, and no temporary file stays behind.
  EXPECT_EQ(CheckedText(File), Saved);
  // The test's directory must hold mail.vxf alone. A temporary file left by the save would make
  // the count 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(PathOf("")),
                          std::filesystem::directory_iterator()),
            1);
}

// A form without a file name cannot be saved straight away, so the save key has to bring up a
// dialog that supplies the name.
TEST_F(DesignerFileTest, NewFormIsSavedAsTheNamedFile) {
  Open();
  EXPECT_EQ(Window().Caption(), "vxdesign - (new form)");
  const std::string File = PathOf("new.vxf");
  // The answer is set up before the key that opens the dialog, as in the other tests that meet
  // one.
  AnswerNextDialog("OkButton", File);
  KeyWith(host::VK_CONTROL, 'S');
  EXPECT_EQ(DialogsSeen, 1);
  EXPECT_EQ(Session().FileName(), File);
  EXPECT_EQ(Window().Caption(), "vxdesign - new.vxf");
  EXPECT_EQ(CheckedText(File), Read(File));
}

// Opening a name with no file behind it gives a new form that already carries that name. It is
// marked as changed from the start, because nothing on disk holds it yet.
TEST_F(DesignerFileTest, FileThatDoesNotExistYetIsWhereTheNewFormGoes) {
  const std::string File = PathOf("later.vxf");
  Open(File);
  // Opening alone must not create the file; the save further down does.
  EXPECT_FALSE(std::filesystem::exists(File));
  EXPECT_EQ(Window().Caption(), "vxdesign - later.vxf *");
  H.Click(Centre(Window().CommandButton(TDesignerWindow::TCommand::Save)));
  EXPECT_EQ(CheckedText(File), Read(File));
  EXPECT_EQ(Window().Caption(), "vxdesign - later.vxf");
}

TEST_F(DesignerFileTest, MalformedFileShowsWhereItFailsAndKeepsTheForm) {
  const std::string Good = Write("good.vxf", kPanelForm);
  const std::string Bad =
      Write("bad.vxf", "object Form1: TForm\n  Width = 400\n  Height = \nend\n");
  Open(Good);
  // The address is kept as well as the text: a form rebuilt from the same text would pass the text
  // comparison but not this one.
  host::TCustomForm* Before = &Form();
  const std::string Text = Session().Text();

  AnswerNextDialog("OkButton", Bad);
  H.Click(Centre(Window().CommandButton(TDesignerWindow::TCommand::Open)));
  EXPECT_EQ(DialogsSeen, 1);
  EXPECT_EQ(Window().Status(), Bad + ":4:1: Integer expected for property Height but 'end' found");
  EXPECT_EQ(&Form(), Before);
  EXPECT_EQ(Session().Text(), Text);
  EXPECT_EQ(Session().FileName(), Good);
  EXPECT_EQ(Window().Caption(), "vxdesign - good.vxf");
}

TEST_F(DesignerFileTest, FileThatIsNoFormOrUnreadableKeepsTheForm) {
  const std::string Good = Write("good.vxf", kPanelForm);
  const std::string Panel = Write("panel.vxf", "object Panel1: TPanel\n  Width = 40\nend\n");
  Open(Good);
  const std::string Text = Session().Text();
  for (const std::string& File : {Panel, PathOf("missing.vxf")}) {
    SCOPED_TRACE(File);
    try {
      Session().Open(File);
      ADD_FAILURE() << "opened";
    } catch (const designer::EDesignError& E) {
      // Searching backwards from position 0 can match only at the start, so this checks that the
      // message begins with the file's name.
      EXPECT_EQ(E.Message().rfind(File + ": ", 0), 0u) << E.Message();
    }
    EXPECT_EQ(Session().Text(), Text);
    EXPECT_EQ(Session().FileName(), Good);
  }
}

// Each way a save fails says why and leaves what the target held.
TEST_F(DesignerFileTest, FailedSaveKeepsTheOldFileAndSaysWhy) {
  // Prepare builds the obstacle in the test's directory and returns the path to save to. Why is
  // the part of the message that must follow "not saved: ".
  struct TCase {
    const char* Name;
    const char* Why;
    std::function<std::string(DesignerFixture&)> Prepare;  // the target
  } Cases[] = {
      {"temporary file blocked", "cannot create",
       [](DesignerFixture& F) {
         const std::string Target = F.Write("old.vxf", "old text\n");
         // A directory takes the temporary file's name, so the save fails before it gets to
         // old.vxf.
         std::filesystem::create_directory(Target + ".vxdesign-tmp");
         return Target;
       }},
      {"target is a directory", "cannot replace it",
       [](DesignerFixture& F) {
         const std::string Target = F.PathOf("folder.vxf");
         std::filesystem::create_directory(Target);
         // Here the temporary file can be written and the last step fails, since a file cannot
         // take the place of a directory. The file inside shows that the directory's content
         // survives.
         F.Write("folder.vxf/inside", "kept\n");
         return Target;
       }},
      {"no such directory", "cannot create",
       [](DesignerFixture& F) { return F.PathOf("nowhere/form.vxf"); }},
  };
  Open();
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const std::string Target = C.Prepare(*this);
    // Taken before the save, so that a save which wrongly removed the old file could not switch
    // off the check below. It is true for old.vxf only.
    const bool Existed = std::filesystem::is_regular_file(Target);
    try {
      Session().SaveAs(Target);
      ADD_FAILURE() << "saved";
    } catch (const designer::EDesignError& E) {
      EXPECT_NE(E.Message().find(Target + ": not saved: " + C.Why), std::string::npos)
          << E.Message();
    }
    if (Existed) {
      EXPECT_EQ(Read(Target), "old text\n");
    }
    if (std::filesystem::is_directory(Target)) {
      EXPECT_EQ(Read(Target + "/inside"), "kept\n");
    }
    // A failed save must not adopt the target as the form's file name. The cases share one
    // session, so a name left by one would show up in the next.
    EXPECT_TRUE(Session().FileName().empty());
  }
}

TEST_F(DesignerFileTest, FailedSaveShowsWhyAndKeepsTheMark) {
  Open();
  // Placing a panel changes the form, which gives the title the star that the failed save must
  // leave in place.
  ASSERT_NE(PlaceAt(host::TPanel::ClassInfo(), 16, 16), nullptr);
  const std::string Target = PathOf("nowhere/form.vxf");
  AnswerNextDialog("OkButton", Target);
  H.Click(Centre(Window().CommandButton(TDesignerWindow::TCommand::SaveAs)));
  EXPECT_EQ(DialogsSeen, 1);
  EXPECT_EQ(Window().Status().rfind(Target + ": not saved: cannot create ", 0), 0u)
      << Window().Status();
  EXPECT_TRUE(Session().FileName().empty());
  EXPECT_EQ(Window().Caption(), "vxdesign - (new form) *");
}

// Closes tells whether the designer window goes away after the answer, and Saves whether the file
// on disk takes over the change.
struct TCloseCase {
  const char* Button;
  bool Closes;
  bool Saves;
};

class DesignerCloseTest : public DesignerFixture,
                          public ::testing::WithParamInterface<TCloseCase> {};

TEST_P(DesignerCloseTest, ClosingWithUnsavedChangesAsksFirst) {
  const TCloseCase& C = GetParam();
  const std::string File = Write("mail.vxf", kPanelForm);
  Open(File);
  H.Click(Centre(host::As<host::TControl>(Form().FindComponent("Panel1"))));
  // Deleting the panel makes the outcome readable from the file: its text lacks Panel1 only if the
  // change was saved.
  H.Key(host::VK_DELETE);
  ASSERT_TRUE(Session().Modified());
  AnswerNextDialog(C.Button);
  H.Click(Centre(Window().CommandButton(TDesignerWindow::TCommand::Exit)));
  EXPECT_EQ(DialogsSeen, 1);
  EXPECT_EQ(Asked, "Save the changes to " + File + "?");
  EXPECT_EQ(Window().Visible(), !C.Closes);
  // For YesButton both sides are true, as the file was rewritten without the panel. For the other
  // two answers both are false.
  EXPECT_EQ(Read(File).find("Panel1") == std::string::npos, C.Saves);
}

// Each case is named after its button, as in
// Answers/DesignerCloseTest.ClosingWithUnsavedChangesAsksFirst/YesButton. The names must be unique
// and hold only characters that a test name allows.
INSTANTIATE_TEST_SUITE_P(Answers, DesignerCloseTest,
                         ::testing::Values(TCloseCase{"CancelButton", false, false},
                                           TCloseCase{"NoButton", true, false},
                                           TCloseCase{"YesButton", true, true}),
                         [](const auto& Info) { return std::string(Info.param.Button); });

// The designed form and the property grid stay while the designer runs.
TEST_F(DesignerFileTest, DesignedFormAndPropertiesCannotBeClosedByThemselves) {
  Open(Write("mail.vxf", kPanelForm));
  for (host::TCustomForm* F : {&Form(), &Window().PropertiesWindow()}) {
    SCOPED_TRACE(F->Name());
    ASSERT_TRUE(F->Visible());
    // A posted message waits in the queue until ProcessMessages handles it. Without that call the
    // form would still be visible simply because nothing had happened yet.
    host::PostMessage(F->Handle(), host::WM_CLOSE);
    H.ProcessMessages();
    EXPECT_TRUE(F->Visible());
  }
  EXPECT_TRUE(Window().Visible());
}

// The counterpart of the cases above: with nothing to lose, Exit closes the window at once,
// without a dialog.
TEST_F(DesignerFileTest, ClosingWithoutChangesAsksNothing) {
  Open(Write("mail.vxf", kPanelForm));
  H.Click(Centre(Window().CommandButton(TDesignerWindow::TCommand::Exit)));
  EXPECT_EQ(DialogsSeen, 0);
  EXPECT_FALSE(Window().Visible());
}

}  // namespace
}  // namespace designertest
