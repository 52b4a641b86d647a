// The designer of the designed form: places the component chosen on the palette where the user
// clicks or drags, selects with the mouse and shows grab handles around the selected control,
// moves and resizes with the mouse (on an 8-pixel grid unless Alt is held) and with the arrow
// keys, deletes, and hands the context menu and the double click to the component's editor.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/controls/forms.h"
#include "host/core/object.h"
#include "host/design/designer.h"

namespace designer {

class TGrabHandle;

class TFormDesigner : public host::TDesigner {
 public:
  static constexpr int kGrid = 8;
  // The size a component gets when it is placed with a click instead of a drag.
  static constexpr int kDefaultWidth = 120;
  static constexpr int kDefaultHeight = 80;

  explicit TFormDesigner(host::TCustomForm& Form);
  ~TFormDesigner() override;

  // The class the next press on the form places (nullptr: a press selects). Placing one clears
  // it and fires OnPlaced.
  const host::TClassInfo* Placing() const { return FPlacing; }
  void SetPlacing(const host::TClassInfo* Class) { FPlacing = Class; }
  std::function<void()> OnPlaced;
  // A right press on a component, after selecting it: its context menu, at the screen point.
  std::function<void(host::TComponent* Component, host::TPoint ScreenPoint)> OnContextMenu;
  // A double click on a component, after selecting it: its editor's Edit.
  std::function<void(host::TComponent* Component)> OnEdit;

  // Makes a component of Class, named uniquely after its class, owned by the form and, for a
  // control, placed on Parent (the form, or a control that accepts controls) at Bounds (Parent's
  // client coordinates); selects it and marks the form as changed.
  host::TComponent* Place(const host::TClassInfo& Class, host::TWinControl* Parent,
                          const host::TRect& Bounds);
  // Deletes the selected components (never the form).
  void DeleteSelection();
  // The selection's key: the arrows move the selected control by a pixel, with Shift they
  // resize it, Delete deletes it. Returns whether the key was the designer's.
  bool KeyDown(int VirtualKey, bool Shift);
  // Moves or resizes the selected control to Bounds (its parent's client coordinates).
  void SetSelectedBounds(const host::TRect& Bounds);
  // The selected control (the first selected component that is a control other than the form).
  host::TControl* SelectedControl() const;
  // The names of the selected components, and selecting the form's components by name.
  std::vector<std::string> SelectedNames() const;
  void SelectNames(const std::vector<std::string>& Names);
  // Puts the grab handles around the selected control again (after its bounds changed).
  void UpdateHandles();

  // Puts the grab handles around the selection again, keeping them out of the designed
  // controls' tab order, then tells the form's watchers.
  void Modified() override;
  bool IsDesignMsg(host::TControl* Control, host::TMessage& Message) override;
  void SetSelections(const host::TDesignerSelections& List) override;

 private:
  friend class TGrabHandle;
  enum class TDrag { None, Place, Move };
  // The component a press on Control selects: Control or the designed component that owns it.
  host::TComponent* DesignedOf(host::TControl* Control) const;
  // The control that takes a component placed at a press on Control.
  host::TWinControl* ContainerOf(host::TControl* Control) const;
  void BeginResize(int Edges, host::TPoint ScreenPoint);
  void DragTo(host::TPoint ScreenPoint);
  void EndDrag(host::TPoint ScreenPoint);

  const host::TClassInfo* FPlacing = nullptr;
  TDrag FDrag = TDrag::None;
  host::TWinControl* FDragParent = nullptr;
  host::TPoint FDragStart;  // screen point of the press
  host::TRect FDragBounds;  // the dragged control's bounds at the press
  int FResizeEdges = 0;     // the edges a grab handle moves (kLeft | kTop ...)
  bool FDragMoved = false;
  std::array<TGrabHandle*, 8> FHandles{};
  std::function<void(host::TMessage&)> FFormWindowProc;  // the form's own, restored at the end
  // The last press that selected, for telling a double click.
  host::TComponent* FLastPressed = nullptr;
  uint64_t FLastPressTime = 0;
  host::TPoint FLastPress;
};

}  // namespace designer
