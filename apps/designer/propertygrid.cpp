/*
 * Lists the properties of the designer's selection as a flat table of rows and edits them through
 * one shared text field, a popup list or a dialog. Reload asks the registry for property editors
 * and turns them into rows whose functions read, write and list the values; an empty function
 * means that the row lacks that ability, and painting and mouse handling go by this. A change runs
 * through SetRowValue, which reports a failure through OnError or makes all rows again. A row's
 * index therefore holds only until the next Reload, while its path, such as "Font.Size", finds it
 * again afterwards.
 */
#include "propertygrid.h"

#include <algorithm>

#include "dialogs.h"
#include "formdesigner.h"
#include "host/core/colors.h"
#include "host/core/exceptions.h"
#include "host/core/sysutils.h"
#include "host/design/registry.h"
#include "host/graphics/edges.h"
#include "host/graphics/text.h"
#include "host/stdctrls/menus.h"
#include "host/windows/input.h"
#include "host/windows/messages.h"

namespace designer {

HOST_IMPLEMENT_CLASS(TPropertyGrid)

namespace {

// Method is among the kinds so that events come out of the same walk as the properties; AddRows
// then separates them.
constexpr host::TTypeKinds kAllKinds{
    host::TTypeKind::Integer, host::TTypeKind::Boolean,   host::TTypeKind::Enumeration,
    host::TTypeKind::Set,     host::TTypeKind::Float,     host::TTypeKind::String,
    host::TTypeKind::Class,   host::TTypeKind::Component, host::TTypeKind::Method};

// A colour has the kind Integer like any number, so the kind alone cannot tell it; the type's name
// and its conversion to identifiers decide.
bool IsColorType(const host::TTypeInfo& Type) {
  return Type.Kind == host::TTypeKind::Integer && Type.ToIdent && Type.Name == "TColor";
}

}  // namespace

// Made once, on the first call, and shared after that. The plain colours come first, then the
// system colours; an index or colour without an identifier is left out.
const std::vector<std::string>& ColorNames() {
  static const std::vector<std::string> Names = [] {
    std::vector<std::string> Result;
    const host::TColor Plain[] = {
        host::clBlack,  host::clMaroon,     host::clGreen,   host::clOlive,   host::clNavy,
        host::clPurple, host::clTeal,       host::clGray,    host::clSilver,  host::clRed,
        host::clLime,   host::clYellow,     host::clBlue,    host::clFuchsia, host::clAqua,
        host::clWhite,  host::clMoneyGreen, host::clSkyBlue, host::clCream,   host::clMedGray,
        host::clNone,   host::clDefault};
    for (host::TColor C : Plain) {
      if (auto Name = host::ColorToIdent(C))
        Result.emplace_back(*Name);
    }
    for (int Index = 0; Index < 64; ++Index) {
      if (auto Name = host::ColorToIdent(host::SystemColor(Index)))
        Result.emplace_back(*Name);
    }
    return Result;
  }();
  return Names;
}

TPropertyGrid::TPropertyGrid(host::TComponent* Owner) : host::TCustomControl(Owner) {
  SetColor(host::clWindow);
  // One edit serves all rows: it stays hidden until BeginEdit lays it over a row's value, and
  // EndEdit hides it again. Return commits the text and Escape drops it; zeroing Key marks the key
  // as handled.
  FEdit = new host::TEdit(this);
  FEdit->SetName("ValueEdit");
  FEdit->SetParent(this);
  FEdit->SetVisible(false);
  FEdit->OnKeyDown = [this](host::TObject*, uint16_t& Key, host::TShiftState) {
    if (Key == host::VK_RETURN) {
      Key = 0;
      EndEdit(true);
    } else if (Key == host::VK_ESCAPE) {
      Key = 0;
      EndEdit(false);
    }
  };
}

TPropertyGrid::~TPropertyGrid() = default;

// A null Designer is allowed and leaves the grid without rows.
void TPropertyGrid::SetDesigner(TFormDesigner* Designer) {
  FDesigner = Designer;
  FTopRow = 0;
  Reload();
}

void TPropertyGrid::Reload() {
  // The current row is remembered by path because its index may shift: if "Caption" moves from row
  // 5 to row 7, FCurrent follows it to 7, and if it is gone FCurrent becomes -1.
  std::string CurrentPath = FCurrent >= 0 && FCurrent < RowCount() ? At(FCurrent).Path : "";
  // An open edit is dropped, not committed, since FEditing is an index into the rows about to be
  // cleared.
  EndEdit(false);
  FRows.clear();
  if (FDesigner && FDesigner->GetSelections().Count() > 0) {
    // Events are gathered apart during the walk, so that they follow all properties, nested ones
    // included, under a single header.
    std::vector<TRow> Events;
    AddNameRow();
    AddRows(FDesigner->GetSelections(), 0, "", Events);
    if (!Events.empty()) {
      TRow Header;
      Header.Path = Header.Name = "Events";
      Header.Header = true;
      FRows.push_back(std::move(Header));
      for (TRow& E : Events)
        FRows.push_back(std::move(E));
    }
  }
  FCurrent = FindRow(CurrentPath);
  // Keeps the top row inside a list that got shorter: 14 becomes 9 when 10 rows are left, and 0
  // when none are.
  FTopRow = std::clamp(FTopRow, 0, std::max(0, RowCount() - 1));
  Invalidate();
}

TPropertyGrid::TRow TPropertyGrid::EditorRow(std::shared_ptr<host::TPropertyEditor> Editor,
                                             int Depth, const std::string& Prefix) {
  TRow R;
  R.Name = Editor->GetName();
  R.Path = Prefix + R.Name;
  R.Depth = Depth;
  // The functions below hold the bare pointer E, and this shared pointer keeps the editor alive
  // for them. Copy the whole row, not just one of its functions, when it has to outlast a Reload.
  R.Editor = Editor;
  host::TPropertyEditor* E = Editor.get();
  const host::TPropertyAttributes A = E->GetAttributes();
  R.Value = [E] { return E->GetValue(); };
  // A row left without SetValue is read-only: BeginEdit does not open it and SetRowValue refuses
  // it.
  if (!A.Contains(host::paReadOnly))
    R.SetValue = [E](const std::string& V) { E->SetValue(V); };
  if (IsColorType(*E->PropInfo().Type)) {
    R.Values = [] { return ColorNames(); };
    if (R.SetValue) {
      R.Dialog = [E] {
        // A value that does not read as a colour opens the dialog on clNone. No pick leaves the
        // value alone; a named pick is stored by name, as clRed, any other as a decimal number, so
        // 0x123456 becomes "1193046".
        const host::TColor Current = host::IdentToColor(E->GetValue()).value_or(host::clNone);
        if (std::optional<host::TColor> Picked = PickColor(Current)) {
          const auto Name = host::ColorToIdent(*Picked);
          E->SetValue(Name ? std::string(*Name) : std::to_string(*Picked));
        }
      };
    }
  } else if (A.Contains(host::paValueList)) {
    R.Values = [E] {
      std::vector<std::string> Values;
      E->GetValues([&](const std::string& V) { Values.push_back(V); });
      return Values;
    };
  }
  // The second test keeps the colour picker set above from being replaced by the editor's own
  // dialog.
  if (A.Contains(host::paDialog) && !R.Dialog)
    R.Dialog = [E] { E->Edit(); };
  return R;
}

// Walks the properties depth first: a row is added before the rows of its set elements or
// subobject, which go one level deeper and carry its path as their prefix. Events of any depth end
// up in the one list passed down through the calls.
void TPropertyGrid::AddRows(const host::TDesignerSelections& Objects, int Depth,
                            const std::string& Prefix, std::vector<TRow>& Events) {
  host::GetComponentProperties(
      Objects, kAllKinds, FDesigner, [&](std::unique_ptr<host::TPropertyEditor> Made) {
        std::shared_ptr<host::TPropertyEditor> Editor(std::move(Made));
        const host::TPropInfo& Prop = Editor->PropInfo();
        TRow Row = EditorRow(Editor, Depth, Prefix);
        if (Prop.Type->Kind == host::TTypeKind::Method) {
          // Events are listed without indent, but the path keeps its prefix, so an event of a
          // subobject is still told from one of the same name on the component.
          Row.Depth = 0;
          Events.push_back(std::move(Row));
          return;
        }
        // Copied before Row is moved from, as the nested rows still need it.
        const std::string Path = Row.Path;
        FRows.push_back(std::move(Row));
        if (Prop.Type->Kind == host::TTypeKind::Set) {
          AddSetRows(Objects, Prop, Depth + 1, Path + ".");
        } else if (Prop.Type->Kind == host::TTypeKind::Class &&
                   Editor->GetAttributes().Contains(host::paSubProperties)) {
          // Subobjects are shown folded open, their properties under theirs.
          host::TDesignerSelections Subobjects;
          for (int I = 0; I < Editor->PropCount(); ++I) {
            // Each selected object gives its own subobject; a null one, or one that is not a
            // TPersistent, is skipped.
            const host::TValue V = Prop.Get(*Editor->GetComponent(I));
            auto* Object = std::holds_alternative<host::TObject*>(V)
                               ? dynamic_cast<host::TPersistent*>(std::get<host::TObject*>(V))
                               : nullptr;
            if (Object)
              Subobjects.Add(Object);
          }
          // The nested rows are shown only when no selected object lacks the subobject: with three
          // selected and one null, 2 is not 3 and only the parent row appears.
          if (Subobjects.Count() == Editor->PropCount())
            AddRows(Subobjects, Depth + 1, Path + ".", Events);
        }
      });
}

void TPropertyGrid::AddNameRow() {
  const host::TDesignerSelections Selected = FDesigner->GetSelections();
  // Only a single selected component gets a name row; several objects, or one that is not a
  // component, get none.
  auto* Component =
      Selected.Count() == 1 ? dynamic_cast<host::TComponent*>(Selected.Items(0)) : nullptr;
  if (!Component)
    return;
  // The name heads the component's block in the form file rather than being a property.
  TRow R;
  R.Path = R.Name = "Name";
  R.Value = [Component] { return Component->Name(); };
  TFormDesigner* Designer = FDesigner;
  R.SetValue = [Component, Designer](const std::string& V) {
    // An unchanged name returns before the check, so committing the empty name of an unnamed
    // component raises no error and does not mark the form as modified.
    if (V == Component->Name())
      return;
    if (!host::IsValidIdent(V))
      throw host::EComponentError("\"" + V + "\" is not a valid component name");
    Component->SetName(V);
    Designer->Modified();
  };
  FRows.push_back(std::move(R));
}

// Gives each element of a set its own True/False row. The functions keep Prop by reference and the
// objects by pointer, so these must outlive the rows; the selection list itself is copied.
void TPropertyGrid::AddSetRows(const host::TDesignerSelections& Objects,
                               const host::TPropInfo& Prop, int Depth, const std::string& Prefix) {
  const host::TTypeInfo* Element = Prop.Type->ElementType;
  if (!Element)
    return;
  for (size_t Bit = 0; Bit < Element->EnumNames.size(); ++Bit) {
    TRow R;
    R.Name = Element->EnumNames[Bit];
    R.Path = Prefix + R.Name;
    R.Depth = Depth;
    // An element's place in EnumNames is its bit: element 2 has the mask 4, and a set value of 5
    // holds elements 0 and 2. The shift is defined for sets of at most 64 elements.
    const uint64_t Mask = uint64_t{1} << Bit;
    host::TPersistent* First = Objects.Items(0);
    // With several objects selected the row shows the first one's state, while a change goes to
    // all of them.
    R.Value = [First, &Prop, Mask] {
      const auto Bits = static_cast<uint64_t>(std::get<int64_t>(Prop.Get(*First)));
      return std::string(Bits & Mask ? "True" : "False");
    };
    R.Values = [] { return std::vector<std::string>{"False", "True"}; };
    if (Prop.Set) {
      R.SetValue = [this, Objects, &Prop, Mask](const std::string& V) {
        // The text may be typed as well as picked, so anything but these two exact spellings is
        // refused before an object is touched.
        if (V != "True" && V != "False")
          throw host::EPropertyError("Invalid property value " + V);
        for (host::TPersistent* O : Objects) {
          // Read anew for each object, so that its other elements stay as they are: setting
          // element 1 turns 5 into 7 in one object and 8 into 10 in another.
          auto Bits = static_cast<uint64_t>(std::get<int64_t>(Prop.Get(*O)));
          Bits = V == "True" ? Bits | Mask : Bits & ~Mask;
          Prop.Set(*O, static_cast<int64_t>(Bits));
        }
        if (FDesigner)
          FDesigner->Modified();
      };
    }
    FRows.push_back(std::move(R));
  }
}

// Returns the first row with this path, or -1; callers use it to find a row again after the list
// was remade.
int TPropertyGrid::FindRow(const std::string& Path) const {
  for (int I = 0; I < RowCount(); ++I) {
    if (At(I).Path == Path)
      return I;
  }
  return -1;
}

std::string TPropertyGrid::RowValue(int Row) const {
  const TRow& R = At(Row);
  if (!R.Value)
    return "";
  try {
    return R.Value();
  } catch (const host::Exception& E) {
    // A getter that fails shows its message in place of the value, so that one bad property does
    // not stop Paint from drawing the other rows.
    return "(" + E.Message() + ")";
  }
}

std::vector<std::string> TPropertyGrid::RowValues(int Row) const {
  const TRow& R = At(Row);
  return R.Values ? R.Values() : std::vector<std::string>{};
}

void TPropertyGrid::ScrollTo(int TopRow) {
  const int Visible = std::max(1, Height() / kRowHeight);
  // The last row stops at the bottom edge: with 30 rows and room for 10, the top row goes no
  // further than 20. A list that fits stays at 0.
  TopRow = std::clamp(TopRow, 0, std::max(0, RowCount() - Visible));
  if (TopRow == FTopRow)
    return;
  // The edit sits at a fixed place over its row and would cover another one after the scroll.
  EndEdit(false);
  FTopRow = TopRow;
  Invalidate();
}

// Scrolls the row into view first, so a call can move the list and drop an open edit. With room
// for 10 rows and row 0 on top, asking for row 12 makes row 3 the top one and returns the tenth
// place.
host::TRect TPropertyGrid::RowRect(int Row) {
  const int Visible = std::max(1, Height() / kRowHeight);
  if (Row < FTopRow)
    ScrollTo(Row);
  else if (Row >= FTopRow + Visible)
    ScrollTo(Row - Visible + 1);
  const int Top = (Row - FTopRow) * kRowHeight;
  return {0, Top, Width(), Top + kRowHeight};
}

host::TRect TPropertyGrid::DialogButtonRect(int Row) {
  const host::TRect R = RowRect(Row);
  return {R.Right - kButtonWidth, R.Top, R.Right, R.Bottom};
}

host::TRect TPropertyGrid::ListButtonRect(int Row) {
  const host::TRect R = RowRect(Row);
  // The list button stands left of the dialog button when the row has both, as Paint draws them.
  const int Right = At(Row).Dialog ? R.Right - kButtonWidth : R.Right;
  return {Right - kButtonWidth, R.Top, Right, R.Bottom};
}

void TPropertyGrid::Report(const std::string& Message) {
  if (OnError)
    OnError(Message);
}

bool TPropertyGrid::SetRowValue(int Row, const std::string& Value) {
  // A copy: the change may have the rows made again before the editor returns.
  const TRow R = At(Row);
  if (!R.SetValue) {
    Report(R.Path + " cannot be changed here");
    return false;
  }
  try {
    R.SetValue(Value);
  } catch (const host::Exception& E) {
    Report(R.Path + ": " + E.Message());
    Invalidate();
    return false;
  }
  // An empty message reports success, so that a handler can take back an earlier failure.
  Report("");
  // All rows are made again, since one property's change can alter the values or subobjects of
  // others.
  Reload();
  return true;
}

void TPropertyGrid::BeginEdit(int Row) {
  EndEdit(false);
  if (!At(Row).SetValue)
    return;
  FEditing = Row;
  const host::TRect R = RowRect(Row);
  // The edit leaves the row's buttons uncovered, so each one present takes its width off the right
  // side.
  int Right = R.Right;
  if (At(Row).Dialog)
    Right -= kButtonWidth;
  if (At(Row).Values)
    Right -= kButtonWidth;
  FEdit->SetBounds(kNameWidth, R.Top, Right - kNameWidth, kRowHeight);
  FEdit->SetText(RowValue(Row));
  FEdit->SetVisible(true);
  FEdit->SelectAll();
  if (host::TCustomForm* Form = host::GetParentForm(this))
    Form->FocusControl(FEdit);
}

void TPropertyGrid::EndEdit(bool Commit) {
  if (FEditing < 0)
    return;
  const int Row = FEditing;
  // Cleared before the commit, because SetRowValue runs Reload, which calls EndEdit again; that
  // inner call then finds no edit and returns at once.
  FEditing = -1;
  const std::string Text = FEdit->GetText();
  FEdit->SetVisible(false);
  // The row count is checked in case the list became shorter while the edit was open.
  if (Commit && Row < RowCount())
    SetRowValue(Row, Text);
}

void TPropertyGrid::ShowList(int Row) {
  EndEdit(false);
  host::TPopupMenu Menu(nullptr);
  const std::string Current = RowValue(Row);
  const std::string Path = At(Row).Path;
  for (const std::string& V : RowValues(Row)) {
    auto* Item = new host::TMenuItem(nullptr);
    Item->SetCaption(V);
    Item->SetChecked(V == Current);
    // Holds the path rather than the index, as the rows may have been made again by the time the
    // item is clicked; a row that is gone is ignored.
    Item->OnClick = [this, Path, V](host::TObject*) {
      const int Found = FindRow(Path);
      if (Found >= 0)
        SetRowValue(Found, V);
    };
    Menu.Items()->Add(Item);
  }
  const host::TRect R = ListButtonRect(Row);
  // From here on At names this point and hides the method, so rows have to be looked up above.
  const host::TPoint At = ClientToScreen({kNameWidth, R.Bottom});
  Menu.Popup(At.X, At.Y);
}

void TPropertyGrid::RunDialog(int Row) {
  EndEdit(false);
  // A copy keeps the editor alive if the dialog's change has the rows made again while it is still
  // running. The row must have a Dialog, since calling an empty function throws.
  const TRow R = At(Row);
  try {
    R.Dialog();
  } catch (const host::Exception& E) {
    Report(R.Path + ": " + E.Message());
  }
  // Done after a cancel or a failure too, as the dialog may have changed something before it
  // ended.
  Reload();
}

void TPropertyGrid::MouseDown(host::TMouseButton Button, host::TShiftState Shift, int X, int Y) {
  host::TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != host::mbLeft)
    return;
  // The wheel goes to the focus: a press gives it to the rows (an edit it opens takes it on).
  if (host::TCustomForm* Form = host::GetParentForm(this))
    Form->FocusControl(this);
  const int Row = FTopRow + Y / kRowHeight;
  // Presses below the last row or on the Events header leave the current row as it was.
  if (Row < 0 || Row >= RowCount() || At(Row).Header)
    return;
  FCurrent = Row;
  Invalidate();
  // A press that opens a dialog or a menu ends here: the capture it took would keep the
  // mouse from the dialog.
  if (At(Row).Dialog || At(Row).Values)
    host::ReleaseCapture();
  // The buttons are tried before the value area, which they lie in. A press on the name only makes
  // the row current. RunDialog remakes the rows, so Row is not used after this chain.
  if (At(Row).Dialog && host::PtInRect(DialogButtonRect(Row), {X, Y}))
    RunDialog(Row);
  else if (At(Row).Values && host::PtInRect(ListButtonRect(Row), {X, Y}))
    ShowList(Row);
  else if (X >= kNameWidth)
    BeginEdit(Row);
}

