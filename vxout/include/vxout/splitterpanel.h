// The splitter panel: a leaf that lays its controls out like a bordered panel, or a split node
// whose two panes (splitter panels themselves) lie on either side of a splitter bar. One pane is
// aligned to a side of the node and keeps its size; the other fills the rest. Each panel stores
// two bytes ("Data": leaf, pane) in the form file; its panes are its child components there.
// TCustomVXSplitterPanel holds the behaviour; TVXSplitterPanel only publishes it.
#pragma once

#include <cstdint>

#include "host/core/filer.h"
#include "host/core/streams.h"
#include "host/windows/window.h"
#include "vxout/borderedpanel.h"
#include "vxout/vxoutconst.h"

namespace vx {

HOST_ENUM(TAlignmentType, atHorizontal, atVertical)
// 1 to 2147483647.
using TPositiveInteger = int;
using TSmoothVisibleEvent = host::TEvent<void(host::TObject* Sender, bool NewVisibleValue)>;

class TCustomVXSplitterPanel : public TVXCustomBorderedPanel {
  HOST_CLASS(TCustomVXSplitterPanel, TVXCustomBorderedPanel)
 public:
  // A leaf, MinSize 30, SplitterSize 3, without the set-caption style.
  explicit TCustomVXSplitterPanel(host::TComponent* Owner);
  // Gives a drag's borrowed window procedure, key handler and drawing surface back.
  ~TCustomVXSplitterPanel() override;

  // ---- the tree
  // The panes: the children that are splitter panels made by Split, in child order.
  TCustomVXSplitterPanel* GetAllPanel(int Index) const;
  int GetAllPanelCount() const;
  // The same among the visible panes (all of them while designing); none outside the list.
  TCustomVXSplitterPanel* GetPanel(int Index) const;
  int GetPanelCount() const;
  // First is pane 0 when it is side-aligned, else pane 1; Second the other. Panel has at least
  // two panes.
  static void GetControls(const TCustomVXSplitterPanel* Panel, TCustomVXSplitterPanel*& First,
                          TCustomVXSplitterPanel*& Second);
  bool Leaf() const { return FLeaf; }
  bool IsPane() const { return FIsPane; }
  // The side-aligned pane and the other one as the last layout found them.
  TCustomVXSplitterPanel* FirstPane() const { return FFirstPane; }
  TCustomVXSplitterPanel* SecondPane() const { return FSecondPane; }
  // Whether the last layout placed a side-aligned pane and a bar beside it.
  bool HasSplitter() const { return FHasSplitter; }

  // Splits the panel: the application's controls move into a first pane aligned to Align
  // (alTop or alLeft) and half the panel's extent, beside a new second pane filling the rest,
  // which is returned. The only pane of a splitter panel splits its parent instead.
  TCustomVXSplitterPanel* Split(host::TAlign Align);
  // Panes stacked (horizontal bar) or side by side (vertical bar).
  TCustomVXSplitterPanel* SplitHorz() { return Split(host::alTop); }
  TCustomVXSplitterPanel* SplitVert() { return Split(host::alLeft); }
  // Moves every child of Source but Dest into Dest, the last child first.
  static void MoveControls(host::TWinControl* Source, host::TWinControl* Dest);

  // ---- geometry (client coordinates)
  // Whether the first pane is aligned left or right, so that the bar is a vertical line.
  bool IsVerticalSplitter() const;
  // The bar beside the first pane.
  host::TRect GetSplitterRect() const;
  // The bar if its leading edge were at X (vertical bar) or Y (horizontal bar).
  host::TRect GetSplitterRectByXY(int X, int Y) const;

  // ---- dragging the bar
  // Whether the user is dragging the bar: only an exclusive-or line follows the mouse, and the
  // panes are resized once, when the left button is released.
  bool Sizing() const { return FSizing; }
  // Resizes the first pane so that the bar's leading edge lies at X (vertical bar) or Y
  // (horizontal bar), in the panel's client coordinates; at design time the form is marked
  // modified.
  void SetSplitterRectXY(int X, int Y);
  // Ends a drag without moving the bar: the line goes, the form's window procedure and the
  // focused control's key handler are given back, also when a handler on the way raises.
  void StopSizing();

