/*
 * Checks the library's message table and its Version property. The texts are read through the
 * host's LoadResString and Format, whose result depends on the catalogue loaded at that moment, a
 * state the tests share. Tests that expect the built-in English therefore need no catalogue
 * loaded, and the one that loads a translation unloads it again. The Version checks use a small
 * component declared here, reading and writing the property by name and then comparing the form
 * text.
 */
#include "vxout/vxoutconst.h"

#include <gtest/gtest.h>

#include "host/core/catalogue.h"
#include "host/core/component.h"
#include "host/core/filer.h"

namespace {

using namespace vx;

// One expected row; Res is a reference, so the checks read the library's own entry.
struct TExpectedText {
  const host::TResourceString& Res;
  int Id;
  const char* Ident;
  const char* Text;
};

TEST(VxOutConstTest, MessageTableHoldsTheIdentifiersNumbersAndTexts) {
  const TExpectedText Table[] = {
      {SVertListViewItems, 65520, "SVertListViewItems", "&Items Editor..."},
      {SPalVexorOutBar, 65521, "SPalVexorOutBar", "Vexor Outbar"},
      {SErrParentWindGroupBar, 65522, "SErrParentWindGroupBar",
       "Parent Window must be TCustomVXGroupBar"},
      {SNewGroup, 65523, "SNewGroup", "New Group"},
      {SDeleteGroup, 65524, "SDeleteGroup", "Delete Group"},
      {SNextGroup, 65525, "SNextGroup", "Next Group"},
      {SPrevGroup, 65526, "SPrevGroup", "Previous Group"},
      {SErrCanDeleteLastGroup, 65527, "SErrCanDeleteLastGroup", "Can't delete last group"},
      {SErrAssertFailed, 65528, "SErrAssertFailed", "Assert failed"},
      {SErrInvalidViewStyle, 65529, "SErrInvalidViewStyle", "Invalid view style"},
      {SErrLoadingCursor, 65530, "SErrLoadingCursor", "Error loading cursor"},
      {SErrInvalidParent, 65531, "SErrInvalidParent", "Invalid parent"},
      {SErrInvalidActiveGroupIndex, 65532, "SErrInvalidActiveGroupIndex",
       "Invalid ActiveGroupIndex value. Value must be between %d and %d"},
      {SErrInvalidPropValue, 65533, "SErrInvalidPropValue", "Invalid property value"},
  };
  // A catalogue still loaded would replace the texts compared below.
  host::UnloadCatalogue();
  for (const TExpectedText& E : Table) {
    EXPECT_EQ(E.Res.Id, E.Id);
    EXPECT_STREQ(E.Res.Ident, E.Ident);
    EXPECT_EQ(host::LoadResString(E.Res), E.Text);
  }
  // Catches an entry added to the library's list without a row here, which the loop above cannot
  // notice.
  ASSERT_EQ(VxOutConstStrings.size(), std::size(Table));
  // Numbers must follow list order without gaps: index 0 is 65520, index 13 is 65533.
  for (size_t I = 0; I < VxOutConstStrings.size(); ++I) {
    EXPECT_EQ(VxOutConstStrings[I].Id, 65520 + static_cast<int>(I));
  }
}

TEST(VxOutConstTest, ActiveGroupErrorTakesTheBounds) {
  host::UnloadCatalogue();
  EXPECT_EQ(host::Format(SErrInvalidActiveGroupIndex, {0, 2}),
            "Invalid ActiveGroupIndex value. Value must be between 0 and 2");
}

TEST(VxOutConstTest, ACatalogueReplacesEveryTextWithoutRebuilding) {
  host::LoadCatalogue(VXOUT_TEST_DATA_DIR "/vxout-de.mo");
  // An entry the catalogue lacks, or translates to the identical English, fails here and is named
  // by its identifier.
  for (const host::TResourceString& Res : VxOutConstStrings) {
    EXPECT_NE(host::LoadResString(Res), Res.Text) << Res.Ident;
  }
  EXPECT_EQ(host::LoadResString(SNewGroup), "Neue Gruppe");
  EXPECT_EQ(host::Format(SErrInvalidActiveGroupIndex, {0, 2}),
            "Ungültiger Wert für ActiveGroupIndex. Er muss zwischen 0 und 2 liegen");
  // Unloading brings the built-in texts back at once.
  host::UnloadCatalogue();
  EXPECT_EQ(host::LoadResString(SNewGroup), "New Group");
}

// A component with a Version property, as most of the library's components have.
class TVersioned : public host::TComponent {
  HOST_CLASS(TVersioned, host::TComponent)
 public:
  using host::TComponent::TComponent;
  TVXVersion FVersion;
  static void DeclareProperties(host::TPropertyDecl<TVersioned>& P) {
    DeclareVersion(P, &TVersioned::FVersion);
  }
};
HOST_IMPLEMENT_CLASS(TVersioned)

TEST(VxOutConstTest, VersionIsEmptyAtRunTimeAndNeverStored) {
  host::RegisterClass(TVersioned::ClassInfo());
  TVersioned Form(nullptr);
  Form.SetName("F");
  EXPECT_EQ(std::get<std::string>(host::GetPropValue(Form, "Version")), "");
  host::SetPropValue(Form, "Version", std::string(VXOutVersion));
  EXPECT_EQ(Form.FVersion, "2.1");
  // Version holds "2.1" by now, yet the form text has no line for it.
  EXPECT_EQ(host::WriteComponentText(Form), "object F: TVersioned\nend\n");
  // Its type is its own, so an editor can be attached to it.
  const host::TPropInfo* P = host::PropertiesOf(Form).Find("Version");
  ASSERT_NE(P, nullptr);
  // Compares addresses: a plain string type would have the same Kind but not be this object.
  EXPECT_EQ(P->Type, &VersionTypeInfo());
  EXPECT_EQ(P->Type->Kind, host::TTypeKind::String);
}

TEST(VxOutConstTest, UnitStartsOnce) {
  InitVxOutConst();
  InitVxOutConst();
  EXPECT_EQ(host::LoadResString(SPalVexorOutBar), "Vexor Outbar");
}

}  // namespace
