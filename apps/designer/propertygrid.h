// the property grid: one row per published property of the selection, by its editor (values
// typed into an in-place edit, chosen from a list, or edited in a dialog through the ellipsis
// button), subobjects and sets folded open under their property, then the events by handler
// name. A value the property refuses leaves it as it was and is reported through OnError.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/controls/wincontrol.h"
#include "host/design/propertyeditors.h"
#include "host/stdctrls/edit.h"

namespace designer {

class TFormDesigner;

class TPropertyGrid : public host::TCustomControl {
  HOST_CLASS(TPropertyGrid, host::TCustomControl)
 public:
  static constexpr int kRowHeight = 18;
  static constexpr int kNameWidth = 120;
  static constexpr int kButtonWidth = 16;
  static constexpr int kIndent = 10;

  explicit TPropertyGrid(host::TComponent* Owner);
  ~TPropertyGrid() override;

  // The designer whose selection the property grid shows (nullptr: none).
  void SetDesigner(TFormDesigner* Designer);
  // Makes the rows again from the selection, keeping the scroll position.
  void Reload();

  int RowCount() const { return static_cast<int>(FRows.size()); }
  // A row by its path: a property's name, a subobject's property after a dot ("Font.Height"),
  // a set's element after a dot ("BorderSides.bdLeft"), an event's name; -1 if there is none.
  int FindRow(const std::string& Path) const;
  const std::string& RowPath(int Row) const { return At(Row).Path; }
  std::string RowValue(int Row) const;
  bool RowHasList(int Row) const { return static_cast<bool>(At(Row).Values); }
  bool RowHasDialog(int Row) const { return static_cast<bool>(At(Row).Dialog); }
  bool RowReadOnly(int Row) const { return !At(Row).SetValue; }
  // The choices of a row with a list.
  std::vector<std::string> RowValues(int Row) const;
  // Scrolls Row into view and returns its rectangle in client coordinates.
  host::TRect RowRect(int Row);
  // The rectangles of a row's list button and ellipsis button (client coordinates).
  host::TRect ListButtonRect(int Row);
  host::TRect DialogButtonRect(int Row);
  // Gives the row's property a value as the user would; a refusal goes to OnError and leaves
  // the property as it was. Returns whether the value was taken.
  bool SetRowValue(int Row, const std::string& Value);

  // The in-place edit of the row being typed into.
  host::TEdit* Editor() const { return FEdit; }
  std::function<void(const std::string& Message)> OnError;

 protected:
  void Paint() override;
  void MouseDown(host::TMouseButton Button, host::TShiftState Shift, int X, int Y) override;
  HOST_MESSAGE(host::WM_MOUSEWHEEL, WMMouseWheel)

 private:
  struct TRow {
    std::string Path;
    std::string Name;
    int Depth = 0;
    bool Header = false;
    std::shared_ptr<host::TPropertyEditor> Editor;
    std::function<std::string()> Value;
    std::function<void(const std::string&)> SetValue;  // empty: read-only
    std::function<std::vector<std::string>()> Values;  // empty: no list
    std::function<void()> Dialog;                      // empty: no ellipsis button
  };

  const TRow& At(int Row) const { return FRows.at(static_cast<size_t>(Row)); }
  void AddNameRow();
  void AddRows(const host::TDesignerSelections& Objects, int Depth, const std::string& Prefix,
               std::vector<TRow>& Events);
  TRow EditorRow(std::shared_ptr<host::TPropertyEditor> Editor, int Depth,
                 const std::string& Prefix);
  void AddSetRows(const host::TDesignerSelections& Objects, const host::TPropInfo& Prop, int Depth,
                  const std::string& Prefix);
  void BeginEdit(int Row);
  void EndEdit(bool Commit);
  void ShowList(int Row);
  void RunDialog(int Row);
  void ScrollTo(int TopRow);
  void Report(const std::string& Message);

  TFormDesigner* FDesigner = nullptr;
  std::vector<TRow> FRows;
  int FTopRow = 0;
  int FCurrent = -1;
  int FEditing = -1;
  host::TEdit* FEdit = nullptr;
};

// The names of the colours a colour property offers, in the order of the colour table.
const std::vector<std::string>& ColorNames();

}  // namespace designer
