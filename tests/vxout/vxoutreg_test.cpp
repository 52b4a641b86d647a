// The library's registration with the designer: the palette page and its order, the palette
// bitmaps, which editor each component gets, the Version editor on every Version property, and
// a catalogue loaded before the registration naming the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/catalogue.h"
#include "host/design/registry.h"
#include "regfixture.h"

namespace {

using namespace host;
using namespace vx;
using vxtest::RegFixture;

std::vector<std::string> PaletteOf(const TDesignRegistry& R, const std::string& Page) {
  std::vector<std::string> Names;
  if (const TDesignRegistry::TPalettePage* P = R.FindPage(Page)) {
    for (const TClassInfo* C : P->Classes)
      Names.push_back(C->Name);
  }
  return Names;
}

// The palette page in its order, as the designer shows it.
const std::vector<std::string> kPalette{"TVXGroupBar",    "TVXVertListView",  "TVXTranspScrollBar",
                                        "TVXOutBar",      "TVXScrollButton",  "TVXOutHeader",
                                        "TVXHeaderPanel", "TVXBorderedPanel", "TVXSplitterPanel"};

using RegisterTest = RegFixture;

TEST_F(RegisterTest, OnePageHoldsTheComponentsInOrderEachWithItsBitmap) {
  ASSERT_EQ(Registry.PalettePages().size(), 1u);
  EXPECT_EQ(Registry.PalettePages()[0].Name, "Vexor Outbar");
  EXPECT_EQ(PaletteOf(Registry, "Vexor Outbar"), kPalette);
  for (const TClassInfo* C : Registry.PalettePages()[0].Classes) {
    SCOPED_TRACE(C->Name);
    const TPictureResource* Bitmap = FindPaletteBitmap(*C);
    ASSERT_NE(Bitmap, nullptr);
    EXPECT_EQ(Bitmap->Image.Width(), 24);
    EXPECT_EQ(Bitmap->Image.Height(), 24);
    // Registered for form files too.
    EXPECT_EQ(&FindClass(C->Name), C);
  }
  // Registering again adds nothing.
  Register(Registry);
  EXPECT_EQ(Registry.PalettePages().size(), 1u);
  EXPECT_EQ(PaletteOf(Registry, "Vexor Outbar"), kPalette);
}

TEST_F(RegisterTest, ACatalogueLoadedBeforeNamesThePageAndOneLoadedAfterDoesNot) {
  LoadCatalogue(VXOUT_TEST_DATA_DIR "/vxout-de.mo");
  TDesignRegistry German;
  Register(German);
  UnloadCatalogue();
  ASSERT_EQ(German.PalettePages().size(), 1u);
  EXPECT_EQ(German.PalettePages()[0].Name, "Vexor-Leiste");
  EXPECT_EQ(PaletteOf(German, "Vexor-Leiste"), kPalette);
  // The page named before the catalogue keeps its name.
  LoadCatalogue(VXOUT_TEST_DATA_DIR "/vxout-de.mo");
  EXPECT_EQ(Registry.PalettePages()[0].Name, "Vexor Outbar");
  UnloadCatalogue();
}

TEST_F(RegisterTest, EachComponentGetsTheEditorOfItsFamily) {
  struct Case {
    TComponent* Component;
    bool OutBar, List, Panel;
  };
  auto* SplitterRoot = New<TVXSplitterPanel>("Splitter1");
  TCustomVXSplitterPanel* Pane = SplitterRoot->SplitVert();
  auto* OutBar = New<TVXOutBar>("OutBar1");
  TVXOutBarGroup* Group = OutBar->NewGroup();
  const Case Cases[] = {
      {New<TVXGroupBar>("Bar1"), true, false, false},
      {OutBar, true, false, false},
      {New<TVXVertListView>("List1"), false, true, false},
      {Group->GetListView(), false, true, false},
      {Group, false, false, false},
      {SplitterRoot, false, false, true},
      {Pane, false, false, true},
      {New<TVXBorderedPanel>("Panel1"), false, false, false},
      {New<TVXHeaderPanel>("Header1"), false, false, false},
      {New<TVXScrollButton>("Scroll1"), false, false, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Component->ClassName());
    auto Editor = EditorOf(C.Component);
    EXPECT_EQ(Editor->Component(), C.Component);
    EXPECT_EQ(Editor->Designer(), &Designer);
    EXPECT_EQ(dynamic_cast<TVXOutBarEditor*>(Editor.get()) != nullptr, C.OutBar);
    EXPECT_EQ(dynamic_cast<TVertListViewEditor*>(Editor.get()) != nullptr, C.List);
    EXPECT_EQ(dynamic_cast<TPanelEditor*>(Editor.get()) != nullptr, C.Panel);
    if (!C.OutBar && !C.List && !C.Panel) {
      EXPECT_EQ(Editor->GetVerbCount(), 0);
    }
  }
}

// the property grid's row of every Version property: 2.1 whatever the control holds,
// read-only, with an ellipsis button.
TEST_F(RegisterTest, EveryVersionPropertyShowsTheLibraryVersionReadOnly) {
  std::vector<TComponent*> Components{
      New<TVXGroupBar>("Bar1"),      New<TVXVertListView>("List1"),
      New<TVXTranspScrollBar>("T1"), New<TVXScrollButton>("S1"),
      New<TVXOutHeader>("Header1"),  New<TVXHeaderPanel>("HeaderPanel1"),
      New<TVXSplitterPanel>("Sp1"),
  };
  auto* Bar = static_cast<TVXGroupBar*>(Components[0]);
  Components.push_back(Bar->NewGroup());
  auto* OutBar = New<TVXOutBar>("OutBar1");
  Components.push_back(OutBar);
  Components.push_back(OutBar->NewGroup()->GetListView());
  for (TComponent* C : Components) {
    SCOPED_TRACE(C->ClassName());
    const TPropInfo* Version = PropertiesOf(*C).Find("Version");
    ASSERT_NE(Version, nullptr);
    // Code may put anything there; the property grid shows the library's version.
    SetPropValue(*C, "Version", std::string("9.9"));
    auto Editor = Registry.GetPropertyEditor(&Designer, {C}, *Version);
    ASSERT_NE(dynamic_cast<TVXVersionEditor*>(Editor.get()), nullptr);
    EXPECT_EQ(Editor->GetValue(), "2.1");
    EXPECT_EQ(Editor->GetName(), "Version");
    TPropertyAttributes A = Editor->GetAttributes();
    EXPECT_TRUE(A.Contains(paDialog));
    EXPECT_TRUE(A.Contains(paReadOnly));
    EXPECT_TRUE(A.Contains(paMultiSelect));  // inherited from the string editor
  }
  // Other string properties keep the plain string editor.
  auto* Header = static_cast<TVXOutHeader*>(Components[4]);
  const TPropInfo* Caption = PropertiesOf(*Header).Find("Caption");
  ASSERT_NE(Caption, nullptr);
  auto Plain = Registry.GetPropertyEditor(&Designer, {Header}, *Caption);
  EXPECT_EQ(dynamic_cast<TVXVersionEditor*>(Plain.get()), nullptr);
}

// Register() is the designer's: the property grid's enumeration of a component's properties finds
// the Version editor there.
TEST_F(RegisterTest, RegisterWithoutARegistryFillsTheDesignersOwn) {
  Register();
  EXPECT_EQ(PaletteOf(DesignRegistry(), "Vexor Outbar"), kPalette);
  auto* Bar = New<TVXGroupBar>("Bar1");
  int Found = 0;
  GetComponentProperties({Bar}, TTypeKinds{TTypeKind::String}, &Designer,
                         [&](std::unique_ptr<TPropertyEditor> E) {
                           if (E->GetName() == "Version") {
                             EXPECT_NE(dynamic_cast<TVXVersionEditor*>(E.get()), nullptr);
                             EXPECT_EQ(E->GetValue(), "2.1");
                             ++Found;
                           }
                         });
  EXPECT_EQ(Found, 1);
  EXPECT_NE(dynamic_cast<TVXOutBarEditor*>(GetComponentEditor(Bar, &Designer).get()), nullptr);
}

}  // namespace
