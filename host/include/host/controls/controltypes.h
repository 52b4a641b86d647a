// The enumerations, sets and event types that controls publish.
#pragma once

#include <cstdint>

#include "host/core/events.h"
#include "host/core/typeinfo.h"

namespace host {

// Gives controls a shared vocabulary: enumerations for single choices, TSet types for flags that
// combine, cursor numbers, and the signatures of the events that carry them. Values passed by
// value inform a handler, while reference parameters such as Key, Accept, Resize or CanDock let it
// answer. TDragObject is only declared, which suffices because TStartDragEvent takes a reference
// to a pointer and needs no member of the class.
class TDragObject;

// TAlign holds one choice at a time, whereas anchors combine, so akLeft and akRight can both be in
// one TAnchors.
HOST_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom)
HOST_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom)
using TAnchors = TSet<TAnchorKind>;

// Style and state flags share the cs prefix but are separate types, so a flag's prefix does not
// tell which set it belongs to.
HOST_ENUM(TControlStyleFlag, csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents,
          csFramed, csSetCaption, csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight,
          csNoDesignVisible, csReplicatable, csNoStdEvents, csDisplayDragImage, csReflector,
          csActionClient, csMenuEvents, csNeedsBorderPaint, csParentBackground)
using TControlStyle = TSet<TControlStyleFlag>;

HOST_ENUM(TControlStateFlag, csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded,
          csFocusing, csCreating, csPaintCopy, csCustomPaint, csDestroyingHandle, csDocking)
using TControlState = TSet<TControlStateFlag>;

// TMouseButton names the one button an event is about; TShiftState can hold keys and buttons
// together. TMouseMoveEvent has no Button parameter, so a move handler can learn of buttons only
// from Shift.
HOST_ENUM(TMouseButton, mbLeft, mbRight, mbMiddle)
HOST_ENUM(TShiftStateFlag, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
using TShiftState = TSet<TShiftStateFlag>;
enum class TMouseAction { Down, DoubleClick, Up };

HOST_ENUM(TDragMode, dmManual, dmAutomatic)
HOST_ENUM(TDragKind, dkDrag, dkDock)
HOST_ENUM(TDragState, dsDragEnter, dsDragLeave, dsDragMove)
HOST_ENUM(TBiDiMode, bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly)
HOST_ENUM(TBorderStyle, bsNone, bsSingle)
HOST_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)
HOST_ENUM(TScrollBarKind, sbHorizontal, sbVertical)

// Cursor numbers of the screen's cursor table; a library may add its own positive numbers.
using TCursor = int16_t;
// The fixed underlying type keeps each number within int16_t, -32768 to 32767, and the names
// convert to TCursor without a cast. Built-in numbers are zero or negative, which leaves the
// positive ones free.
enum : TCursor {
  // In TScreen's Cursor this value means that no override is in force, so the controls' own
  // cursors apply.
  crDefault = 0,
  crNone = -1,
  crArrow = -2,
  crCross = -3,
  crIBeam = -4,
  // The numbering skips -5. Every value is written out because an enumerator without one counts
  // upward: after crIBeam (-4) it would get -3, the number of crCross.
  crSizeNESW = -6,
  crSizeNS = -7,
  crSizeNWSE = -8,
  crSizeWE = -9,
  crUpArrow = -10,
  crHourGlass = -11,
  crDrag = -12,
  crNoDrop = -13,
  crHSplit = -14,
  crVSplit = -15,
  crMultiDrag = -16,
  crSQLWait = -17,
  crNo = -18,
  crAppStart = -19,
  crHelp = -20,
  crHandPoint = -21,
  crSizeAll = -22,
};
// The published type of cursor properties: numbers with the names above.
const TTypeInfo& CursorType();

using TMouseEvent =
    TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = TEvent<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, char& Key)>;
using TDragOverEvent =
    TEvent<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = TEvent<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = TEvent<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TStartDragEvent = TEvent<void(TObject* Sender, TDragObject*& DragObject)>;
using TCanResizeEvent = TEvent<void(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize)>;
using TConstrainedResizeEvent =
    TEvent<void(TObject* Sender, int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight)>;
using TContextPopupEvent = TEvent<void(TObject* Sender, int X, int Y, bool& Handled)>;
// Docking is not implemented; its events are stored and published for forms that bind them.
using TDockOverEvent =
    TEvent<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDockDropEvent = TEvent<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TStartDockEvent = TEvent<void(TObject* Sender, TObject*& DragObject)>;
using TUnDockEvent =
    TEvent<void(TObject* Sender, TObject* Client, TObject* NewTarget, bool& Allow)>;
using TGetSiteInfoEvent =
    TEvent<void(TObject* Sender, TObject* DockClient, int& InfluenceLeft, int& InfluenceTop,
                int& InfluenceRight, int& InfluenceBottom, int X, int Y, bool& CanDock)>;

}  // namespace host
