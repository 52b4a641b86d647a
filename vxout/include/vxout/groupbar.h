// The group bar: a stack of full-width group buttons with the active group's page between the
// upper stack (the active group and those before it) and the lower stack (the groups after it).
// TCustomVXGroupBar holds the behaviour; TVXGroupBar only publishes it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/controls/timer.h"
#include "host/controls/wincontrol.h"
#include "host/graphics/dc.h"
#include "vxout/outbargroup.h"
#include "vxout/outbargroupedit.h"
#include "vxout/vxoutconst.h"

namespace vx {

using TGroupChangingEvent =
    host::TEvent<void(host::TObject* Sender, TVXOutBarGroup* NewGroup, bool& AllowChange)>;
using TGroupCaptionChangeEvent = host::TEvent<void(host::TObject* Sender, TVXOutBarGroup* Group)>;
using TGroupCaptionChangingEvent =
    host::TEvent<void(host::TObject* Sender, TVXOutBarGroup* Group,
                      const std::string& NewGroupCaption, bool& CanChange)>;

class TCustomVXGroupBar : public host::TCustomControl {
  HOST_CLASS(TCustomVXGroupBar, host::TCustomControl)
 public:
  explicit TCustomVXGroupBar(host::TComponent* Owner);
  // Destroys the groups (after detaching them, so none removes itself from a dying bar).
  ~TCustomVXGroupBar() override;

  // ---- groups
  int GetGroupCount() const { return static_cast<int>(FGroups.size()); }
  // The group at Index; outside the list the list's index error.
  TVXOutBarGroup* GetGroup(int Index) const;
  // The first group whose caption equals Caption exactly, or nullptr.
  TVXOutBarGroup* GroupByName(const std::string& Caption) const;
  // Appends Group, makes the bar its parent; neither sizes nor activates it.
  void InsertGroup(TVXOutBarGroup* Group);
  // Creates a group owned by the bar's owner, appends it and activates it when none is active.
  virtual TVXOutBarGroup* NewGroup();
  // NewGroup, then opens the caption editor over the new button, so that a SetActiveGroupIndex
  // right after it only closes the editor.
  TVXOutBarGroup* AddNewGroup();
  // Destroys Group when it belongs to this bar.
  void RemoveGroup(TVXOutBarGroup* Group);
  // Takes Group out of the list and repairs the active index.
  void SafeRemoveGroup(TVXOutBarGroup* Group);
  void ExchangeGroup(int Index1, int Index2);

  // ---- caption editing
  // Opens the editor over group Index's button; while it is open, a second call only closes it.
  void EditGroupCaption(int Index);
  void EditActiveGroupCaption() { EditGroupCaption(FActiveGroupIndex); }
  // Closes the editor, which commits the text unless Enter or Escape finished the edit.
  void CancelEdit();
  TVXOutBarGroupEdit* GroupEdit() const { return FGroupEdit; }

  // ---- switching
  int ActiveGroupIndex() const { return FActiveGroupIndex; }
  // Opens the group at Value: checks, OnChanging, the slide, OnChange. While the caption editor
  // is open (as after AddNewGroup) it only closes the editor and opens nothing.
  void SetActiveGroupIndex(int Value);
  TVXOutBarGroup* GetActiveGroup() const;
  void SetActiveGroup(TVXOutBarGroup* Group);
  // Opens the next (Forward) or previous group, wrapping around.
  void SelectNextGroup(bool Forward);

