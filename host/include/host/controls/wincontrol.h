// Windowed controls (TWinControl, TCustomControl) and controls painted by their parent
// (TGraphicControl).
#pragma once

#include <string>
#include <vector>

#include "host/controls/control.h"
#include "host/graphics/canvas.h"
#include "host/windows/messageviews.h"
#include "host/windows/paint.h"
#include "host/windows/window.h"

namespace host {

// What CreateParams fills in before a control's window is made.
struct TCreateParams {
  std::string Caption;
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  HWND WndParent = nullptr;
  uint32_t ClassStyle = 0;
  std::string WinClassName;
};

// A control with a window of its own: it holds child controls, aligns them, takes the keyboard
// focus and keys, and paints its graphic children after itself. The window is made when the
// handle is first needed (normally when the control is first shown inside a form).
class TWinControl : public TControl {
  HOST_CLASS(TWinControl, TControl)
 public:
  explicit TWinControl(TComponent* Owner);
  ~TWinControl() override;

  // The window, made on first use (with the parent's window first).
  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded() { Handle(); }

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  // Children in z-order, the bottom one first.
  TControl* Controls(int Index) const;
  void InsertControl(TControl* Control);
  void RemoveControl(TControl* Control);
  bool ContainsControl(const TControl* Control) const;
  // The child at P (client coordinates): the topmost visible one whose bounds hold P and which
  // answers CM_HITTEST; disabled ones only with AllowDisabled, windowed ones only with
  // AllowWinControls.
  TControl* ControlAtPos(TPoint P, bool AllowDisabled, bool AllowWinControls = false);

  // ---- focus and keys
  virtual bool CanFocus();
  bool Focused();
  virtual void SetFocus();
  // The place among the parent's windowed children when tabbing (-1 without a parent). Setting
  // it moves the control there (beyond the end: last); a negative value moves nothing. Orders
  // read from a form file are applied after loading, lowest first: each control takes the place
  // its order names or, when that is taken, the next free one; two equal orders keep the file's
  // order, and the controls without one fill the places left.
  int TabOrder() const;
  void SetTabOrder(int Value);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value) { FTabStop = Value; }
  // Appends the windowed descendants in tab order, each control before its own children.
  void GetTabOrderList(std::vector<TWinControl*>& List);
  // The descendant after (or before) Current in tab order that is showing and can take the
  // focus, wrapping around; with CheckTabStop only tab stops, with CheckParent only children.
  // nullptr when no control other than Current qualifies.
  TWinControl* FindNextControl(TWinControl* Current, bool GoForward, bool CheckTabStop,
                               bool CheckParent);

  // ---- alignment
  // Places the aligned children in the client area (less AdjustClientRect's insets): top and
  // bottom ones first, then left and right, then the client one in what remains.
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  // The part of the client area that aligned children share; the base gives the client rect.
  virtual void AdjustClientRect(TRect& Rect);
  void Realign();
  void DisableAlign() { ++FAlignLevel; }
  void EnableAlign();
  bool AlignDisabled() const { return FAlignLevel > 0; }

  // Paints the control and all its children into DC with the control's top-left corner at
  // (X, Y), as PaintTo of the class library does (for previews and drag images).
  void PaintTo(HDC DC, int X, int Y);

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  TRect GetClientRect() override;
  TPoint ClientOrigin() override;
  bool Showing() const override;
  void Invalidate() override;
  void Update() override;
  void Repaint() override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void Loaded() override;

  static void DeclareProperties(TPropertyDecl<TWinControl>& P);

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

 protected:
  // The child controls that Root owns, for the writer.
  void GetChildControls(const TGetChildProc& Proc, TComponent* Root);
  // The window's styles, class and caption; descendants add theirs after calling the base.
  virtual void CreateParams(TCreateParams& Params);
  // Makes the window (registering its class on first use) and realigns.
  virtual void CreateWnd();
  virtual void DestroyWnd();
  void DestroyHandle();
  // Makes the window anew (a style changed).
  void RecreateWnd();
  // Shows or hides the window after Showing changed.
  void UpdateShowing();
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  // Paints the window itself into DC (no children); TCustomControl paints through its canvas.
  virtual void PaintWindow(HDC DC);
  // Paints the graphic children into DC over the window, from First (nullptr: all) upwards.
  void PaintControls(HDC DC, TControl* First);
  void PaintHandler(TWMPaint& Message);
  // Whether the control's window stands on its own without a parent (forms).
  virtual bool IsTopLevel() const;
  void DefaultHandler(TMessage& Message) override;
  void WndProc(TMessage& Message) override;
  std::string GetTextBuf() override;
  void SetTextBuf(const std::string& Value) override;
  void SetZOrder(bool TopMost) override;

