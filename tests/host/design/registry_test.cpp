// The designer's registry: palette pages and their classes in registration order, component
// editors found up the class chain, property editors matched by type, class and name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/exceptions.h"
#include "host/design/designfixture.h"
#include "host/design/listitemseditor.h"
#include "host/design/registry.h"
#include "host/listview/listview.h"

namespace {

using namespace host;
using namespace designtest;

std::vector<std::string> PageNames(const TDesignRegistry& R) {
  std::vector<std::string> Names;
  for (const auto& P : R.PalettePages())
    Names.push_back(P.Name);
  return Names;
}

std::vector<std::string> ClassNames(const TDesignRegistry::TPalettePage* Page) {
  std::vector<std::string> Names;
  if (Page) {
    for (const TClassInfo* C : Page->Classes)
      Names.push_back(C->Name);
  }
  return Names;
}

TEST(PaletteTest, PagesAndClassesKeepTheirRegistrationOrder) {
  TDesignRegistry R;
  R.RegisterComponents("Gauges", {&TGauge::ClassInfo(), &TBigGauge::ClassInfo()});
  R.RegisterComponents("Other", {&TCounter::ClassInfo()});
  // A page registered again grows at its end; names compare without case; repeats keep their
  // first place.
  R.RegisterComponents("gauges", {&TAlarm::ClassInfo(), &TGauge::ClassInfo()});
  EXPECT_EQ(PageNames(R), (std::vector<std::string>{"Gauges", "Other"}));
  EXPECT_EQ(ClassNames(R.FindPage("Gauges")),
            (std::vector<std::string>{"TGauge", "TBigGauge", "TAlarm"}));
  EXPECT_EQ(ClassNames(R.FindPage("OTHER")), (std::vector<std::string>{"TCounter"}));
  EXPECT_EQ(R.FindPage("Missing"), nullptr);
  // Registered classes can be read from form files.
  EXPECT_EQ(GetClass("TAlarm"), &TAlarm::ClassInfo());
}

TEST(PaletteTest, BadRegistrationsRaiseAndRegisterNothing) {
  TDesignRegistry R;
  EXPECT_THROW(R.RegisterComponents("", {&TGauge::ClassInfo()}), EComponentError);
  EXPECT_THROW(R.RegisterComponents("Gauges", {&TGauge::ClassInfo(), nullptr}), EComponentError);
  // TPersistent cannot be made from an owner, so a palette could not create it.
  EXPECT_THROW(R.RegisterComponents("Gauges", {&TGauge::ClassInfo(), &TPersistent::ClassInfo()}),
               EComponentError);
  EXPECT_TRUE(R.PalettePages().empty());
}

TEST(PaletteTest, BitmapsAreFoundByTheClassNameInCapitals) {
  static const bool Added = [] {
    Resources().AddBitmap(
        {.Name = "TGAUGE", .Legend = {{'.', 0xFFC0C0C0}, {'#', 0xFF000080}}, .Rows = {"..", ".#"}});
    return true;
  }();
  ASSERT_TRUE(Added);
  EXPECT_EQ(PaletteBitmapName(TBigGauge::ClassInfo()), "TBIGGAUGE");
  const TPictureResource* Bitmap = FindPaletteBitmap(TGauge::ClassInfo());
  ASSERT_NE(Bitmap, nullptr);
  EXPECT_EQ(Bitmap->Image.Pixel(1, 1), 0xFF000080u);
  // A descendant without a bitmap of its own gets none: the palette shows its default.
  EXPECT_EQ(FindPaletteBitmap(TBigGauge::ClassInfo()), nullptr);
}

// Editors that say which registration made them.
template <int N>
class TTaggedEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  std::string GetVerb(int) override { return "editor " + std::to_string(N); }
  int GetVerbCount() override { return 1; }
};