  // ---- geometry (client coordinates)
  // Every value a form can store is accepted and computed without overflow: slots are summed
  // in 64 bits, a height beyond 32 bits is clamped to the 32-bit range, and a coordinate of a
  // rectangle to +-2^28 pixels (far beyond any screen, so no pixel the bar draws changes, and
  // far enough inside 32 bits that widths, heights and insets of these rectangles cannot
  // overflow). The open group's window is still held to the window manager's 32767 pixels.
  // Height of the slot of group Index (face plus spacing); -1 gives the font rule.
  int GetButtonHeight(int Index) const;
  // The face of group Index's button; outside the list the list's index error. O(n).
  host::TRect GetButtonRect(int Index);
  // Where the active group's window goes. O(n).
  host::TRect GetActiveGroupRect();
  // Places and shows the active group, and repaints.
  void InitGroupSize();
  // The group whose button is live at (X, Y), or -1. O(n).
  int GetNGroupFromXY(int X, int Y);
  // Whether group Index reacts: never -1; always while loading or designing.
  bool GroupEnabled(int Index) const;
  // Draws button Index completely (nothing for an index outside the list).
  void UpdateButton(int Index);
  // Re-evaluates the hot button at the cursor.
  void UpdateHotGroup();

  // ---- appearance
  host::TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(host::TBorderStyle Value);
  bool FlatGroups() const { return FFlatGroups; }
  void SetFlatGroups(bool Value);
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool Value);
  int ButtonSpace() const { return FButtonSpace; }
  // A negative value fails with the invalid-property-value error, the only value of the bar's
  // geometry that is refused; every other (a huge ButtonSpace, any group's CaptionHeight) is
  // taken and clamped where the geometry needs it (above).
  void SetButtonSpace(int Value);
  host::TColor HotColor() const { return FHotColor; }
  void SetHotColor(host::TColor Value);
  // Number of frames of the slide; negative values are ignored. Each frame stays on the screen
  // for one display refresh (ten frames: about a sixth of a second at 60 Hz). Below 2 there is no
  // slide, nor when the open group has no height (a bar shorter than its buttons).
  int Frequency() const { return FFrequency; }
  void SetFrequency(int Value);
  host::TColor ButtonSpaceColor() const { return FButtonSpaceColor; }
  void SetButtonSpaceColor(host::TColor Value);
  const TVXVersion& Version() const { return FVersion; }

  void GetChildren(const host::TGetChildProc& Proc, host::TComponent* Root) override;
  void Loaded() override;

  static void DeclareProperties(host::TPropertyDecl<TCustomVXGroupBar>& P);

  host::TNotifyEvent OnChange;
  TGroupChangingEvent OnChanging;
  TGroupCaptionChangeEvent OnGroupCaptionChanged;
  TGroupCaptionChangingEvent OnGroupCaptionChanging;

 protected:
  // Reports an accepted caption change of Group.
  virtual void DoGroupCaptionChanged(TVXOutBarGroup* Group);
  // Asks OnGroupCaptionChanging whether Group's caption may become NewCaption.
  virtual bool DoGroupCaptionChanging(TVXOutBarGroup* Group, const std::string& NewCaption);
  // Fires OnChange after the active group changed.
  virtual void DoChange();
  // Asks OnChanging whether NewGroup may open.
  virtual bool DoChanging(TVXOutBarGroup* NewGroup);
  // The frame and the buttons; the active group's window covers the rest. One pass over the
  // groups plus the buttons in the area being painted.
  void Paint() override;
  // The frame beside the area R, and the button-face fill of R when no group is active.
  void PaintBorder(const host::TRect& R);
  // Copies one block of a slide frame from the composed picture to the bar; every frame of the
  // slide goes through here.
  virtual void SlideBlock(host::HDC Bar, int X, int Y, int W, int H, host::HDC Picture, int SrcX,
                          int SrcY);
  void CreateParams(host::TCreateParams& Params) override;
  void MouseDown(host::TMouseButton Button, host::TShiftState Shift, int X, int Y) override;
  void MouseMove(host::TShiftState Shift, int X, int Y) override;
  void MouseUp(host::TMouseButton Button, host::TShiftState Shift, int X, int Y) override;
  // Opens a group after a drag rested 500 ms on its button; OnDragOver is not called.
  void DragOver(host::TObject* Source, int X, int Y, host::TDragState State, bool& Accept) override;

