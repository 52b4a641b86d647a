/*
 * Implements a list of raw pointers and a list of strings with an attached object each. TList
 * reports pointers that enter or leave through Notify, while plain reordering goes unreported.
 * TStringList brackets its edits with Changing and Changed; between BeginUpdate and EndUpdate,
 * which nest by a counter, a whole batch raises one event of each kind. While FSorted is set, Find
 * searches by halves, so calls that would place or replace a string at a chosen index are refused.
 * Both lists share one stable merge sort.
 */
#include "host/core/lists.h"

#include <algorithm>
#include <numeric>

#include "host/core/exceptions.h"
#include "host/core/filer.h"
#include "host/core/resstrings.h"

namespace host {
namespace {

[[noreturn]] void ListError(const TResourceString& Text, int Index) {
  throw EListError(Format(Text, {Index}));
}

// A merge sort of our own: stable, and safe whatever Before answers (std::sort and
// std::stable_sort may run past the range when the order is inconsistent). It sorts positions
// and moves the items only at the end, so an exception from Before leaves Items as it was.
template <class T, class BeforeFn>
void StableSort(std::vector<T>& Items, BeforeFn Before) {
  // Runs of length 1, 2, 4 and so on are merged pairwise. For c, a, b the positions 0 1 2 become 1
  // 0 2, then 1 2 0, which reads a, b, c.
  size_t N = Items.size();
  std::vector<size_t> Order(N), Merged(N);
  std::iota(Order.begin(), Order.end(), size_t{0});
  for (size_t Width = 1; Width < N; Width *= 2) {
    for (size_t Lo = 0; Lo < N; Lo += 2 * Width) {
      size_t Mid = std::min(Lo + Width, N), Hi = std::min(Lo + 2 * Width, N);
      size_t I = Lo, J = Mid, K = Lo;
      while (I < Mid && J < Hi) {
        // The right item goes first only when it is strictly before the left one, so equal items
        // keep their order.
        Merged[K++] = Before(Items[Order[J]], Items[Order[I]]) ? Order[J++] : Order[I++];
      }
      while (I < Mid)
        Merged[K++] = Order[I++];
      while (J < Hi)
        Merged[K++] = Order[J++];
    }
    Order.swap(Merged);
  }
  std::vector<T> Sorted;
  Sorted.reserve(N);
  // Order holds each position exactly once, so no item is moved from twice.
  for (size_t I : Order)
    Sorted.push_back(std::move(Items[I]));
  Items.swap(Sorted);
}

// Moves the element at From so that it ends up at To.
template <class T>
void MoveElement(std::vector<T>& Items, int From, int To) {
  // Rotating only the stretch between the two positions shifts the others by one. In a b c d,
  // moving 1 to 3 gives a c d b, and moving 3 to 1 gives a d b c.
  auto First = Items.begin();
  if (From < To) {
    std::rotate(First + From, First + From + 1, First + To + 1);
  } else if (From > To) {
    std::rotate(First + To, First + From, First + From + 1);
  }
}

// Only ASCII letters are folded; the bytes of longer UTF-8 characters pass unchanged, so accented
// letters still differ by case.
char FoldAscii(char C) {
  return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

// An empty string needs quotes, or a list of one empty string would be written like an empty list.
bool NeedsQuotes(std::string_view S) {
  if (S.empty())
    return true;
  return std::any_of(S.begin(), S.end(), [](char C) {
    return static_cast<unsigned char>(C) <= ' ' || C == ',' || C == '"';
  });
}

// Uses the same limit as NeedsQuotes, so a string written without quotes is not split when read
// back.
bool IsSpace(char C) {
  return static_cast<unsigned char>(C) <= ' ';
}

}  // namespace

HOST_IMPLEMENT_CLASS(TList)
HOST_IMPLEMENT_CLASS(TStringList)

void TStringList::Assign(TPersistent* Source) {
  // A source of another class is left to the inherited Assign.
  if (auto* Other = As<TStringList>(Source)) {
    Assign(*Other);
  } else {
    TPersistent::Assign(Source);
  }
}

// Only the strings are streamed, not the attached objects. Reading goes through Add, so a sorted
// list puts each string in its place and applies its duplicate rule. The catch block keeps the
// update counter balanced when reading fails.
void TStringList::DefineProperties(TFiler& Filer) {
  Filer.DefineProperty(
      "Strings",
      [this](TReader& Reader) {
        BeginUpdate();
        try {
          Clear();
          Reader.ReadListBegin();
          while (!Reader.EndOfList())
            Add(Reader.ReadString());
          Reader.ReadListEnd();
        } catch (...) {
          EndUpdate();
          throw;
        }
        EndUpdate();
      },
      [this](TWriter& Writer) {
        Writer.WriteListBegin();
        for (const TItem& Item : FItems)
          Writer.WriteString(Item.String);
        Writer.WriteListEnd();
      },
      Count() > 0);
}

// ---- TList

void TList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count())
    ListError(SListIndexError, Index);
}

