// TControl: the base of every visual component, with or without a window of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/controls/controlmessages.h"
#include "host/controls/controltypes.h"
#include "host/core/component.h"
#include "host/graphics/geometry.h"
#include "host/graphics/graphicsobjects.h"
#include "host/windows/messages.h"
#include "host/windows/messageviews.h"

namespace host {

class TWinControl;
class TDragObject;
class TCustomPopupMenu;

// The shift state of a mouse message's key flags (MK_SHIFT, MK_CONTROL and the buttons), with
// Alt from the keyboard.
TShiftState KeysToShiftState(intptr_t Keys);

// Lower and upper limits of a control's size; 0 means no limit.
class TSizeConstraints : public TPersistent {
  HOST_CLASS(TSizeConstraints, TPersistent)
 public:
  explicit TSizeConstraints(class TControl* Control) : FControl(Control) {}
  int MaxHeight() const { return FMaxHeight; }
  int MaxWidth() const { return FMaxWidth; }
  int MinHeight() const { return FMinHeight; }
  int MinWidth() const { return FMinWidth; }
  // Each setter keeps Min <= Max (raising the other limit when needed) and re-applies the limits.
  void SetMaxHeight(int Value);
  void SetMaxWidth(int Value);
  void SetMinHeight(int Value);
  void SetMinWidth(int Value);
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() override;
  static void DeclareProperties(TPropertyDecl<TSizeConstraints>& P);

  TNotifyEvent OnChange;

 private:
  void Changed();
  TControl* FControl;
  int FMaxHeight = 0;
  int FMaxWidth = 0;
  int FMinHeight = 0;
  int FMinWidth = 0;
};

// A control: bounds in its parent's client area, alignment, the shared appearance properties
// (colour, font, 3D look, hints, cursor) with their parent-following flags, visibility and
// enabling, the mouse hooks and drag and drop. A control without a window of its own is painted
// and fed with mouse input by its parent (TGraphicControl); windowed controls are TWinControl.
class TControl : public TComponent {
  HOST_CLASS(TControl, TComponent)
 public:
  explicit TControl(TComponent* Owner);
  ~TControl() override;

  // ---- bounds
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  // Moves and sizes the control within its parent's client area. The size passes CanResize and
  // the constraints first; a change realigns the parent and repaints.
  //
  // Every 32-bit value is taken, as a form file may hold it: none is refused. What is computed
  // from the bounds (the bounds rectangle, client and screen points, anchors, alignment) is
  // clamped to the 32-bit range, so a right edge beyond it lies at its end; a control without a
  // window has a client area of 0 to 2^28 pixels each way. A windowed control takes the place its
  // window gets, whose size is 0 to 32767 pixels and position within 2^28 pixels of the parent's
  // client origin (SetWindowPos).
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const;
  void SetBoundsRect(const TRect& R);
  // The client area in the control's own coordinates; windowed controls subtract their frame.
  virtual TRect GetClientRect();
  int ClientWidth() { return GetClientRect().Width(); }
  int ClientHeight() { return GetClientRect().Height(); }
  void SetClientWidth(int Value);
  void SetClientHeight(int Value);
  // The screen position of the client area's top-left corner.
  virtual TPoint ClientOrigin();
  TPoint ClientToScreen(TPoint P);
  TPoint ScreenToClient(TPoint P);

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value);
  TSizeConstraints* Constraints() const { return FConstraints; }
  void SetConstraints(TSizeConstraints* Value) { FConstraints->Assign(Value); }