  HOST_MESSAGE(host::WM_SIZE, WMSize)
  HOST_MESSAGE(host::WM_ERASEBKGND, WMEraseBkgnd)
  HOST_MESSAGE(host::CM_FONTCHANGED, CMFontChanged)
  HOST_MESSAGE(host::CM_CTL3DCHANGED, CMCtl3DChanged)
  HOST_MESSAGE(host::WM_SETCURSOR, WMSetCursor)
  HOST_MESSAGE(host::WM_TIMER, WMTimer, host::TWMTimer)
  HOST_MESSAGE(host::WM_CANCELMODE, WMCancelMode)
  HOST_MESSAGE(host::WM_CAPTURECHANGED, WMCaptureChanged)
  HOST_MESSAGE(host::WM_RBUTTONDOWN, WMRButtonDown)
  HOST_MESSAGE(host::CM_DESIGNHITTEST, CMDesignHitTest, host::TWMMouse)

 private:
  friend class TVXOutBarGroup;

  bool Designing() const { return ComponentState().Contains(host::csDesigning); }
  bool Loading() const { return ComponentState().Contains(host::csLoading); }
  // The client rectangle less the frame.
  host::TRect InnerRect();
  // Moves the active group's window to the active rectangle with the given SWP_ flags.
  void PlaceActiveGroup(uint32_t Flags);
  // The slide of a switch from the area Old to the area New.
  void Slide(TVXOutBarGroup* NewGroup, const host::TRect& Old, const host::TRect& New, bool Down);
  // Rows of a button face or of the active area. Stored values near the 32-bit limits
  // (ButtonSpace, CaptionHeight) give slots whose sums overflow 32 bits, so rows are kept in 64
  // bits and clamped only where they leave the bar.
  struct TRows {
    int64_t Top = 0;
    int64_t Bottom = 0;
  };
  int64_t SlotHeight(int Index) const;
  // Visits every face in group order, Visit(Index, Rows) returning false to stop; one pass.
  template <class F>
  void VisitFaces(F Visit);
  TRows FaceRows(int Index);
  TRows ActiveRows();
  // Whether anything of the button with the face rows Face can fall into R.
  bool ButtonMeets(TRows Face, const host::TRect& R);
  // Draws on the bar's canvas, outside painting through a context of the bar's own.
  void DrawOnCanvas(const std::function<void()>& Draw);
  void DrawButton(int Index, TRows Face);
  void OnDragTimer(host::TObject* Sender);
  host::TPoint CursorPos();
  uintptr_t HotTimerId() const { return reinterpret_cast<uintptr_t>(this); }
  // Whether the editor is open over group Index's button.
  bool EditingGroup(int Index) const;

  host::TBorderStyle FBorderStyle = host::bsSingle;
  host::TTimer* FDragTimer = nullptr;
  int FDragGroupIndex = -1;
  std::vector<TVXOutBarGroup*> FGroups;
  bool FFlatGroups = true;
  bool FHotTrack = false;
  bool FApplyingLoadedIndex = false;
  int FActiveGroupIndex = -1;
  int FLoadedActiveGroupIndex = -1;
  int FButtonSpace = 1;
  host::TColor FButtonSpaceColor = host::clSilver;
  host::TColor FHotColor = host::clNavy;
  int FFrequency = 10;
  int FHotGroupIndex = -1;
  int FPressedGroupIndex = -1;
  bool FPressed = false;
  bool FHotTimerRunning = false;
  TVXOutBarGroupEdit* FGroupEdit = nullptr;
  TVXVersion FVersion;
};

// The published group bar.
class TVXGroupBar : public TCustomVXGroupBar {
  HOST_CLASS(TVXGroupBar, TCustomVXGroupBar)
 public:
  using TCustomVXGroupBar::TCustomVXGroupBar;
  static void DeclareProperties(host::TPropertyDecl<TVXGroupBar>& P);
};

}  // namespace vx