int TList::Add(void* Item) {
  Insert(Count(), Item);
  return Count() - 1;
}

// Index may equal Count(), which appends. Null pointers are stored but not reported, here as in
// the other methods.
void TList::Insert(int Index, void* Item) {
  if (Index < 0 || Index > Count())
    ListError(SListIndexError, Index);
  if (Count() >= MaxListSize)
    ListError(SListCountError, Count() + 1);
  FItems.insert(FItems.begin() + Index, Item);
  if (Item)
    Notify(Item, TListNotification::lnAdded);
}

void TList::Delete(int Index) {
  CheckIndex(Index);
  // Saved before the erase, so Notify runs when the list no longer holds the item.
  void* Item = FItems[static_cast<size_t>(Index)];
  FItems.erase(FItems.begin() + Index);
  if (Item)
    Notify(Item, TListNotification::lnDeleted);
}

int TList::Remove(void* Item) {
  int Index = IndexOf(Item);
  if (Index >= 0)
    Delete(Index);
  return Index;
}

// Works like Remove but reports lnExtracted, so that a Notify override can tell handing an item
// over from deleting it. The result is null when the item is not found.
void* TList::Extract(void* Item) {
  int Index = IndexOf(Item);
  if (Index < 0)
    return nullptr;
  FItems.erase(FItems.begin() + Index);
  if (Item)
    Notify(Item, TListNotification::lnExtracted);
  return Item;
}

// Going through SetCount reports each non-null item, last one first, before the memory is given
// back.
void TList::Clear() {
  SetCount(0);
  FItems.shrink_to_fit();
}

// With duplicates the first position counts, so Remove and Extract take out one occurrence per
// call.
int TList::IndexOf(void* Item) const {
  auto It = std::find(FItems.begin(), FItems.end(), Item);
  return It == FItems.end() ? -1 : static_cast<int>(It - FItems.begin());
}

void TList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  std::swap(FItems[static_cast<size_t>(Index1)], FItems[static_cast<size_t>(Index2)]);
}

void TList::Move(int CurIndex, int NewIndex) {
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  MoveElement(FItems, CurIndex, NewIndex);
}

void TList::Sort(const TListSortCompare& Compare) {
  StableSort(FItems, [&](void* A, void* B) { return Compare(A, B) < 0; });
}

// Growing fills up with nulls and reports nothing. Shrinking deletes from the end, so each lost
// item is reported and no others have to shift.
void TList::SetCount(int Value) {
  if (Value < 0 || Value > MaxListSize)
    ListError(SListCountError, Value);
  if (Value > Count())
    FItems.resize(static_cast<size_t>(Value), nullptr);
  while (Count() > Value)
    Delete(Count() - 1);
}

void TList::SetCapacity(int Value) {
  if (Value < Count() || Value > MaxListSize)
    ListError(SListCapacityError, Value);
  if (static_cast<size_t>(Value) > FItems.capacity()) {
    FItems.reserve(static_cast<size_t>(Value));
  } else {
    // A vector's reserve never shrinks it, so the pointers are copied into a smaller one.
    // Reserving before assign fixes the capacity at the requested size.
    std::vector<void*> Smaller;
    Smaller.reserve(static_cast<size_t>(Value));
    Smaller.assign(FItems.begin(), FItems.end());
    FItems.swap(Smaller);
  }
}

void* TList::Items(int Index) const {
  CheckIndex(Index);
  return FItems[static_cast<size_t>(Index)];
}