TEST(ComponentEditorLookupTest, TheNearestRegisteredClassWins) {
  TGaugeForm Form(nullptr);
  auto* Gauge = new TGauge(&Form);
  auto* Big = new TBigGauge(&Form);
  auto* Counter = new TCounter(&Form);
  TDesignRegistry R;
  R.RegisterComponentEditor(TGauge::ClassInfo(), ComponentEditorClass<TTaggedEditor<1>>());
  auto Verb = [&](TComponent* C) { return R.GetComponentEditor(C, nullptr)->GetVerb(0); };
  EXPECT_EQ(Verb(Gauge), "editor 1");
  EXPECT_EQ(Verb(Big), "editor 1");  // a descendant gets its ancestor's editor
  R.RegisterComponentEditor(TBigGauge::ClassInfo(), ComponentEditorClass<TTaggedEditor<2>>());
  // Registered later for the ancestor: the descendant's own still wins for it.
  R.RegisterComponentEditor(TGauge::ClassInfo(), ComponentEditorClass<TTaggedEditor<3>>());
  EXPECT_EQ(Verb(Big), "editor 2");
  EXPECT_EQ(Verb(Gauge), "editor 3");
  // Without a registration: the default editor, which edits the component it was made for.
  std::unique_ptr<TComponentEditor> Default = R.GetComponentEditor(Counter, nullptr);
  EXPECT_NE(dynamic_cast<TDefaultEditor*>(Default.get()), nullptr);
  EXPECT_EQ(Default->Component(), Counter);
  EXPECT_EQ(Default->GetVerbCount(), 0);
  EXPECT_THROW(R.GetComponentEditor(nullptr, nullptr), EComponentError);
}

template <int N>
class TTaggedProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  std::string GetValue() override { return "property " + std::to_string(N); }
};

TEST(PropertyEditorLookupTest, MatchesTypeClassAndNameWithWildcards) {
  TGaugeForm Form(nullptr);
  auto* Gauge = new TGauge(&Form);
  auto* Big = new TBigGauge(&Form);
  TDesignRegistry R;
  const TTypeInfo& Str = StringType();
  R.RegisterPropertyEditor(Str, nullptr, "", PropertyEditorClass<TTaggedProperty<1>>());
  R.RegisterPropertyEditor(Str, nullptr, "unit", PropertyEditorClass<TTaggedProperty<2>>());
  R.RegisterPropertyEditor(Str, &TBigGauge::ClassInfo(), "",
                           PropertyEditorClass<TTaggedProperty<3>>());
  R.RegisterPropertyEditor(Str, &TBigGauge::ClassInfo(), "Serial",
                           PropertyEditorClass<TTaggedProperty<4>>());
  R.RegisterPropertyEditor(*TFont::ClassInfo().SubobjectType, nullptr, "",
                           PropertyEditorClass<TTaggedProperty<5>>());
  struct Case {
    TComponent* Instance;
    const char* Property;
    std::string Expected;
  };
  const Case Cases[] = {
      {Gauge, "Caption", "property 1"},  // any class, any name
      {Gauge, "Unit", "property 2"},     // the name narrows, without case
      {Big, "Caption", "property 3"},    // the class narrows more than the name
      {Big, "Unit", "property 3"},      {Big, "Serial", "property 4"},  // class and name
      {Gauge, "Font", "property 5"},                                    // a class type
      {Gauge, "Position", "0"},  // no registration: the kind's editor
      {Gauge, "Kind", "gkBar"},
  };
  for (const Case& C : Cases) {
    const TPropInfo* P = PropertiesOf(*C.Instance).Find(C.Property);
    ASSERT_NE(P, nullptr) << C.Property;
    EXPECT_EQ(R.GetPropertyEditor(nullptr, {C.Instance}, *P)->GetValue(), C.Expected)
        << C.Instance->ClassName() << "." << C.Property;
  }
  // Equally near: the latest registration wins.
  R.RegisterPropertyEditor(Str, nullptr, "", PropertyEditorClass<TTaggedProperty<6>>());
  const TPropInfo* Caption = PropertiesOf(*Gauge).Find("Caption");
  EXPECT_EQ(R.GetPropertyEditor(nullptr, {Gauge}, *Caption)->GetValue(), "property 6");
  EXPECT_THROW(R.GetPropertyEditor(nullptr, {}, *Caption), EPropertyError);
}

