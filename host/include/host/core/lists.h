// Ordered lists: TList of untyped pointers and TStringList of strings, each with an object.
// Every index out of range raises EListError "List index out of bounds (<index>)".
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/object.h"
#include "host/core/persistent.h"

namespace host {

// The largest Count and Capacity of a list; larger values raise EListError.
inline constexpr int MaxListSize = 0x7FFFFFFF / 16;

enum class TListNotification { lnAdded, lnExtracted, lnDeleted };

// Negative when A goes before B, zero when they are equal, positive when A goes after B.
using TListSortCompare = std::function<int(void* A, void* B)>;

class TList : public TObject {
  HOST_CLASS(TList, TObject)

 public:
  TList() = default;

  // Appends Item and returns its index.
  int Add(void* Item);
  // Inserts Item before position Index (0 to Count).
  void Insert(int Index, void* Item);
  void Delete(int Index);
  // Deletes the first occurrence of Item and returns its former index, or -1.
  int Remove(void* Item);
  // Takes the first occurrence of Item out of the list and returns it, or nullptr when absent.
  void* Extract(void* Item);
  void Clear();
  // The index of the first occurrence of Item, or -1.
  int IndexOf(void* Item) const;
  void Exchange(int Index1, int Index2);
  // Takes the item at CurIndex out and puts it back so that it ends up at NewIndex.
  void Move(int CurIndex, int NewIndex);
  // Sorts stably; a Compare that is not a consistent order gives some order, never a fault.
  void Sort(const TListSortCompare& Compare);

  int Count() const { return static_cast<int>(FItems.size()); }
  // Grows the list with nullptr items, or deletes items from its end.
  void SetCount(int Value);
  int Capacity() const { return static_cast<int>(FItems.capacity()); }
  // Reserves room for Value items; less than Count raises EListError.
  void SetCapacity(int Value);
  void* Items(int Index) const;
  void SetItems(int Index, void* Item);
  void* operator[](int Index) const { return Items(Index); }
  void* First() const { return Items(0); }
  void* Last() const { return Items(Count() - 1); }

  std::vector<void*>::const_iterator begin() const { return FItems.begin(); }
  std::vector<void*>::const_iterator end() const { return FItems.end(); }

 protected:
  // Called after a non-null item has been added, or taken out by Extract, or deleted (also by
  // Clear, SetCount and SetItems), so that a descendant can own its items. Such a descendant
  // clears itself in its own destructor, since TList's destructor no longer reaches it.
  virtual void Notify(void* Item, TListNotification Action);

 private:
  void CheckIndex(int Index) const;
  std::vector<void*> FItems;
};

// What Add does, in a sorted string list, with a string that the list already holds.
enum class TDuplicates { dupIgnore, dupAccept, dupError };

// Negative when A goes before B, zero when they are equal, positive when A goes after B.
using TStringListSortCompare = std::function<int(const std::string& A, const std::string& B)>;

// Strings with an object each (referenced, never owned). A sorted list keeps its strings in
// order: Add puts each string in its place, and operations that would break the order (Insert,
// SetStrings, Exchange, Move, CustomSort) raise EListError. Comparisons are by bytes, or with
// ASCII letters folded when CaseSensitive is off (the default).
//
// As a published property a string list is stored in form files as its Strings:
//   Lines.Strings = (
//     'first'
//     'second')
class TStringList : public TPersistent {
  HOST_CLASS(TStringList, TPersistent)

 public:
  using TNotify = std::function<void(TObject* Sender)>;

  TStringList() = default;

  // Appends S (or puts it in its place when sorted) and returns its index. In a sorted list a
  // string already there is ignored (returning the index of the one there), accepted, or raises
  // EListError, as Duplicates says.
  int Add(std::string_view S);
  int AddObject(std::string_view S, TObject* Object);
  // Adds every string of Source with its object.
  void AddStrings(const TStringList& Source);
  // Replaces the contents with the strings and objects of Source.
  void Assign(const TStringList& Source);
  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler& Filer) override;
  void Insert(int Index, std::string_view S);
  void InsertObject(int Index, std::string_view S, TObject* Object);
  void Delete(int Index);
  void Clear();
  void Exchange(int Index1, int Index2);
  void Move(int CurIndex, int NewIndex);
  // The index of the first string equal to S, or -1.
  int IndexOf(std::string_view S) const;
  int IndexOfObject(const TObject* Object) const;
  // The index of the first "Name=Value" string with this name, or -1.
  int IndexOfName(std::string_view Name) const;
  // Whether S is in the list; Index is then its first position, else where it would be inserted
  // (by binary search in a sorted list; Count in an unsorted one).
  bool Find(std::string_view S, int& Index) const;
  void Sort();
  void CustomSort(const TStringListSortCompare& Compare);

  int Count() const { return static_cast<int>(FItems.size()); }
  const std::string& Strings(int Index) const;
  void SetStrings(int Index, std::string_view S);
  const std::string& operator[](int Index) const { return Strings(Index); }
  TObject* Objects(int Index) const;
  void SetObjects(int Index, TObject* Object);

  // The part before the first '=' of string Index ("" when it has none).
  std::string Names(int Index) const;
  // The part after the first '=' of the string named Name ("" when there is none).
  std::string Values(std::string_view Name) const;
  // Sets the value of Name, adding "Name=Value" when absent; an empty Value deletes the string.
  void SetValues(std::string_view Name, std::string_view Value);

  // Every string followed by a line break "\n". Setting splits at "\r\n", "\n" and "\r"; a break
  // at the very end starts no further string.
  std::string Text() const;
  void SetText(std::string_view Value);
  // Strings separated by commas; strings that are empty or hold a space, a control character, a
  // comma or a '"' are quoted with '"', a '"' inside doubled. Setting also splits at whitespace
  // outside quotes.
  std::string CommaText() const;
  void SetCommaText(std::string_view Value);

  bool Sorted() const { return FSorted; }
  // Sorting on sorts the strings at once; duplicates already there stay.
  void SetSorted(bool Value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
  bool CaseSensitive() const { return FCaseSensitive; }
  // In a sorted list, the strings are sorted again by the new rule.
  void SetCaseSensitive(bool Value);

  // Between BeginUpdate and the matching EndUpdate, the changes are announced as one: OnChanging
  // before the first of them and OnChange at EndUpdate; an update that changes nothing fires
  // neither.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();

  // Fired before and after every change of the strings, their objects or their order.
  const TNotify& OnChange() const { return FOnChange; }
  void SetOnChange(TNotify Value) { FOnChange = std::move(Value); }
  const TNotify& OnChanging() const { return FOnChanging; }
  void SetOnChanging(TNotify Value) { FOnChanging = std::move(Value); }

 private:
  struct TItem {
    std::string String;
    TObject* Object = nullptr;
  };

  int CompareStrings(std::string_view A, std::string_view B) const;
  void CheckIndex(int Index) const;
  void CheckUnsorted() const;
  void InsertItem(int Index, std::string_view S, TObject* Object);
  void SortBy(const TStringListSortCompare& Compare);
  void Changing();
  void Changed();

  std::vector<TItem> FItems;
  bool FSorted = false;
  TDuplicates FDuplicates = TDuplicates::dupIgnore;
  bool FCaseSensitive = false;
  int FUpdateCount = 0;
  bool FChangedInUpdate = false;
  TNotify FOnChange;
  TNotify FOnChanging;
};

}  // namespace host