void TList::SetItems(int Index, void* Item) {
  CheckIndex(Index);
  void* Old = FItems[static_cast<size_t>(Index)];
  // Without this test, an item that stays in its slot would be reported as deleted and then added
  // again.
  if (Old == Item)
    return;
  FItems[static_cast<size_t>(Index)] = Item;
  if (Old)
    Notify(Old, TListNotification::lnDeleted);
  if (Item)
    Notify(Item, TListNotification::lnAdded);
}

void TList::Notify(void*, TListNotification) {}

// ---- TStringList

int TStringList::CompareStrings(std::string_view A, std::string_view B) const {
  if (FCaseSensitive) {
    int Order = A.compare(B);
    return (Order > 0) - (Order < 0);
  }
  size_t N = std::min(A.size(), B.size());
  for (size_t I = 0; I < N; ++I) {
    // Compared as unsigned, so bytes above 127 sort after ASCII, as they do in the case-sensitive
    // branch.
    auto X = static_cast<unsigned char>(FoldAscii(A[I]));
    auto Y = static_cast<unsigned char>(FoldAscii(B[I]));
    if (X != Y)
      return X < Y ? -1 : 1;
  }
  // When one string is a prefix of the other, the shorter comes first: "ab" before "abc".
  return A.size() < B.size() ? -1 : A.size() > B.size() ? 1 : 0;
}

void TStringList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count())
    ListError(SListIndexError, Index);
}

void TStringList::CheckUnsorted() const {
  if (FSorted)
    throw EListError(LoadResString(SSortedListError));
}

// Inside an update only the first change raises FOnChanging. The flag also tells EndUpdate that
// there is something to report.
void TStringList::Changing() {
  if (FUpdateCount > 0) {
    if (FChangedInUpdate)
      return;
    FChangedInUpdate = true;
  }
  if (FOnChanging)
    FOnChanging(this);
}

void TStringList::Changed() {
  if (FUpdateCount == 0 && FOnChange)
    FOnChange(this);
}

void TStringList::EndUpdate() {
  if (FUpdateCount == 0)
    return;  // unmatched; nothing to finish
  // Inner calls only count down. The flag is cleared before the event, so a handler that starts an
  // update of its own begins afresh.
  if (--FUpdateCount == 0 && FChangedInUpdate) {
    FChangedInUpdate = false;
    Changed();
  }
}

// The caller has already checked Index and, for a sorted list, found the right place. The size
// check comes before Changing, so a full list raises no event.
void TStringList::InsertItem(int Index, std::string_view S, TObject* Object) {
  if (Count() >= MaxListSize)
    ListError(SListCountError, Count() + 1);
  Changing();
  FItems.insert(FItems.begin() + Index, TItem{std::string(S), Object});
  Changed();
}

int TStringList::Add(std::string_view S) {
  return AddObject(S, nullptr);
}

int TStringList::AddObject(std::string_view S, TObject* Object) {
  // An unsorted list skips Find and appends, so duplicates matter only when sorted. For a sorted
  // list Find sets Index to the insertion point even when it returns false.
  int Index = Count();
  if (FSorted && Find(S, Index)) {
    // The existing index is returned, and the Object passed in is dropped.
    if (FDuplicates == TDuplicates::dupIgnore)
      return Index;
    if (FDuplicates == TDuplicates::dupError)
      throw EListError(LoadResString(SDuplicateString));
  }
  InsertItem(Index, S, Object);
  return Index;
}