// A list-view class whose items property has a type of its own class.
class TNamedItems : public TListItems {
  HOST_CLASS(TNamedItems, TListItems)
 public:
  using TListItems::TListItems;
};
HOST_IMPLEMENT_CLASS(TNamedItems)

class TNamedList : public TListView {
  HOST_CLASS(TNamedList, TListView)
 public:
  using TListView::TListView;
  TNamedItems* NamedItems() const { return nullptr; }
  static void DeclareProperties(TPropertyDecl<TNamedList>& P) {
    P.Object("NamedItems", &TNamedList::NamedItems);
  }
};
HOST_IMPLEMENT_CLASS(TNamedList)

TEST(PropertyEditorLookupTest, AClassTypeFitsItsDescendantsTheNearestFirst) {
  TGaugeForm Form(nullptr);
  auto* List = new TNamedList(&Form);
  const TPropInfo* Items = PropertiesOf(*List).Find("Items");
  const TPropInfo* Named = PropertiesOf(*List).Find("NamedItems");
  ASSERT_NE(Items, nullptr);
  ASSERT_NE(Named, nullptr);
  TDesignRegistry R;
  R.RegisterPropertyEditor(*TPersistent::ClassInfo().SubobjectType, nullptr, "",
                           PropertyEditorClass<TTaggedProperty<1>>());
  R.RegisterPropertyEditor(*TListItems::ClassInfo().SubobjectType, nullptr, "",
                           PropertyEditorClass<TTaggedProperty<2>>());
  EXPECT_EQ(R.GetPropertyEditor(nullptr, {List}, *Items)->GetValue(), "property 2");
  EXPECT_EQ(R.GetPropertyEditor(nullptr, {List}, *Named)->GetValue(), "property 2");
  // The exact type is nearer than an ancestor registered for the property's class.
  R.RegisterPropertyEditor(*TNamedItems::ClassInfo().SubobjectType, nullptr, "",
                           PropertyEditorClass<TTaggedProperty<3>>());
  R.RegisterPropertyEditor(*TListItems::ClassInfo().SubobjectType, &TNamedList::ClassInfo(),
                           "NamedItems", PropertyEditorClass<TTaggedProperty<4>>());
  EXPECT_EQ(R.GetPropertyEditor(nullptr, {List}, *Named)->GetValue(), "property 3");
  EXPECT_EQ(R.GetPropertyEditor(nullptr, {List}, *Items)->GetValue(), "property 2");
  // A reference type does not fit a subobject property of the same class.
  TDesignRegistry Other;
  Other.RegisterPropertyEditor(*TListItems::ClassInfo().ReferenceType, nullptr, "",
                               PropertyEditorClass<TTaggedProperty<5>>());
  EXPECT_EQ(Other.GetPropertyEditor(nullptr, {List}, *Items)->GetValue(), "(TListItems)");
}

TEST(PropertyEditorLookupTest, TheDesignersRegistryHasTheItemsEditor) {
  TGaugeForm Form(nullptr);
  auto* List = new TListView(&Form);
  const TPropInfo* Items = PropertiesOf(*List).Find("Items");
  ASSERT_NE(Items, nullptr);
  std::unique_ptr<TPropertyEditor> Editor =
      DesignRegistry().GetPropertyEditor(nullptr, {List}, *Items);
  EXPECT_NE(dynamic_cast<TListItemsProperty*>(Editor.get()), nullptr);
  EXPECT_EQ(Editor->GetValue(), "(TListItems)");
  EXPECT_EQ(Editor->GetAttributes(),
            (TPropertyAttributes{paRevertable, paSubProperties, paReadOnly, paDialog}));
}

}  // namespace