  // ---- properties
  host::TAlign GetAlign() const { return Align(); }
  // A pane turning between a horizontal and a vertical side carries the proportions of its
  // parent's subtree over to the new arrangement instead of keeping its size.
  void SetAlign(host::TAlign Value);
  // How two panes without a side alignment share the node.
  TAlignmentType AlignmentType() const { return FAlignmentType; }
  void SetAlignmentType(TAlignmentType Value);
  // Least extent of a pane along the split direction, kept by the layout in nodes of at least
  // twice this extent. A new value is applied to the two visible panes at once.
  int MinSize() const { return FMinSize; }
  void SetMinSize(int Value);
  // Thickness of the bar; a change realigns.
  int SplitterSize() const { return FSplitterSize; }
  void SetSplitterSize(int Value);
  const TVXVersion& Version() const { return FVersion; }

  // ---- showing and hiding panes
  // When a pane of this node is shown or hidden, the other pane takes over or gives back its
  // area, and the earlier sizes come back on show. With SmoothVisible the first pane's extent
  // moves there in SmoothStepCount equal steps, each painted and seen on the screen and followed
  // by a pause of SmoothStepDelay milliseconds. At most MaxSmoothSteps steps are run (a larger
  // count divides the distance into that many) and the pauses together last at most
  // MaxSmoothPause milliseconds (longer ones are shortened evenly), so that stored values cannot
  // stall the program for hours.
  static constexpr int MaxSmoothSteps = 1000;
  static constexpr uint32_t MaxSmoothPause = 10000;
  bool SmoothVisible() const { return FSmoothVisible; }
  void SetSmoothVisible(bool Value) { FSmoothVisible = Value; }
  TPositiveInteger SmoothStepCount() const { return FSmoothStepCount; }
  void SetSmoothStepCount(TPositiveInteger Value) { FSmoothStepCount = Value; }
  uint32_t SmoothStepDelay() const { return FSmoothStepDelay; }
  void SetSmoothStepDelay(uint32_t Value) { FSmoothStepDelay = Value; }

  // ---- host hooks
  // The layout: a leaf aligns its children as a bordered panel does; a split node places its
  // first pane, the bar and the second pane in the inset client area (or, without a
  // side-aligned pane, shares it plainly). While loading it only notes that a layout is due.
  void AlignControls(host::TControl* AControl, host::TRect& Rect) override;
  // One layout after loading.
  void Loaded() override;
  void DefineProperties(host::TFiler& Filer) override;

  static void DeclareProperties(host::TPropertyDecl<TCustomVXSplitterPanel>& P);

  // Raised by the pane whose visibility changes: before a hide is animated and after a show
  // is; not while loading or designing.
  TSmoothVisibleEvent OnSmoothVisible;

 protected:
  // Raises OnSmoothVisible.
  virtual void DoSmoothVisible(bool Value);
  // A pane about to be hidden hands its area to the other pane.
  void VisibleChanging() override;
  // A pane just shown takes its area back; a pane just hidden gets its own size back.
  HOST_MESSAGE(host::CM_VISIBLECHANGED, CMVisibleChanged)
  // A removed pane makes the panel a leaf again when it was the last one.
  void Notification(host::TComponent* Component, host::TOperation Operation) override;
  // A left press on the bar starts a drag; a right press during one cancels it.
  void MouseDown(host::TMouseButton Button, host::TShiftState Shift, int X, int Y) override;
  // During a drag, moves the line with the mouse, the bar held MinSize (and the inset) away
  // from both edges of the panel.
  void MouseMove(host::TShiftState Shift, int X, int Y) override;
  // A left release ends the drag and moves the bar to the line.
  void MouseUp(host::TMouseButton Button, host::TShiftState Shift, int X, int Y) override;
  // The panel, then the bar at rest over it.
  void PaintWindow(host::HDC DC) override;
  // A repaint during a drag keeps the one moving line on the screen.
  HOST_MESSAGE(host::WM_PAINT, WMPaint, host::TWMPaint)
  // The split cursors over the bar (at design time only while Ctrl is down).
  HOST_MESSAGE(host::WM_SETCURSOR, WMSetCursor)
  HOST_MESSAGE(host::WM_CANCELMODE, WMCancelMode)
  // The designer passes Ctrl with the mouse to the panel; letting go of Ctrl ends a drag where
  // the line is.
  HOST_MESSAGE(host::CM_DESIGNHITTEST, CMDesignHitTest, host::TWMMouse)