  HOST_MESSAGE(WM_PAINT, WMPaint, TWMPaint)
  HOST_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
  HOST_MESSAGE(WM_WINDOWPOSCHANGED, WMWindowPosChanged)
  HOST_MESSAGE(WM_SIZE, WMSize)
  HOST_MESSAGE(WM_SETFOCUS, WMSetFocus)
  HOST_MESSAGE(WM_KILLFOCUS, WMKillFocus)
  HOST_MESSAGE(WM_KEYDOWN, WMKeyDown, TWMKey)
  HOST_MESSAGE(WM_SYSKEYDOWN, WMSysKeyDown, TWMKey)
  HOST_MESSAGE(WM_KEYUP, WMKeyUp, TWMKey)
  HOST_MESSAGE(WM_CHAR, WMChar, TWMChar)
  HOST_MESSAGE(WM_SETCURSOR, WMSetCursor, TWMSetCursor)
  HOST_MESSAGE(WM_NCDESTROY, WMNCDestroy)
  // The system colours changed: CM_SYSCOLORCHANGE to this control and to its graphic children
  // (windowed children hear WM_SYSCOLORCHANGE themselves), for whatever holds a resolved colour.
  HOST_MESSAGE(WM_SYSCOLORCHANGE, WMSysColorChange)
  HOST_MESSAGE(CM_SHOWINGCHANGED, CMShowingChanged)
  HOST_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged)
  HOST_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
  HOST_MESSAGE(CM_FONTCHANGED, CMFontChanged)
  HOST_MESSAGE(CM_COLORCHANGED, CMColorChanged)
  HOST_MESSAGE(CM_CTL3DCHANGED, CMCtl3DChanged)
  HOST_MESSAGE(CM_SHOWHINTCHANGED, CMShowHintChanged)
  HOST_MESSAGE(CM_BIDIMODECHANGED, CMBiDiModeChanged)
  HOST_MESSAGE(CM_ENTER, CMEnter)
  HOST_MESSAGE(CM_EXIT, CMExit)
  // Reflects a child control's notification back to it as CN_NOTIFY.
  HOST_MESSAGE(WM_NOTIFY, WMNotify, TWMNotify)

 private:
  friend class TControl;
  friend class TCustomForm;
  // Realigns after Control changed its bounds, alignment or visibility.
  void AlignControl(TControl* Control);
  void InvalidateChildArea(const TRect& R, bool Erase);
  void MoveControlInZOrder(TControl* Control, bool TopMost);
  // Sends Msg to every child (the CM_PARENT* notifications).
  void NotifyControls(uint32_t Msg);
  // Mouse messages for a graphic child under the cursor (or holding the capture) go to it.
  bool RouteMouseToChild(TMessage& Message);
  void UpdateZOrder();
  // Puts this control at Value in its parent's tab list.
  void MoveInTabList(int Value);
  // This control stopped showing: a focus within it moves to the next control of the form that
  // shows (else to the form), which becomes the form's active control.
  void GiveUpFocus();
  // Gives the tab orders read from a form file to the children that have one.
  void ApplyPendingTabOrders();
  // Tells the children in FTabList[From, To) their places.
  void NumberTabList(size_t From, size_t To);
  // Where Control is in FControls (its size when absent), looking first next to where the last
  // search found one: siblings are mostly visited in order, from either end.
  size_t IndexOfControl(const TControl* Control) const;
  static intptr_t InitWndProc(HWND Window, uint32_t Msg, intptr_t WParam, intptr_t LParam);
  // The one path of the key-down and key-up messages through their hooks.
  void KeyMessage(TWMKey& Message, void (TWinControl::*Hook)(uint16_t&, TShiftState));

  HWND FHandle = nullptr;
  bool FShowing = false;
  std::vector<TControl*> FControls;    // z-order, bottom first; windowed and graphic ones
  std::vector<TWinControl*> FTabList;  // windowed children in tab order
  mutable size_t FControlHint = 0;     // where IndexOfControl found the last control
  int FTabIndex = -1;                  // our place in the parent's FTabList
  int FTabOrderPending = -1;           // a tab order set before the control had its place
  int FAlignLevel = 0;
  bool FTabStop = false;
};

// A windowed control that paints itself through a canvas.
class TCustomControl : public TWinControl {
  HOST_CLASS(TCustomControl, TWinControl)
 public:
  explicit TCustomControl(TComponent* Owner);
  ~TCustomControl() override;
  TCanvas* Canvas() const { return FCanvas; }

 protected:
  // Draws the control on Canvas; the base does nothing.
  virtual void Paint();
  void PaintWindow(HDC DC) override;

 private:
  TCanvas* FCanvas;
};

// A control without a window: its parent paints it (after itself, in z-order) through the
// control's canvas, and passes it the mouse messages over it.
class TGraphicControl : public TControl {
  HOST_CLASS(TGraphicControl, TControl)
 public:
  explicit TGraphicControl(TComponent* Owner);
  ~TGraphicControl() override;
  TCanvas* Canvas() const { return FCanvas; }

 protected:
  virtual void Paint();
  HOST_MESSAGE(WM_PAINT, WMPaint, TWMPaint)

 private:
  TCanvas* FCanvas;
};

// The windowed control under a screen point, or nullptr.
TWinControl* FindControl(HWND Window);
TWinControl* FindVCLWindow(TPoint ScreenPoint);
// The control that holds the mouse capture, or nullptr; a control without a window holds it
// through its parent's window, so GetCapture alone cannot tell it from its siblings.
TControl* GetCaptureControl();

}  // namespace host