void TPropertyGrid::WMMouseWheel(host::TMessage& Message) {
  // One wheel notch is 120 and moves three rows: +120 goes up 3, -240 goes down 6. The division
  // drops fractions, so a delta of 60 moves nothing.
  ScrollTo(FTopRow - host::GET_WHEEL_DELTA_WPARAM(Message.WParam) / 120 * 3);
}

void TPropertyGrid::Paint() {
  host::TCanvas& C = *Canvas();
  C.Brush().SetColor(host::clWindow);
  C.FillRect(GetClientRect());
  // One more than the rows that fit, to draw the one cut off by the bottom edge.
  const int Visible = Height() / kRowHeight + 1;
  for (int I = FTopRow; I < std::min(RowCount(), FTopRow + Visible); ++I) {
    const TRow& R = At(I);
    // Worked out from FTopRow instead of through RowRect, which could scroll the list in the
    // middle of painting.
    const int Top = (I - FTopRow) * kRowHeight;
    const host::TRect Whole{0, Top, Width(), Top + kRowHeight};
    C.Brush().SetColor(R.Header        ? host::clBtnFace
                       : I == FCurrent ? host::clHighlight
                                       : host::clWindow);
    C.FillRect(Whole);
    C.Font().SetColor(I == FCurrent && !R.Header ? host::clHighlightText : host::clWindowText);
    C.Brush().SetStyle(host::bsClear);
    host::TRect NameRect{4 + R.Depth * kIndent, Top, kNameWidth - 2, Top + kRowHeight};
    host::DrawText(C.Handle(), R.Name, NameRect,
                   host::DT_LEFT | host::DT_VCENTER | host::DT_SINGLELINE | host::DT_NOPREFIX);
    if (!R.Header) {
      int Right = Width();
      if (R.Dialog)
        Right -= kButtonWidth;
      if (R.Values)
        Right -= kButtonWidth;
      host::TRect ValueRect{kNameWidth + 2, Top, Right, Top + kRowHeight};
      host::DrawText(C.Handle(), RowValue(I), ValueRect,
                     host::DT_LEFT | host::DT_VCENTER | host::DT_SINGLELINE | host::DT_NOPREFIX);
    }
    // The text was drawn with a clear brush; the lines below need a solid one to be filled.
    C.Brush().SetStyle(host::bsSolid);
    C.Brush().SetColor(host::clBtnFace);
    // One pixel under the row and one before the value column form the grid. The buttons end a
    // pixel early so as not to cover the lower line.
    C.FillRect({0, Top + kRowHeight - 1, Width(), Top + kRowHeight});
    C.FillRect({kNameWidth - 1, Top, kNameWidth, Top + kRowHeight});
    auto Button = [&](host::TRect B, const char* Text) {
      C.Brush().SetColor(host::clBtnFace);
      C.FillRect(B);
      host::DrawEdge(C.Handle(), B, host::EDGE_RAISED, host::BF_RECT);
      C.Font().SetColor(host::clBtnText);
      C.Brush().SetStyle(host::bsClear);
      host::DrawText(C.Handle(), Text, B,
                     host::DT_CENTER | host::DT_VCENTER | host::DT_SINGLELINE | host::DT_NOPREFIX);
      // Left solid for the next fill, be it a second button or the following row.
      C.Brush().SetStyle(host::bsSolid);
    };
    if (R.Dialog)
      Button({Width() - kButtonWidth, Top, Width(), Top + kRowHeight - 1}, "...");
    if (R.Values) {
      const int Right = R.Dialog ? Width() - kButtonWidth : Width();
      Button({Right - kButtonWidth, Top, Right, Top + kRowHeight - 1}, "v");
    }
  }
}

}  // namespace designer