 private:
  bool Loading() const { return ComponentState().Contains(host::csLoading); }
  bool Designing() const { return ComponentState().Contains(host::csDesigning); }
  // The parent as a splitter panel, or none.
  TCustomVXSplitterPanel* ParentSplitter() const;
  // The plain layout of panes without a side alignment in R.
  void PlainLayout(const host::TRect& R);
  // Places the first pane P in R and moves R's edge past the bar beside it.
  void PlaceFirstPane(TCustomVXSplitterPanel* P, host::TRect& R);
  // The proportions of Panel's subtree, with the bar thickness of the panel that asked.
  void SetNewKoef(TCustomVXSplitterPanel* Panel);
  static void SetNeedPropReAlignFalse(TCustomVXSplitterPanel* Panel);
  // The panel window's context for drawing Line, which it lends to FLineDC, and giving it back.
  void AllocateLineDC(const host::TRect& Line);
  void ReleaseLineDC();
  // Draws the line of the drag position (X, Y) in exclusive-or mode on FLineDC: drawing it
  // twice leaves no trace.
  void PaintMoveSplitter(int X, int Y);
  void PaintSplitter(int X, int Y);
  void InternalPaintSplitter(int X, int Y, bool Moving);
  // The focused control's key handler during a drag: Escape and Alt+Tab cancel it.
  void FocusKeyDown(host::TObject* Sender, uint16_t& Key, host::TShiftState Shift);
  // The form's window procedure during a drag: cancel mode and destruction end it.
  void MainWndProc(host::TMessage& Message);
  void UnhookForm();
  // The adjustment of the parent's panes when this pane is shown (Value) or hidden; while
  // loading it waits for Loaded.
  void VisibleChanged(bool Value);
  // Gives the pane recorded by the last hide its extent back.
  void RestoreHiddenSize();
  // Whether one of the two panes of the last layout is being shown or hidden.
  bool PaneInSmooth() const;
  void RestoreKeyDown();
  void ReadBinaryData(host::TStream& Stream);
  void WriteBinaryData(host::TStream& Stream);

  bool FLeaf = true;
  bool FIsPane = false;
  TAlignmentType FAlignmentType = atHorizontal;
  int FMinSize = 30;
  int FSplitterSize = 3;
  TCustomVXSplitterPanel* FFirstPane = nullptr;
  TCustomVXSplitterPanel* FSecondPane = nullptr;
  bool FHasSplitter = false;
  bool FNeedPropReAlign = false;
  double FKoef = 0;
  bool FRealignPending = false;
  bool FSizing = false;
  bool FStopping = false;
  int FDownOffset = 0;
  int FSizeX = 0;
  int FSizeY = 0;
  host::HDC FLineDC = nullptr;
  host::HWND FFormHandle = nullptr;
  host::TWndProc FOldWndProc;
  host::TWndProc FNewWndProc;
  host::TWinControl* FActiveControl = nullptr;
  host::TKeyEvent FOldKeyDown;
  bool FSmoothVisible = false;
  TPositiveInteger FSmoothStepCount = 10;
  uint32_t FSmoothStepDelay = 0;
  int FSavedSize = 0;
  bool FInSmooth = false;
  bool FVisiblePending = false;
  bool FPendingVisible = false;
  TCustomVXSplitterPanel* FRestorePane = nullptr;
  bool FRestoreWidth = false;
  int FRestoreSize = 0;
  TVXVersion FVersion;
};

class TVXSplitterPanel : public TCustomVXSplitterPanel {
  HOST_CLASS(TVXSplitterPanel, TCustomVXSplitterPanel)
 public:
  using TCustomVXSplitterPanel::TCustomVXSplitterPanel;
  static void DeclareProperties(host::TPropertyDecl<TVXSplitterPanel>& P);
};

}  // namespace vx