void TStringList::AddStrings(const TStringList& Source) {
  // Looping over the source itself would break when it is this list, as the additions could move
  // its items.
  std::vector<TItem> Items = Source.FItems;  // Source may be this list
  BeginUpdate();
  try {
    for (const TItem& Item : Items)
      AddObject(Item.String, Item.Object);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// Copies strings and objects but not settings such as FSorted, so a sorted target sorts what it
// receives. Assigning to itself must stop here, as Clear would empty the source.
void TStringList::Assign(const TStringList& Source) {
  if (&Source == this)
    return;
  BeginUpdate();
  try {
    Clear();
    AddStrings(Source);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStringList::Insert(int Index, std::string_view S) {
  InsertObject(Index, S, nullptr);
}

void TStringList::InsertObject(int Index, std::string_view S, TObject* Object) {
  CheckUnsorted();
  if (Index < 0 || Index > Count())
    ListError(SListIndexError, Index);
  InsertItem(Index, S, Object);
}

void TStringList::Delete(int Index) {
  CheckIndex(Index);
  Changing();
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TStringList::Clear() {
  // An already empty list raises no events.
  if (FItems.empty())
    return;
  Changing();
  FItems.clear();
  Changed();
}

void TStringList::Exchange(int Index1, int Index2) {
  CheckUnsorted();
  CheckIndex(Index1);
  CheckIndex(Index2);
  Changing();
  std::swap(FItems[static_cast<size_t>(Index1)], FItems[static_cast<size_t>(Index2)]);
  Changed();
}

void TStringList::Move(int CurIndex, int NewIndex) {
  CheckUnsorted();
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  if (CurIndex == NewIndex)
    return;
  Changing();
  MoveElement(FItems, CurIndex, NewIndex);
  Changed();
}

int TStringList::IndexOf(std::string_view S) const {
  int Index;
  return Find(S, Index) ? Index : -1;
}

int TStringList::IndexOfObject(const TObject* Object) const {
  for (int I = 0; I < Count(); ++I) {
    if (FItems[static_cast<size_t>(I)].Object == Object)
      return I;
  }
  return -1;
}

// Scans in order even when the list is sorted. Strings without '=' are skipped, and the name ends
// at the first '='.
int TStringList::IndexOfName(std::string_view Name) const {
  for (int I = 0; I < Count(); ++I) {
    std::string_view S = FItems[static_cast<size_t>(I)].String;
    size_t Equals = S.find('=');
    if (Equals != std::string_view::npos && CompareStrings(S.substr(0, Equals), Name) == 0) {
      return I;
    }
  }
  return -1;
}

// In an unsorted list a failed search leaves Index at Count(). In a sorted one it is the first
// position whose string is not less than S, which is where S belongs.
bool TStringList::Find(std::string_view S, int& Index) const {
  if (!FSorted) {
    for (Index = 0; Index < Count(); ++Index) {
      if (CompareStrings(FItems[static_cast<size_t>(Index)].String, S) == 0)
        return true;
    }
    return false;
  }
  auto It = std::lower_bound(FItems.begin(), FItems.end(), S,
                             [this](const TItem& Item, std::string_view Key) {
                               return CompareStrings(Item.String, Key) < 0;
                             });
  Index = static_cast<int>(It - FItems.begin());
  return It != FItems.end() && CompareStrings(It->String, S) == 0;
}

// Does not refuse sorted lists, because SetCaseSensitive has to sort again while FSorted is set.
// Public callers with a comparison of their own pass through CustomSort, which does refuse.
void TStringList::SortBy(const TStringListSortCompare& Compare) {
  if (Count() < 2)
    return;
  Changing();
  StableSort(FItems,
             [&](const TItem& A, const TItem& B) { return Compare(A.String, B.String) < 0; });
  Changed();
}

void TStringList::Sort() {
  SortBy([this](const std::string& A, const std::string& B) { return CompareStrings(A, B); });
}

void TStringList::CustomSort(const TStringListSortCompare& Compare) {
  CheckUnsorted();
  SortBy(Compare);
}

const std::string& TStringList::Strings(int Index) const {
  CheckIndex(Index);
  return FItems[static_cast<size_t>(Index)].String;
}

void TStringList::SetStrings(int Index, std::string_view S) {
  CheckUnsorted();
  CheckIndex(Index);
  Changing();
  FItems[static_cast<size_t>(Index)].String = S;
  Changed();
}

TObject* TStringList::Objects(int Index) const {
  CheckIndex(Index);
  return FItems[static_cast<size_t>(Index)].Object;
}

// Allowed on a sorted list, since objects play no part in the order.
void TStringList::SetObjects(int Index, TObject* Object) {
  CheckIndex(Index);
  Changing();
  FItems[static_cast<size_t>(Index)].Object = Object;
  Changed();
}

std::string TStringList::Names(int Index) const {
  const std::string& S = Strings(Index);
  size_t Equals = S.find('=');
  return Equals == std::string::npos ? std::string() : S.substr(0, Equals);
}

// A missing name and an empty value both give an empty string. For "Path=a=b" the value is "a=b".
std::string TStringList::Values(std::string_view Name) const {
  int Index = IndexOfName(Name);
  if (Index < 0)
    return std::string();
  const std::string& S = FItems[static_cast<size_t>(Index)].String;
  return S.substr(S.find('=') + 1);
}

// An empty Value removes the entry instead of storing "Name=".
void TStringList::SetValues(std::string_view Name, std::string_view Value) {
  int Index = IndexOfName(Name);
  // Built before anything is deleted, because Name or Value may point into the string that goes
  // away.
  std::string Line = std::string(Name) + "=" + std::string(Value);
  if (Value.empty()) {
    if (Index >= 0)
      Delete(Index);
  } else if (Index < 0) {
    Add(Line);
  } else if (!FSorted) {
    SetStrings(Index, Line);
  } else {  // a new value may move the string elsewhere
    BeginUpdate();
    try {
      Delete(Index);
      Add(Line);
    } catch (...) {
      EndUpdate();
      throw;
    }
    EndUpdate();
  }
}

// The last string gets a line break too, and SetText does not turn that into an extra empty
// string.
std::string TStringList::Text() const {
  std::string Result;
  for (const TItem& Item : FItems)
    Result.append(Item.String).append(1, '\n');
  return Result;
}

void TStringList::SetText(std::string_view Value) {
  BeginUpdate();
  try {
    Clear();
    size_t Start = 0;
    while (Start < Value.size()) {
      size_t Break = Value.find_first_of("\r\n", Start);
      if (Break == std::string_view::npos)
        Break = Value.size();
      Add(Value.substr(Start, Break - Start));
      Start = Break + 1;
      // A CR LF pair counts as one break. For "a\r\nb" the break is at 1, so Start becomes 2 and
      // then 3, the position of b.
      if (Value.substr(Break, 2) == "\r\n")
        ++Start;
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

std::string TStringList::CommaText() const {
  std::string Result;
  for (const TItem& Item : FItems) {
    // Testing Result is enough to place commas, since even an empty string adds two quotes.
    if (!Result.empty())
      Result += ',';
    if (!NeedsQuotes(Item.String)) {
      Result += Item.String;
      continue;
    }
    Result += '"';
    for (char C : Item.String) {
      if (C == '"')
        Result += '"';
      Result += C;
    }
    Result += '"';
  }
  return Result;
}

// Blanks separate items as commas do. The text a, "b ""c""", gives three strings: a, then b "c",
// then an empty one for the trailing comma. A quote left open runs to the end of the text.
void TStringList::SetCommaText(std::string_view Value) {
  BeginUpdate();
  try {
    Clear();
    size_t I = 0;
    auto SkipSpaces = [&] {
      while (I < Value.size() && IsSpace(Value[I]))
        ++I;
    };
    SkipSpaces();
    while (I < Value.size()) {
      std::string Item;
      if (Value[I] == '"') {
        for (++I; I < Value.size(); ++I) {
          if (Value[I] == '"') {
            if (I + 1 >= Value.size() || Value[I + 1] != '"') {
              ++I;
              break;
            }
            ++I;  // a doubled quote stands for one
          }
          Item += Value[I];
        }
      } else {
        size_t Start = I;
        // At a comma this takes nothing, so "a,,b" yields an empty middle item; the comma is
        // consumed below, which keeps the outer loop moving.
        while (I < Value.size() && !IsSpace(Value[I]) && Value[I] != ',')
          ++I;
        Item = Value.substr(Start, I - Start);
      }
      Add(Item);
      SkipSpaces();
      if (I < Value.size() && Value[I] == ',') {
        ++I;
        SkipSpaces();
        if (I == Value.size())
          Add("");  // a trailing comma ends with an empty string
      }
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStringList::SetSorted(bool Value) {
  if (Value == FSorted)
    return;
  // The flag is set only after sorting, so Find never searches by halves in an unordered list.
  // Existing duplicates stay, and switching off keeps the current order.
  if (Value)
    Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (Value == FCaseSensitive)
    return;
  FCaseSensitive = Value;
  // The comparison has changed, so the old order no longer suits the binary search in Find.
  if (FSorted)
    Sort();
}

}  // namespace host
