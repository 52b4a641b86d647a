// Component editors in the designer: the selection's context menu lists the verbs the
// registry's editor gives, choosing one runs it as one undoable change, and a double click
// calls the editor's Edit; the preview runs the form as a program would.
#include <gtest/gtest.h>

#include "designerfixture.h"
#include "host/core/filer.h"
#include "host/design/componenteditors.h"
#include "host/design/registry.h"
#include "host/stdctrls/panel.h"
#include "host/windows/messages.h"
#include "vxout/vxOutBar.h"

namespace designertest {
namespace {

// An editor of panels with two verbs, registered for the test program only.
class TPanelTestEditor : public host::TComponentEditor {
 public:
  using host::TComponentEditor::TComponentEditor;
  int GetVerbCount() override { return 2; }
  std::string GetVerb(int Index) override { return Index == 0 ? "&Wider" : "Caption &Here"; }
  void ExecuteVerb(int Index) override {
    auto* Panel = host::As<host::TPanel>(Component());
    if (Index == 0)
      Panel->SetWidth(Panel->Width() + 40);
    else
      Panel->SetCaption("Here");
  }
  void Edit() override { host::As<host::TPanel>(Component())->SetCaption("Edited"); }
};

class DesignerVerbsTest : public DesignerFixture {
 public:
  DesignerVerbsTest() {
    static const bool Registered =
        (host::RegisterComponentEditor(host::TPanel::ClassInfo(),
                                       host::ComponentEditorClass<TPanelTestEditor>()),
         true);
    (void)Registered;
  }
};

TEST_F(DesignerVerbsTest, ContextMenuRunsTheEditorsVerbs) {
  Open();
  auto* Panel = host::As<host::TPanel>(PlaceAt(host::TPanel::ClassInfo(), 16, 16));
  ASSERT_NE(Panel, nullptr);
  const std::string Placed = Session().Text();
  ChooseInNextMenu(0);
  H.Click(Centre(Panel), host::TRawButton::Right);
  EXPECT_EQ(DialogsSeen, 1);
  EXPECT_EQ(Panel->Width(), designer::TFormDesigner::kDefaultWidth + 40);
  EXPECT_EQ(Window().Caption(), "vxdesign - (new form) *");
  // The grab handles follow the wider panel.
  EXPECT_EQ(H.Pixel(OnForm(Panel->Left() + Panel->Width(), Panel->Top())), host::clBlack);

  ChooseInNextMenu(1);
  H.Click(Centre(Panel), host::TRawButton::Right);
  EXPECT_EQ(Panel->Caption(), "Here");
  KeyWith(host::VK_CONTROL, 'Z');
  KeyWith(host::VK_CONTROL, 'Z');
  EXPECT_EQ(Session().Text(), Placed);
}

TEST_F(DesignerVerbsTest, DoubleClickCallsEdit) {
  Open();
  auto* Panel = host::As<host::TPanel>(PlaceAt(host::TPanel::ClassInfo(), 16, 16));
  ASSERT_NE(Panel, nullptr);
  H.DoubleClick(Centre(Panel));
  EXPECT_EQ(Panel->Caption(), "Edited");
  EXPECT_NE(Session().Text().find("Caption = 'Edited'"), std::string::npos);
}

TEST_F(DesignerVerbsTest, ComponentWithoutVerbsShowsNoMenu) {
  Open();
  ASSERT_NE(PlaceAt(vx::TVXScrollButton::ClassInfo(), 16, 16), nullptr);
  const std::string Text = Session().Text();
  // A menu would wait for an answer, and the fixture would fail the test.
  H.Click(OnForm(20, 20), host::TRawButton::Right);
  EXPECT_EQ(DialogsSeen, 0);
  EXPECT_EQ(Session().Text(), Text);
}

// Every verb of every palette class's editor, from the context menu of a freshly placed one:
// each runs without a failure in the status line, and what it changed is one undo step.
TEST_F(DesignerVerbsTest, EveryVerbOfEveryPaletteClassIsOneUndoableStep) {
  Open();
  int VerbsRun = 0;
  for (const auto& Page : host::DesignRegistry().PalettePages()) {
    for (const host::TClassInfo* Class : Page.Classes) {
      auto* Placed = host::As<host::TControl>(PlaceAt(*Class, 16, 16, Page.Name));
      if (!Placed)
        continue;
      const std::string Name = Placed->Name();
      // The verbs of the component under the point, asked for while the menu is open.
      const auto VerbCount = [this] {
        auto* Selected = dynamic_cast<host::TComponent*>(Designer().GetSelections().Items(0));
        return host::GetComponentEditor(Selected, &Designer())->GetVerbCount();
      };
      for (int Verb = 0;; ++Verb) {
        SCOPED_TRACE(Class->Name + " verb " + std::to_string(Verb));
        const std::string Before = Session().Text();
        bool Ran = false;
        DialogsSeen = 0;
        ChooseInNextMenu([&] {
          Ran = Verb < VerbCount();
          // A verb that opens a dialog (the items editor, the about box) gets it closed.
          if (Ran)
            CloseNextDialog();
          return Ran ? Verb : -1;
        });
        H.Click(OnForm(26, 26), host::TRawButton::Right);
        if (DialogsSeen == 0 || !Ran) {
          // No menu (no verbs), or no verb of this index.
          host::Application().ProcessMessages();
          break;
        }
        ++VerbsRun;
        EXPECT_EQ(Window().Status(), "");
        // The change is recorded: the session's text is the form's.
        const std::string After = Session().Text();
        EXPECT_EQ(host::WriteComponentText(Form()), After);
        if (After != Before) {
          KeyWith(host::VK_CONTROL, 'Z');
          EXPECT_EQ(Session().Text(), Before);
          KeyWith(host::VK_CONTROL, 'Y');
          EXPECT_EQ(Session().Text(), After);
        }
      }
      Designer().SelectNames({Name});
      Designer().DeleteSelection();
      while (Form().ComponentCount() > 0) {
        Designer().SelectComponent(Form().Components(0));
        Designer().DeleteSelection();
      }
    }
  }
  // The test's own editor of panels has two verbs at least.
  EXPECT_GE(VerbsRun, 2);
}

// The preview is the form read from its text and shown outside design mode: its controls take
// the mouse as a program's do.
TEST_F(DesignerVerbsTest, PreviewRunsTheFormAsAProgramWould) {
  Open();
  auto* Bar = host::As<vx::TVXGroupBar>(PlaceAt(vx::TVXGroupBar::ClassInfo(), 16, 16));
  ASSERT_NE(Bar, nullptr);
  Bar->SetBounds(16, 16, 184, 264);
  for (int I = 0; I < 2; ++I)
    Bar->NewGroup()->SetName(Designer().UniqueName("VXOutBarGroup"));
  Bar->SetActiveGroupIndex(0);
  Designer().Modified();
  H.Key(host::VK_F9);
  host::TCustomForm* Preview = Window().PreviewForm();
  ASSERT_NE(Preview, nullptr);
  EXPECT_NE(Preview, &Form());
  EXPECT_FALSE(Preview->ComponentState().Contains(host::csDesigning));
  EXPECT_EQ(host::WriteComponentText(*Preview), Session().Text());
  auto* Running = host::As<vx::TVXGroupBar>(Preview->FindComponent("VXGroupBar1"));
  ASSERT_NE(Running, nullptr);
  const host::TRect Second = Running->GetButtonRect(1);
  H.Click(Running->ClientToScreen({Second.Left + 10, Second.Top + 5}));
  H.Advance(1000);
  H.ProcessMessages();
  EXPECT_EQ(Running->ActiveGroupIndex(), 1);
  EXPECT_EQ(Bar->ActiveGroupIndex(), 0);
}

}  // namespace
}  // namespace designertest