  // ---- visibility, enabling, parent
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Whether the control is on screen: visible, with every parent up to a form showing. At design
  // time, controls marked csNoDesignVisible count as hidden until they are made visible.
  virtual bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* Value);

  // ---- appearance
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  TFont* Font() const { return FFont; }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value);
  bool ParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool Value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor Value) { FDragCursor = Value; }
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode Value) { FDragMode = Value; }
  TDragKind DragKind() const { return FDragKind; }
  void SetDragKind(TDragKind Value) { FDragKind = Value; }
  TCustomPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TCustomPopupMenu* Value);
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode Value);
  bool ParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool Value);
  // Whether the control mirrors its alignment (bdRightToLeft) and reads right to left (every
  // mode but bdLeftToRight).
  bool UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }
  bool UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }
  // DrawText flags adjusted to the reading mode: DT_LEFT and DT_RIGHT swap places under a
  // mirrored alignment (DT_CENTER stays), and right-to-left reading adds DT_RTLREADING.
  uint32_t DrawTextBiDiModeFlags(uint32_t Flags) const;
  int HelpContext() const { return FHelpContext; }
  void SetHelpContext(int Value) { FHelpContext = Value; }

  // The control's text: its caption for buttons and labels, its contents for edits.
  std::string GetText() { return GetTextBuf(); }
  void SetText(const std::string& Value);
  const std::string& Caption() { return FText; }
  void SetCaption(const std::string& Value) { SetText(Value); }

  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
  TControlState ControlState() const { return FControlState; }
  void SetControlState(TControlState Value) { FControlState = Value; }

  // ---- painting
  // Marks the control's area for repainting (the parent's area under it, for non-opaque
  // controls without a window).
  virtual void Invalidate();
  // Paints what is marked now.
  virtual void Update();
  virtual void Repaint();
  void Refresh() { Repaint(); }
  void BringToFront() { SetZOrder(true); }
  void SendToBack() { SetZOrder(false); }

  // ---- messages
  // The window procedure of the control: replaceable, it defaults to WndProc.
  std::function<void(TMessage&)> WindowProc;
  // Routes Message: mouse and key messages go to the designer first at design time, then
  // Dispatch runs the message tables.
  virtual void WndProc(TMessage& Message);

  // ---- mouse, clicks, popup
  virtual void Click();
  virtual void DblClick();
  // The popup menu the control shows for a right click; the base gives the PopupMenu property.
  // When the base answers none, the request goes on to the parent; an override that answers
  // none keeps it here (no menu at all for this click).
  virtual TCustomPopupMenu* GetPopupMenu();

  // ---- drag and drop
  // Starts dragging the control (at once, or after the mouse moved Threshold pixels).
  void BeginDrag(bool Immediate, int Threshold = -1);
  void EndDrag(bool Drop);
  bool Dragging() const;
  // As a target: whether Source may be dropped at (X, Y) in client coordinates.
  virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
  virtual void DragDrop(TObject* Source, int X, int Y);
  virtual void DoEndDrag(TObject* Target, int X, int Y);
  virtual void DoStartDrag(TDragObject*& DragObject);

  // ---- streaming
  void Loaded() override;
  TComponent* GetParentComponent() const override;
  bool HasParent() const override { return true; }
  // What a control owns besides child controls (its timers, its fonts) is its own making, never
  // part of a form file, even when the control is the root being written.
  void GetChildren(const TGetChildProc&, TComponent*) override {}
  void SetParentComponent(TComponent* Value) override;

  static void DeclareProperties(TPropertyDecl<TControl>& P);

  // ---- events
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnResize;
  TCanResizeEvent OnCanResize;
  TConstrainedResizeEvent OnConstrainedResize;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TEndDragEvent OnEndDrag;
  TStartDragEvent OnStartDrag;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TContextPopupEvent OnContextPopup;
  TDockOverEvent OnDockOver;
  TDockDropEvent OnDockDrop;
  TEndDragEvent OnEndDock;
  TStartDockEvent OnStartDock;
  TUnDockEvent OnUnDock;
  TGetSiteInfoEvent OnGetSiteInfo;

 protected:
  // Mouse hooks: the message handlers call them, they raise the events.
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  // Called just before the visibility changes (the value is still the old one).
  virtual void VisibleChanging();
  // Asks OnCanResize whether the control may take the new size.
  virtual bool CanResize(int& NewWidth, int& NewHeight);
  // Applies the constraints (after OnConstrainedResize may adjust them) to a new size.
  virtual void ConstrainedResize(int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight);
  void ApplyConstraints(int& NewWidth, int& NewHeight);
  // Fires OnResize after the size changed.
  virtual void Resize();
  // The parent realigns its children because of this one.
  virtual void RequestAlign();
  virtual void SetZOrder(bool TopMost);
  // Text storage; windowed controls keep their text in the window.
  virtual std::string GetTextBuf();
  virtual void SetTextBuf(const std::string& Value);
  // The control was notified that a component it refers to is being removed.
  void Notification(TComponent* Component, TOperation Operation) override;
  // The screen rectangle of the control, for invalidation by a parent.
  void InvalidateControl(bool IsVisible, bool IsOpaque);
  // Whether the form designer owns this control's mouse input right now.
  bool IsDesignMessage(TMessage& Message);

  void PerformMessage(TMessage& Message) override;

  HOST_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown, TWMMouse)
  HOST_MESSAGE(WM_RBUTTONDOWN, WMRButtonDown, TWMMouse)
  HOST_MESSAGE(WM_MBUTTONDOWN, WMMButtonDown, TWMMouse)
  HOST_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk, TWMMouse)
  HOST_MESSAGE(WM_RBUTTONDBLCLK, WMRButtonDblClk, TWMMouse)
  HOST_MESSAGE(WM_MBUTTONDBLCLK, WMMButtonDblClk, TWMMouse)
  HOST_MESSAGE(WM_LBUTTONUP, WMLButtonUp, TWMMouse)
  HOST_MESSAGE(WM_RBUTTONUP, WMRButtonUp, TWMMouse)
  HOST_MESSAGE(WM_MBUTTONUP, WMMButtonUp, TWMMouse)
  HOST_MESSAGE(WM_MOUSEMOVE, WMMouseMove, TWMMouse)
  HOST_MESSAGE(WM_CANCELMODE, WMCancelMode)
  // A right click asks for the context menu: OnContextPopup may handle it, else GetPopupMenu's
  // menu is shown at the point. A control that did neither, and whose GetPopupMenu left the
  // answer to the base, passes the request on to its parent.
  HOST_MESSAGE(WM_CONTEXTMENU, WMContextMenu, TWMContextMenu)
  HOST_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged)
  HOST_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
  HOST_MESSAGE(CM_FONTCHANGED, CMFontChanged)
  HOST_MESSAGE(CM_COLORCHANGED, CMColorChanged)
  HOST_MESSAGE(CM_PARENTFONTCHANGED, CMParentFontChanged)
  HOST_MESSAGE(CM_PARENTCOLORCHANGED, CMParentColorChanged)
  HOST_MESSAGE(CM_PARENTCTL3DCHANGED, CMParentCtl3DChanged)
  HOST_MESSAGE(CM_PARENTSHOWHINTCHANGED, CMParentShowHintChanged)
  HOST_MESSAGE(CM_PARENTBIDIMODECHANGED, CMParentBiDiModeChanged)
  HOST_MESSAGE(CM_HITTEST, CMHitTest)
  HOST_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
  HOST_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
  HOST_MESSAGE(CM_DRAG, CMDrag, TCMDrag)

 private:
  friend class TWinControl;
  // The one path of every button's down, double-click and up message.
  void MouseButtonMessage(TWMMouse& Message, TMouseButton Button, TMouseAction Action);
  void FontChanged(TObject* Sender);
  // Takes the bounds the window manager gave the control's window, without moving it again.
  void UpdateBoundsRect(const TRect& R);
  // The properties that can follow the parent's value; each is a row of the table in
  // control.cpp, which says how the value is taken over and which messages tell of changes.
  enum class TFollowed { Color, Font, Ctl3D, ShowHint, BiDiMode };
  struct TFollowing;
  static const TFollowing& Following(TFollowed Which);
  void SetFollowsParent(TFollowed Which, bool Value);
  // A value of the control's own was set: it stops following and tells of the change.
  void OwnValueChanged(TFollowed Which);
  // Takes the parent's value, when the property follows it, and tells of a change.
  void FollowParent(TFollowed Which);
  // Asks every property that follows the parent to take its value (a new parent, loading done).
  void FollowParentValues();
  // The parent-following properties are stored only when they do not follow the parent.
  bool IsColorStored() const;
  bool IsAnchorsStored() const;
  bool IsFontStored() const;
  bool IsCtl3DStored() const;
  bool IsShowHintStored() const;
  bool IsBiDiModeStored() const;

  TWinControl* FParent = nullptr;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  TAlign FAlign = alNone;
  TAnchors FAnchors{akLeft, akTop};
  TSizeConstraints* FConstraints;
  bool FVisible = true;
  bool FEnabled = true;
  TColor FColor = clWindow;
  bool FParentColor = true;
  TFont* FFont;
  bool FParentFont = true;
  bool FCtl3D = true;
  bool FParentCtl3D = true;
  std::string FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TCursor FCursor = crDefault;
  TCursor FDragCursor = crDrag;
  TDragMode FDragMode = dmManual;
  TDragKind FDragKind = dkDrag;
  TCustomPopupMenu* FPopupMenu = nullptr;
  bool FPopupLeftToBase = false;  // the last GetPopupMenu reached the base's answer
  TBiDiMode FBiDiMode = bdLeftToRight;
  bool FParentBiDiMode = true;
  int FHelpContext = 0;
  std::string FText;
  TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  TControlState FControlState;
  // The control's distances to its parent's right and bottom edges, kept for the anchors.
  friend struct TAnchorRules;
  int64_t FAnchorRight = 0;
  int64_t FAnchorBottom = 0;
};

}  // namespace host
