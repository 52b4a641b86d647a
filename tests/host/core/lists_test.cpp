/*
 * Checks TList, a list of untyped pointers, and TStringList, a list of strings that each carry an
 * object pointer. The TList tests cover order, range errors, notifications and sorting; those for
 * TStringList add sorted order, duplicates, splitting and joining of text, and change events.
 * ListErrorOf turns an expected EListError into its message, and the two Contents helpers turn a
 * list into a vector that can be compared whole. The pointers put into the lists lead to local
 * variables of the tests, so a list must never free them.
 */
#include "host/core/lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "host/core/exceptions.h"

namespace host {
namespace {

// The message of the EListError that Call raises; "no exception" when it raises none.
std::string ListErrorOf(const std::function<void()>& Call) {
  // Only EListError is caught; an exception of another type passes through and fails the test.
  try {
    Call();
  } catch (const EListError& E) {
    return E.Message();
  }
  return "no exception";
}

// ---- TList

class TListTest : public testing::Test {
 protected:
  // Items are the addresses of Values, so a test can name them a..e.
  int Values[5] = {0, 1, 2, 3, 4};
  void* A = &Values[0];
  void* B = &Values[1];
  void* C = &Values[2];
  void* D = &Values[3];
  void* E = &Values[4];

  std::vector<void*> Contents(const TList& List) { return {List.begin(), List.end()}; }
};

TEST_F(TListTest, AddInsertDeleteRemoveKeepOrder) {
  TList List;
  EXPECT_EQ(List.Add(A), 0);
  EXPECT_EQ(List.Add(C), 1);
  List.Insert(1, B);
  List.Insert(0, D);
  List.Insert(4, A);  // at Count: appends
  // Adding gives A, C; B at 1 makes it A, B, C; D at 0 moves them all up, and the last insert
  // appends a second A.
  EXPECT_EQ(Contents(List), (std::vector<void*>{D, A, B, C, A}));
  EXPECT_EQ(List.IndexOf(A), 1);
  EXPECT_EQ(List.IndexOf(E), -1);
  // Remove returns the index at which the item stood, or -1 if it was not found.
  EXPECT_EQ(List.Remove(A), 1);  // the first occurrence
  EXPECT_EQ(List.Remove(E), -1);
  List.Delete(0);
  EXPECT_EQ(Contents(List), (std::vector<void*>{B, C, A}));
  EXPECT_EQ(List.First(), B);
  EXPECT_EQ(List.Last(), A);
  EXPECT_EQ(List[1], C);
  List.SetItems(1, E);
  EXPECT_EQ(List.Items(1), E);
  List.Clear();
  EXPECT_EQ(List.Count(), 0);
}

TEST_F(TListTest, ExchangeAndMove) {
  TList List;
  for (void* P : {A, B, C, D})
    List.Add(P);
  List.Exchange(0, 3);
  EXPECT_EQ(Contents(List), (std::vector<void*>{D, B, C, A}));
  // The target is the position the item has afterwards: D is taken out, which leaves B, C, A, and
  // is put in at index 2 of those.
  List.Move(0, 2);
  EXPECT_EQ(Contents(List), (std::vector<void*>{B, C, D, A}));
  List.Move(3, 1);
  EXPECT_EQ(Contents(List), (std::vector<void*>{B, A, C, D}));
  List.Move(2, 2);
  EXPECT_EQ(Contents(List), (std::vector<void*>{B, A, C, D}));
}

TEST_F(TListTest, ExtractTakesTheFirstOccurrence) {
  TList List;
  for (void* P : {A, B, A})
    List.Add(P);
  EXPECT_EQ(List.Extract(A), A);
  EXPECT_EQ(Contents(List), (std::vector<void*>{B, A}));
  // Extract gives back the item itself, so null means that it was not in the list.
  EXPECT_EQ(List.Extract(C), nullptr);
  EXPECT_EQ(List.Count(), 2);
}

TEST_F(TListTest, CountAndCapacity) {
  TList List;
  List.Add(A);
  // Growing the count fills the new places with null.
  List.SetCount(3);
  EXPECT_EQ(Contents(List), (std::vector<void*>{A, nullptr, nullptr}));
  List.SetCapacity(100);
  EXPECT_GE(List.Capacity(), 100);
  // Three is the lowest capacity allowed here, as one below the count raises an error instead of
  // dropping items.
  List.SetCapacity(3);
  EXPECT_EQ(Contents(List), (std::vector<void*>{A, nullptr, nullptr}));
  List.SetCount(1);
  EXPECT_EQ(Contents(List), (std::vector<void*>{A}));
}

struct TListErrorCase {
  const char* Name;
  std::function<void(TList&)> Call;
  const char* Message;
};

// A std::function has no readable form, so a failing case is shown by its name.
void PrintTo(const TListErrorCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class TListErrorTest : public testing::TestWithParam<TListErrorCase> {};

// Each case runs on the list [&X, &X, &X]; a failing call leaves it unchanged.
TEST_P(TListErrorTest, RaisesListErrorAndChangesNothing) {
  int X = 0;
  TList List;
  for (int I = 0; I < 3; ++I)
    List.Add(&X);
  // The index is checked before anything is changed, which is why the count must still be 3
  // afterwards.
  EXPECT_EQ(ListErrorOf([&] { GetParam().Call(List); }), GetParam().Message);
  EXPECT_EQ(List.Count(), 3);
}

// The values lie just outside what is allowed. Insert accepts the count itself, so it first fails
// at 4, while Items, Delete and the target of Move fail at 3. For Exchange and Move the message
// gives whichever index is wrong. MaxListSize is 134217727, so one more is the first count and
// capacity refused.
INSTANTIATE_TEST_SUITE_P(
    BadIndexes, TListErrorTest,
    testing::Values(
        TListErrorCase{"ItemsNegative", [](TList& L) { L.Items(-1); },
                       "List index out of bounds (-1)"},
        TListErrorCase{"ItemsAtCount", [](TList& L) { L[3]; }, "List index out of bounds (3)"},
        TListErrorCase{"SetItems", [](TList& L) { L.SetItems(3, nullptr); },
                       "List index out of bounds (3)"},
        TListErrorCase{"InsertPastCount", [](TList& L) { L.Insert(4, nullptr); },
                       "List index out of bounds (4)"},
        TListErrorCase{"InsertNegative", [](TList& L) { L.Insert(-1, nullptr); },
                       "List index out of bounds (-1)"},
        TListErrorCase{"Delete", [](TList& L) { L.Delete(3); }, "List index out of bounds (3)"},
        TListErrorCase{"ExchangeSecond", [](TList& L) { L.Exchange(0, 3); },
                       "List index out of bounds (3)"},
        TListErrorCase{"MoveFrom", [](TList& L) { L.Move(-2, 0); },
                       "List index out of bounds (-2)"},
        TListErrorCase{"MoveTo", [](TList& L) { L.Move(0, 3); }, "List index out of bounds (3)"},
        TListErrorCase{"CountNegative", [](TList& L) { L.SetCount(-1); },
                       "List count out of bounds (-1)"},
        TListErrorCase{"CountTooLarge", [](TList& L) { L.SetCount(MaxListSize + 1); },
                       "List count out of bounds (134217728)"},
        TListErrorCase{"CapacityBelowCount", [](TList& L) { L.SetCapacity(2); },
                       "List capacity out of bounds (2)"},
        TListErrorCase{"CapacityTooLarge", [](TList& L) { L.SetCapacity(MaxListSize + 1); },
                       "List capacity out of bounds (134217728)"}));

TEST(TListEmptyTest, FirstAndLastOfAnEmptyList) {
  TList List;
  EXPECT_EQ(ListErrorOf([&] { List.First(); }), "List index out of bounds (0)");
  // Last asks for index Count - 1, which is -1 in an empty list, and the message shows that
  // number.
  EXPECT_EQ(ListErrorOf([&] { List.Last(); }), "List index out of bounds (-1)");
}

// Records the notifications a descendant receives.
class TRecordingList : public TList {
 public:
  std::vector<std::pair<void*, TListNotification>> Log;

 protected:
  // Only notes the call, so the log holds exactly what the base class reports and in which order.
  void Notify(void* Item, TListNotification Action) override { Log.emplace_back(Item, Action); }
};

TEST_F(TListTest, NotifiesDescendantsOfNonNullItems) {
  using enum TListNotification;
  TRecordingList List;
  List.Add(A);
  List.Add(nullptr);
  List.Insert(0, B);
  List.SetItems(0, C);  // B out, C in
  List.SetItems(0, C);  // unchanged: nothing
  List.Extract(A);      // extracted, not deleted
  List.Add(D);
  List.Remove(D);
  List.Add(E);
  List.Clear();  // [C, nullptr, E]: deleted from the end
  using TLog = std::vector<std::pair<void*, TListNotification>>;
  // Neither the null that was added nor the one that was cleared leaves an entry. A replaced item
  // is reported as deleted before its successor is reported as added. Extract reports lnExtracted
  // where Remove reports lnDeleted, which lets a descendant that owns its items know when not to
  // free one.
  EXPECT_EQ(List.Log, (TLog{{A, lnAdded},
                            {B, lnAdded},
                            {B, lnDeleted},
                            {C, lnAdded},
                            {A, lnExtracted},
                            {D, lnAdded},
                            {D, lnDeleted},
                            {E, lnAdded},
                            {E, lnDeleted},
                            {C, lnDeleted}}));
}

TEST_F(TListTest, SortIsStable) {
  int Keys[] = {3, 1, 2, 1, 3, 0, 2};
  TList List;
  for (int& K : Keys)
    List.Add(&K);
  // Subtracting is fine for keys this small; with large keys of opposite sign it would overflow
  // and turn the order round.
  List.Sort([](void* X, void* Y) { return *static_cast<int*>(X) - *static_cast<int*>(Y); });
  // Equal keys are told apart by address: the two ones stay in the order of indexes 1 and 3, the
  // twos in that of 2 and 6, the threes in that of 0 and 4.
  std::vector<void*> Expected = {&Keys[5], &Keys[1], &Keys[3], &Keys[2],
                                 &Keys[6], &Keys[0], &Keys[4]};
  EXPECT_EQ(Contents(List), Expected);
}

TEST_F(TListTest, SortSurvivesAnInconsistentCompare) {
  std::vector<int> Keys(1000);
  TList List;
  for (int& K : Keys)
    List.Add(&K);
  // A fixed seed makes the same sequence of answers on each run, so a failure can be repeated.
  std::mt19937 Random(1);
  // Answers -1, 0 or 1 without regard to the items. Passing such a compare to std::sort is
  // undefined behaviour and may run past the ends, so Sort must use a method that stays within the
  // list whatever it is told.
  List.Sort([&](void*, void*) { return static_cast<int>(Random() % 3) - 1; });
  std::vector<void*> Sorted = Contents(List), Original;
  for (int& K : Keys)
    Original.push_back(&K);
  // The order after such a sort has no meaning. Sorting by address gives the order of the elements
  // in Keys, so a lost or doubled item would show up as a difference.
  std::sort(Sorted.begin(), Sorted.end());
  EXPECT_EQ(Sorted, Original);  // the same items, each once
}

TEST_F(TListTest, SortThatThrowsLeavesTheListAsItWas) {
  TList List;
  for (void* P : {D, C, B, A})
    List.Add(P);
  int Calls = 0;
  // The third compare throws in the middle of the sort. Until then each answer of 1 asks for a
  // change of order, so a sort working directly on the list could already have moved items. The
  // new order may be taken over only after the last compare has returned.
  EXPECT_THROW(List.Sort([&](void*, void*) -> int {
    if (++Calls == 3)
      throw EConvertError("compare failed");
    return 1;
  }),
               EConvertError);
  EXPECT_EQ(Contents(List), (std::vector<void*>{D, C, B, A}));
}

TEST(TListClassTest, HasClassInformation) {
  TList List;
  TStringList Strings;
  EXPECT_EQ(List.ClassName(), "TList");
  EXPECT_EQ(Strings.ClassName(), "TStringList");
  EXPECT_TRUE(Is<TObject>(&Strings));
  // TStringList does not derive from TList, so the checked cast gives null.
  EXPECT_EQ(As<TList>(&Strings), nullptr);
}

// ---- TStringList

std::vector<std::string> Contents(const TStringList& List) {
  std::vector<std::string> Result;
  for (int I = 0; I < List.Count(); ++I)
    Result.push_back(List[I]);
  return Result;
}

using TStrings = std::vector<std::string>;

TEST(TStringListTest, UnsortedListKeepsOrderAndObjects) {
  TStringList List;
  TObject X, Y;
  EXPECT_EQ(List.Add("b"), 0);
  EXPECT_EQ(List.AddObject("a", &X), 1);
  List.InsertObject(0, "c", &Y);
  List.Insert(3, "a");
  // The insert at 0 pushes b and a up by one, and the insert at 3, the count at that point,
  // appends an a without an object.
  EXPECT_EQ(Contents(List), (TStrings{"c", "b", "a", "a"}));
  EXPECT_EQ(List.Objects(0), &Y);
  EXPECT_EQ(List.Objects(2), &X);
  EXPECT_EQ(List.Objects(1), nullptr);
  EXPECT_EQ(List.IndexOf("a"), 2);
  EXPECT_EQ(List.IndexOfObject(&X), 2);
  // Searching for null finds the first string without an object, here b.
  EXPECT_EQ(List.IndexOfObject(nullptr), 1);
  List.SetStrings(1, "B");
  List.SetObjects(1, &X);
  List.Exchange(0, 1);
  EXPECT_EQ(Contents(List), (TStrings{"B", "c", "a", "a"}));
  // The object moves with its string in an exchange.
  EXPECT_EQ(List.Objects(0), &X);
  List.Move(0, 3);
  List.Delete(0);
  EXPECT_EQ(Contents(List), (TStrings{"a", "a", "B"}));
  int Index = -1;
  EXPECT_FALSE(List.Find("z", Index));
  // In an unsorted list a failed search leaves Index at the count, overwriting the -1 set before
  // the call.
  EXPECT_EQ(Index, 3);
  List.Clear();
  EXPECT_EQ(List.Count(), 0);
}

TEST(TStringListTest, CaseSensitivity) {
  TStringList List;
  List.Add("Apple");
  EXPECT_FALSE(List.CaseSensitive());
  EXPECT_EQ(List.IndexOf("APPLE"), 0);
  List.SetCaseSensitive(true);
  EXPECT_EQ(List.IndexOf("APPLE"), -1);
  EXPECT_EQ(List.IndexOf("Apple"), 0);
}

TEST(TStringListTest, SortedListPutsStringsInPlace) {
  TStringList List;
  List.SetSorted(true);
  for (const char* S : {"pear", "Apple", "fig", "banana"})
    List.Add(S);
  EXPECT_EQ(Contents(List), (TStrings{"Apple", "banana", "fig", "pear"}));
  int Index = -1;
  EXPECT_TRUE(List.Find("FIG", Index));
  EXPECT_EQ(Index, 2);
  EXPECT_FALSE(List.Find("cherry", Index));
  // In a sorted list a failed search gives the place where the string belongs: cherry fits between
  // banana at 1 and fig at 2. The Add below returns that same index.
  EXPECT_EQ(Index, 2);
  EXPECT_EQ(List.IndexOf("cherry"), -1);
  EXPECT_EQ(List.Add("cherry"), 2);
}

TEST(TStringListTest, SortingOnSortsAndCaseChangeResorts) {
  TStringList List;
  for (const char* S : {"b", "a", "B", "A"})
    List.Add(S);
  List.SetSorted(true);
  EXPECT_EQ(Contents(List), (TStrings{"a", "A", "b", "B"}));  // stable under folded case
  // With case counted, capitals sort before small letters, so the order that was right until now
  // is wrong. Without a new sort at this point, a search that relies on the order could miss
  // strings that are there.
  List.SetCaseSensitive(true);
  EXPECT_EQ(Contents(List), (TStrings{"A", "B", "a", "b"}));
  EXPECT_EQ(List.IndexOf("b"), 3);
}

struct TDuplicatesCase {
  TDuplicates Duplicates;
  TStrings Expected;
  bool Raises;
};

class TStringListDuplicatesTest : public testing::TestWithParam<TDuplicatesCase> {};

// The list is a, b when B arrives, which equals b because case is ignored. dupIgnore returns the
// index of the b already there; dupAccept puts B in front of it. Both return 1, so the contents
// tell them apart.
TEST_P(TStringListDuplicatesTest, AddOfAStringAlreadyThere) {
  TStringList List;
  List.SetSorted(true);
  List.SetDuplicates(GetParam().Duplicates);
  TObject First, Second;
  List.AddObject("b", &First);
  List.Add("a");
  if (GetParam().Raises) {
    EXPECT_EQ(ListErrorOf([&] { List.AddObject("B", &Second); }),
              "String list does not allow duplicates");
  } else {
    EXPECT_EQ(List.AddObject("B", &Second), 1);
  }
  EXPECT_EQ(Contents(List), GetParam().Expected);
  // The last string is the first b added in all modes, and its object must not be replaced by that
  // of the refused or added string.
  EXPECT_EQ(List.Objects(List.Count() - 1), &First);
}

INSTANTIATE_TEST_SUITE_P(Modes, TStringListDuplicatesTest,
                         testing::Values(TDuplicatesCase{TDuplicates::dupIgnore, {"a", "b"}, false},
                                         TDuplicatesCase{
                                             TDuplicates::dupAccept, {"a", "B", "b"}, false},
                                         TDuplicatesCase{TDuplicates::dupError, {"a", "b"}, true}));

TEST(TStringListTest, SortedListRejectsWhatWouldBreakItsOrder) {
  TStringList List;
  List.SetSorted(true);
  List.Add("a");
  List.Add("b");
  // All the indexes are valid, so it is the sorted state that raises the error. Deleting and
  // setting objects are not in this list because neither can break the order.
  std::vector<std::function<void()>> Calls = {
      [&] { List.Insert(0, "z"); },
      [&] { List.InsertObject(0, "z", nullptr); },
      [&] { List.SetStrings(0, "z"); },
      [&] { List.Exchange(0, 1); },
      [&] { List.Move(0, 1); },
      [&] { List.CustomSort([](const std::string&, const std::string&) { return 0; }); }};
  for (size_t I = 0; I < Calls.size(); ++I) {
    // The position in the vector is added to the output, since the calls have no names.
    EXPECT_EQ(ListErrorOf(Calls[I]), "Operation not allowed on sorted list") << "call " << I;
  }
  EXPECT_EQ(Contents(List), (TStrings{"a", "b"}));
}

TEST(TStringListTest, BadIndexesRaise) {
  TStringList List;
  List.Add("x");
  // Each call comes with the index that its message must show. Insert uses 2 because 1, the count,
  // would append. In Exchange(0, 1) the second index is the bad one, in Move(1, 0) the first.
  std::vector<std::pair<std::function<void()>, int>> Calls = {
      {[&] { List.Strings(1); }, 1},         {[&] { List[-1]; }, -1},
      {[&] { List.Objects(1); }, 1},         {[&] { List.SetObjects(2, nullptr); }, 2},
      {[&] { List.SetStrings(1, "y"); }, 1}, {[&] { List.Delete(1); }, 1},
      {[&] { List.Insert(2, "y"); }, 2},     {[&] { List.Exchange(0, 1); }, 1},
      {[&] { List.Move(1, 0); }, 1},         {[&] { List.Names(5); }, 5}};
  for (auto& [Call, Index] : Calls) {
    EXPECT_EQ(ListErrorOf(Call), "List index out of bounds (" + std::to_string(Index) + ")");
  }
  EXPECT_EQ(Contents(List), (TStrings{"x"}));
}

TEST(TStringListTest, CustomSortIsStable) {
  TStringList List;
  for (const char* S : {"ccc", "a", "bb", "b", "aaa"})
    List.Add(S);
  List.CustomSort([](const std::string& A, const std::string& B) {
    // The sizes are made signed before subtracting; as unsigned values 1 - 3 would wrap to a huge
    // number.
    return static_cast<int>(A.size()) - static_cast<int>(B.size());
  });
  EXPECT_EQ(Contents(List), (TStrings{"a", "b", "bb", "ccc", "aaa"}));
}

struct TTextCase {
  const char* Text;
  TStrings Lines;
};

// PrintToString writes line breaks as escapes, so a failing text stays on one line and shows which
// break it holds.
void PrintTo(const TTextCase& Case, std::ostream* Out) {
  *Out << testing::PrintToString(Case.Text);
}

class TStringListTextTest : public testing::TestWithParam<TTextCase> {};

TEST_P(TStringListTextTest, SplitsAtEveryKindOfLineBreak) {
  TStringList List;
  // Shows that SetText replaces what was there and does not append to it.
  List.Add("old");
  List.SetText(GetParam().Text);
  EXPECT_EQ(Contents(List), GetParam().Lines);
}

// A break ends a line and does not start one, so "a" and "a\n" both give one line. \r\n counts as
// a single break, but \n\r as two, which is why "a\n\r" has an empty second line.
INSTANTIATE_TEST_SUITE_P(
    Texts, TStringListTextTest,
    testing::Values(TTextCase{"", {}}, TTextCase{"a", {"a"}}, TTextCase{"a\n", {"a"}},
                    TTextCase{"a\nb", {"a", "b"}}, TTextCase{"a\r\nb\r\n", {"a", "b"}},
                    TTextCase{"a\rb", {"a", "b"}}, TTextCase{"a\n\nb", {"a", "", "b"}},
                    TTextCase{"\n", {""}}, TTextCase{"a\n\r\nb", {"a", "", "b"}},
                    TTextCase{"a\r\rb", {"a", "", "b"}}, TTextCase{"a\n\r", {"a", ""}}));

TEST(TStringListTest, TextEndsEveryLineWithABreak) {
  TStringList List;
  EXPECT_EQ(List.Text(), "");
  List.SetText("one\r\ntwo\n\nthree");
  // Text writes \n for each kind of break and adds one after the last line, so text set with
  // SetText does not always come back unchanged.
  EXPECT_EQ(List.Text(), "one\ntwo\n\nthree\n");
}

TEST(TStringListTest, CommaTextQuotesWhatNeedsIt) {
  TStringList List;
  for (const char* S : {"a", "b c", "", "x\"y", ",", "tab\there"})
    List.Add(S);
  std::string Comma = List.CommaText();
  // Blanks, tabs, commas and quotes call for quoting, and a quote inside is doubled. An empty
  // string is written as two quotes, without which a list holding one empty string would look like
  // an empty list.
  EXPECT_EQ(Comma, "a,\"b c\",\"\",\"x\"\"y\",\",\",\"tab\there\"");
  TStringList Copy;
  Copy.SetCommaText(Comma);
  EXPECT_EQ(Contents(Copy), Contents(List));
}

class TStringListCommaTextTest : public testing::TestWithParam<TTextCase> {};

TEST_P(TStringListCommaTextTest, Splits) {
  TStringList List;
  List.SetCommaText(GetParam().Text);
  EXPECT_EQ(Contents(List), GetParam().Lines);
}

// Outside quotes a blank separates just as a comma does, and blanks around a comma add nothing.
// Each comma still promises a next string, so "a," has an empty second one and "a,,b" an empty
// middle one. A quoted string ends at its closing quote even if text follows at once, and a
// missing closing quote is taken to be at the end.
INSTANTIATE_TEST_SUITE_P(
    Texts, TStringListCommaTextTest,
    testing::Values(TTextCase{"", {}}, TTextCase{"a,b", {"a", "b"}},
                    TTextCase{"  a , b  ", {"a", "b"}}, TTextCase{"a b", {"a", "b"}},
                    TTextCase{"\"a b\",c", {"a b", "c"}}, TTextCase{"a,", {"a", ""}},
                    TTextCase{"a, ", {"a", ""}}, TTextCase{",a", {"", "a"}},
                    TTextCase{"a,,b", {"a", "", "b"}}, TTextCase{"\"x\"\"y\"", {"x\"y"}},
                    TTextCase{"\"open", {"open"}}, TTextCase{"\"\"", {""}},
                    TTextCase{"\"ab\"cd", {"ab", "cd"}}));

TEST(TStringListTest, NamesAndValues) {
  TStringList List;
  List.SetText("Width=10\nheight=20\nplain\nEmpty=\n");
  EXPECT_EQ(List.Names(0), "Width");
  // A line without an equals sign has no name, so it cannot be found by name below either.
  EXPECT_EQ(List.Names(2), "");
  EXPECT_EQ(List.IndexOfName("HEIGHT"), 1);
  EXPECT_EQ(List.IndexOfName("plain"), -1);
  EXPECT_EQ(List.Values("width"), "10");
  EXPECT_EQ(List.Values("Empty"), "");
  // A missing name and an empty value both give an empty string; IndexOfName tells them apart.
  EXPECT_EQ(List.Values("missing"), "");
  List.SetValues("height", "25");
  List.SetValues("Depth", "5");
  // Setting an empty value deletes the line. The line "Empty=" stays, as it came in through
  // SetText.
  List.SetValues("Width", "");
  EXPECT_EQ(Contents(List), (TStrings{"height=25", "plain", "Empty=", "Depth=5"}));
}

TEST(TStringListTest, SetValuesKeepsASortedListInOrder) {
  TStringList List;
  List.SetSorted(true);
  List.Add("a=1");
  List.Add("b=2");
  // SetStrings is refused on a sorted list, so SetValues has to change the line in some other way
  // that keeps the order.
  List.SetValues("a", "9");
  EXPECT_EQ(Contents(List), (TStrings{"a=9", "b=2"}));
}

TEST(TStringListTest, AssignAndAddStrings) {
  TObject X;
  TStringList Source;
  Source.Add("b");
  Source.AddObject("a", &X);
  TStringList Target;
  Target.Add("old");
  Target.SetSorted(true);
  Target.Assign(Source);
  // Assign takes over strings and objects but leaves the target sorted, so b, a arrives as a, b,
  // with X still at a.
  EXPECT_EQ(Contents(Target), (TStrings{"a", "b"}));
  EXPECT_EQ(Target.Objects(0), &X);
  // The list grows while it is being read, so the number of strings to add must be fixed
  // beforehand or the loop would never end.
  Source.AddStrings(Source);
  EXPECT_EQ(Contents(Source), (TStrings{"b", "a", "b", "a"}));
  // Assigning a list to itself must not clear it first, or the strings would be lost before they
  // are copied.
  Source.Assign(Source);
  EXPECT_EQ(Source.Count(), 4);
}

// Records each event with the contents the list had when it fired.
class TStringListEventsTest : public testing::Test {
 protected:
  void SetUp() override {
    // This event fires while the list still has its old contents and OnChange after it has the new
    // ones, so logging CommaText in both shows the moment as well as the event. The handlers only
    // read the list; a change made in one would fire further events.
    List.SetOnChanging([this](TObject* Sender) {
      EXPECT_EQ(Sender, &List);
      Log.push_back("changing " + List.CommaText());
    });
    List.SetOnChange([this](TObject* Sender) {
      EXPECT_EQ(Sender, &List);
      Log.push_back("change " + List.CommaText());
    });
  }

  TStringList List;
  std::vector<std::string> Log;
};

TEST_F(TStringListEventsTest, EveryChangeIsAnnouncedBeforeAndAfter) {
  List.Add("a");
  List.SetObjects(0, nullptr);
  List.Delete(0);
  // SetObjects is announced even though the object was null before. An empty list adds nothing
  // after the word and its blank.
  EXPECT_EQ(Log,
            (TStrings{"changing ", "change a", "changing a", "change a", "changing a", "change "}));
}

TEST_F(TStringListEventsTest, NothingIsAnnouncedWhenNothingChanges) {
  List.Clear();
  List.SetSorted(true);
  List.Add("a");
  Log.clear();
  List.Add("A");  // ignored as a duplicate
  // A call that fails must check its arguments before announcing, or listeners would hear of a
  // change that never comes.
  EXPECT_THROW(List.Delete(3), EListError);
  EXPECT_THROW(List.Insert(0, "b"), EListError);
  // An update in which nothing changes stays silent.
  List.BeginUpdate();
  List.EndUpdate();
  EXPECT_TRUE(Log.empty()) << testing::PrintToString(Log);
}

TEST_F(TStringListEventsTest, AnUpdateAnnouncesItsChangesOnce) {
  List.Add("x");
  Log.clear();
  List.BeginUpdate();
  List.Add("a");
  List.BeginUpdate();
  List.Add("b");
  List.EndUpdate();
  List.Delete(0);
  // The first change in the update announced itself while the list still held just x. The later
  // changes and the inner EndUpdate add nothing.
  EXPECT_EQ(Log, (TStrings{"changing x"}));
  List.EndUpdate();
  EXPECT_EQ(Log, (TStrings{"changing x", "change a,b"}));
  // The nesting count must not drop below zero here, or the next change would be handled as if an
  // update were still open.
  List.EndUpdate();  // unmatched: ignored
  List.Add("c");
  // One more add brings two more entries, so normal announcing has resumed.
  EXPECT_EQ(Log.size(), 4u);
}

TEST_F(TStringListEventsTest, SettingTextIsOneChange) {
  List.SetText("a\nb\nc");
  // Clearing and adding three strings must run as one update, or a listener would see the half
  // filled list.
  EXPECT_EQ(Log, (TStrings{"changing ", "change a,b,c"}));
}

}  // namespace
}  // namespace host
