// The state of the window manager, shared by the sources of the windows module. Nothing outside
// the module includes this header.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/core/typeinfo.h"
#include "host/graphics/theme.h"
#include "host/windows/windows.h"

namespace host {

struct TWindowClassEntry {
  WNDCLASS Class;
  std::shared_ptr<const TWndProc> Proc;
};

class TWindow {
 public:
  std::shared_ptr<const TWindowClassEntry> Class;
  std::shared_ptr<const TWndProc> Proc;
  TWindow* Parent = nullptr;
  std::vector<TWindow*> Children;  // z-order, top first
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  intptr_t Id = 0;
  intptr_t UserData = 0;
  TRect Rect;    // the window rectangle in the parent's client coordinates (screen: top-level)
  TRect Client;  // the client rectangle in window coordinates
  std::string Text;
  TRegion Update;  // client coordinates
  bool EraseNeeded = false;
  bool FrameNeeded = false;
  bool PaintQueued = false;   // counted in PaintPendingBelow of itself and its ancestors
  int PaintPendingBelow = 0;  // windows of this subtree, itself included, waiting for WM_PAINT
  bool NoRedraw = false;      // WM_SETREDRAW off
  bool Destroying = false;
  int BeginPaintCalls = 0;
  std::unique_ptr<TSurface> BackBuffer;  // top-level windows only
  TRegion Dirty;                         // top-level: back buffer pixels not yet presented

  bool IsTopLevel() const { return Parent == nullptr; }
  bool Visible() const { return (Style & WS_VISIBLE) != 0; }
  int32_t Width() const { return Rect.Width(); }
  int32_t Height() const { return Rect.Height(); }
};

inline TRect WindowSizeRect(const TWindow* W) {
  return {0, 0, W->Width(), W->Height()};
}
inline TRect ClientSizeRect(const TWindow* W) {
  return {0, 0, W->Client.Width(), W->Client.Height()};
}
// Windows lie within this distance of their parent's client origin (a window asked to go further
// stops there), so that no sum of positions and extents overflows whatever was asked for.
constexpr int32_t kMaxPosition = 1 << 28;

inline TPoint Add(TPoint A, TPoint B) {
  return {A.X + B.X, A.Y + B.Y};
}
inline TPoint Sub(TPoint A, TPoint B) {
  return {A.X - B.X, A.Y - B.Y};
}

struct THook {
  int Kind = 0;
  std::shared_ptr<const HOOKPROC> Proc;
  bool Removed = false;
};

// The keyboard and mouse hooks (hooks.cpp). Each run walks a snapshot of the chain taken when it
// starts, so that hooks removed or added inside a hook neither break the walk nor run in it.
class THookChain {
 public:
  HHOOK Add(int Kind, HOOKPROC Proc);
  void Remove(HHOOK Hook);
  // Runs the chain of Kind; true when a hook consumed the event.
  bool Run(int Kind, intptr_t WParam, intptr_t LParam);
  // The hooks after Hook: in the walk that reached it, else the live ones of its kind.
  intptr_t CallNext(HHOOK Hook, int Code, intptr_t WParam, intptr_t LParam);
  void Clear() { FHooks.clear(); }

 private:
  using TChain = std::vector<std::shared_ptr<THook>>;
  static intptr_t CallFirstLive(const TChain& Chain, size_t From, int Code, intptr_t WParam,
                                intptr_t LParam);
  TChain FHooks;               // newest first
  std::vector<TChain> FWalks;  // the snapshots of the runs in progress, innermost last
};

struct TTimerEntry {
  HWND Window = nullptr;
  uintptr_t Id = 0;
  uint32_t Elapse = 0;
  uint64_t Due = 0;
  uint64_t Order = 0;  // for timers due together: the order they were set
  std::shared_ptr<const TIMERPROC> Proc;
};

// The timers, by window and id, on the backend's clock (timers.cpp).
class TTimerTable {
 public:
  // Sets (or sets again) the timer of Window and Id, due Elapse ms after Now; a thread timer
  // (no window) gets an id of its own unless it names one it has. Returns the timer's id.
  uintptr_t Set(HWND Window, uintptr_t Id, uint32_t Elapse, TIMERPROC Proc, uint64_t Now);
  bool Kill(HWND Window, uintptr_t Id);
  void KillOf(const TWindow* W);
  // The timer due first at Now among Filter's windows (all when Filter is nullptr); when Remove,
  // it is moved on to its next period.
  std::optional<TTimerEntry> Due(HWND Filter, uint64_t Now, bool Remove);
  std::shared_ptr<const TIMERPROC> ProcOf(HWND Window, uintptr_t Id) const;
  std::optional<uint64_t> NextDue() const;
  void Clear();

 private:
  std::vector<TTimerEntry> FTimers;
  uint64_t FOrder = 0;
  uintptr_t FNextThreadId = 1;
};

struct TLiveDC {
  std::unique_ptr<TDeviceContext> DC;
  TRegion Visible;            // back buffer coordinates
  TWindow* Window = nullptr;  // nullptr once the window is gone (or for a measuring context)
};

// The cursor shown and the cursors made by CreateCursor (cursors.cpp).
class TCursorTable {
 public:
  HCURSOR Current() const { return FCurrent; }
  // Shows Cursor; returns the one shown before.
  HCURSOR SetCurrent(HCURSOR Cursor, TBackend* Backend);
  HCURSOR Add(std::unique_ptr<TCursorShape> Shape);
  // Destroys a cursor made by Add (showing none when it was shown); false for any other cursor.
  bool Destroy(HCURSOR Cursor, TBackend* Backend);
  void Clear();

 private:
  HCURSOR FCurrent = nullptr;
  std::vector<std::unique_ptr<TCursorShape>> FCreated;
};

// The device contexts given out and not yet released (paint.cpp).
class TDCTable {
 public:
  // Keeps DC, which draws on Window's top-level back buffer through Visible (back buffer
  // coordinates); Window is nullptr for a context that only measures.
  HDC Add(std::unique_ptr<TDeviceContext> DC, TRegion Visible, TWindow* Window);
  // Takes the context back; what it drew on (nullopt when it had no window) is for the caller to
  // mark. Fails for a context the table never gave out.
  std::optional<TLiveDC> Release(HDC DC);
  // The window is going: its contexts stay valid but draw nowhere.
  void ForgetWindow(const TWindow* W);
  // Calls Mark with each context still out that draws on a window, and its area.
  template <class F>
  void ForEachDrawing(F Mark) const {
    for (const TLiveDC& D : FDCs) {
      if (D.Window)
        Mark(D.Window, D.Visible);
    }
  }
  void Clear() { FDCs.clear(); }

 private:
  std::vector<TLiveDC> FDCs;
};

// What holds painting back (paint.cpp): the window whose drawing LockWindowUpdate stops, and the
// display refresh a present waits for after a GdiFlush, so that the last frame of an animation is
// seen before what follows it.
class TPaintGate {
 public:
  // Locks drawing in W and its descendants; false when another window holds the lock.
  bool Lock(TWindow* W);
  // Lifts the lock; the window that held it (nullptr when none), for the caller to repaint.
  TWindow* Unlock() { return std::exchange(FLocked, nullptr); }
  // W is going: a lock it holds goes with it.
  void ForgetWindow(const TWindow* W);
  // Whether drawing on W is held back by the lock.
  bool Locks(const TWindow* W) const;
  void Flushed() { FRefreshOwed = true; }
  // Whether the next present waits for a display refresh; Pending says whether it has anything
  // to present, and the wait is taken (owed no longer) only then.
  template <class F>
  bool TakeRefresh(F Pending) {
    if (!FRefreshOwed || !Pending())
      return false;
    FRefreshOwed = false;
    return true;
  }
  void Clear();

 private:
  TWindow* FLocked = nullptr;
  bool FRefreshOwed = false;
};

struct TRawInput {
  enum TKind { kMove, kButton, kWheel, kKey, kChar, kActivation } Kind = kMove;
  TPoint Point;
  TRawButton Button = TRawButton::Left;
  bool Down = false;
  int Value = 0;  // virtual key, wheel delta or character
  uint32_t Time = 0;
};

// The messages waiting: posted ones, the quit request, raw input not yet cooked and the one
// input message cooked but not yet taken (queue.cpp).
class TMessageQueue {
 public:
  void Post(const MSG& Msg) { FPosted.push_back(Msg); }
  void PostQuit(int ExitCode) { FQuitCode = ExitCode; }
  void AddRaw(const TRawInput& Raw) { FRawInput.push_back(Raw); }
  // The first posted message for Filter in the range, taken from the queue when Remove.
  bool TakePosted(MSG& Msg, HWND Filter, uint32_t MinMsg, uint32_t MaxMsg, bool Remove);
  // The quit request as WM_QUIT, forgotten when Remove.
  bool TakeQuit(MSG& Msg, TPoint Cursor, bool Remove);
  // Cooks raw input with Cook until a message comes of it or none is left.
  template <class F>
  void CookWith(F Cook) {
    while (!FCooked && !FRawInput.empty()) {
      TRawInput Raw = FRawInput.front();
      FRawInput.pop_front();
      FCooked = Cook(Raw);
    }
  }
  // The cooked input message, when it is for Filter and in the range; taken when Remove.
  bool TakeCooked(MSG& Msg, HWND Filter, uint32_t MinMsg, uint32_t MaxMsg, bool Remove);
  void PurgeMessagesOf(const TWindow* W);
  bool Pending() const;
  void Clear();

 private:
  std::deque<MSG> FPosted;
  std::optional<int> FQuitCode;
  std::deque<TRawInput> FRawInput;
  std::optional<MSG> FCooked;
};

// The windows alive and their z-order, the registered classes, and the windows destroyed while
// a procedure runs, kept allocated until the outermost call returns (tree.cpp).
class TWindowTree {
 public:
  // Controls left alive to the program's exit may still destroy their windows after the tree
  // is gone: forgetting the windows found last makes every handle read as dead then.
  ~TWindowTree() { FRecentLive[0] = FRecentLive[1] = nullptr; }

  // ---- Classes ----
  void AddClass(const WNDCLASS& Class);
  // The class named Name; nullptr when none is registered.
  std::shared_ptr<const TWindowClassEntry> FindClass(std::string_view Name) const;
  // Fails for a class that is not registered or still has windows.
  void RemoveClass(std::string_view Name);

  // ---- Windows ----
  // W comes alive, a top-level window until it is linked under a parent.
  TWindow* Adopt(std::unique_ptr<TWindow> W);
  // The windows found alive last are remembered, since messages mostly go to one or two windows
  // in a row; burying any window forgets them.
  bool IsLive(HWND W) const {
    if (W && (W == FRecentLive[0] || W == FRecentLive[1]))
      return true;
    if (!W || !FLive.contains(W))
      return false;
    FRecentLive[1] = FRecentLive[0];
    FRecentLive[0] = W;
    return true;
  }
  // W is not alive from now on; it is freed when no procedure runs.
  void Bury(TWindow* W);
  // Puts W at Index (0: the top) among the children of Parent, or among the top-level windows.
  void Link(TWindow* W, TWindow* Parent, size_t Index = 0);
  // Takes W out of its sibling list; its parent stays recorded until it is linked again.
  void Unlink(TWindow* W);
  const std::vector<TWindow*>& TopLevels() const { return FTopLevels; }  // z-order, top first
  const std::vector<TWindow*>& SiblingsOf(const TWindow* W) const {
    return W->Parent ? W->Parent->Children : FTopLevels;
  }

  // ---- Calls ----
  void EnterCall() { ++FCallDepth; }
  void LeaveCall() {
    if (--FCallDepth == 0 && (!FGraveyard.empty() || !FRetiredProcs.empty()))
      FreeDead();
  }
  // A procedure replaced on a window: kept until no procedure runs, since it may be running.
  void RetireProc(std::shared_ptr<const TWndProc> Proc);
  // Frees the buried windows and the retired procedures unless a procedure runs.
  void FreeDead();

 private:
  std::vector<TWindow*>& SiblingList(TWindow* W) {
    return W->Parent ? W->Parent->Children : FTopLevels;
  }
  std::map<std::string, std::shared_ptr<const TWindowClassEntry>, std::less<>> FClasses;
  std::unordered_map<TWindow*, std::unique_ptr<TWindow>> FLive;  // owns the windows alive
  mutable std::array<HWND, 2> FRecentLive{};                     // alive, most recent first
  std::vector<TWindow*> FTopLevels;
  std::vector<std::unique_ptr<TWindow>> FGraveyard;
  std::vector<std::shared_ptr<const TWndProc>> FRetiredProcs;
  int FCallDepth = 0;
};

// The up/down state of each virtual key and the toggle its presses flip.
class TKeyStates {
 public:
  void Set(int VirtualKey, bool Down);
  bool IsDown(int VirtualKey) const { return (Key(VirtualKey) & 0x80) != 0; }
  bool IsToggled(int VirtualKey) const { return (Key(VirtualKey) & 0x01) != 0; }
  void Clear() { FKeys.fill(0); }

 private:
  uint8_t Key(int VirtualKey) const { return FKeys[static_cast<size_t>(VirtualKey & 0xFF)]; }
  std::array<uint8_t, 256> FKeys{};
};

// Keyboard and mouse state (input.cpp): the windows that get input (capture, focus, the active
// window) and whether the application is active, the keys and cursor as the program sees them
// and as the devices report them, the last press for double clicks, and the mouse-leave request.
// Every window named here is alive: the setters refuse others, and ForgetSubtree forgets a
// subtree that goes.
class TInputState {
 public:
  explicit TInputState(const TWindowTree& Tree) : FTree(Tree) {}

  // ---- Who gets input ----
  // The setters take nullptr for none and return the window named before.
  HWND Capture() const { return FCapture; }
  HWND SetCapture(HWND W) { return std::exchange(FCapture, Alive(W)); }
  HWND Focus() const { return FFocus; }
  HWND SetFocus(HWND W) { return std::exchange(FFocus, Alive(W)); }
  HWND Active() const { return FActive; }
  HWND SetActive(HWND W) { return std::exchange(FActive, Alive(W)); }
  // The window that was active when the application was deactivated.
  HWND LastActive() const { return FLastActive; }
  void RememberActive() { FLastActive = FActive; }
  bool AppActive() const { return FAppActive; }
  void SetAppActive(bool Active) { FAppActive = Active; }
  // Forgets the windows of W's subtree, W included, that the setters above do not own: the last
  // active window, the last press and the leave request.
  void ForgetSubtree(const TWindow* W);

  // ---- Keys and cursor ----
  // As of the input message last cooked, which is what the program sees.
  TKeyStates& SyncKeys() { return FSyncKeys; }
  const TKeyStates& SyncKeys() const { return FSyncKeys; }
  TPoint SyncCursor() const { return FSyncCursor; }
  void SetSyncCursor(TPoint P) { FSyncCursor = P; }
  // As the devices report them now.
  TKeyStates& AsyncKeys() { return FAsyncKeys; }
  const TKeyStates& AsyncKeys() const { return FAsyncKeys; }
  TPoint AsyncCursor() const { return FAsyncCursor; }
  void SetAsyncCursor(TPoint P) { FAsyncCursor = P; }

  // ---- Double clicks ----
  uint32_t DoubleClickTime() const { return FDoubleClickTime; }
  // 0 restores the default.
  void SetDoubleClickTime(uint32_t Milliseconds);
  // Whether the press DownMsg on Target makes a double click with the press before it (one that
  // Wanted is false for does not); a press that does not becomes the one the next is matched with.
  bool TakeDoubleClick(uint32_t DownMsg, HWND Target, uint32_t Time, TPoint Point, bool Wanted);

  // ---- Mouse leave ----
  const TRACKMOUSEEVENT& LeaveRequest() const { return FLeave; }
  void RequestLeave(const TRACKMOUSEEVENT& Track);
  // Forgets the request when it tracks W.
  void CancelLeave(const TWindow* W);
  // When the mouse, now over Target at HitCode, has left the tracked area, the request ends and
  // its window is returned with the message it is to get.
  std::optional<std::pair<HWND, uint32_t>> TakeLeave(HWND Target, int HitCode);

  void Clear();

 private:
  static constexpr uint32_t kDefaultDoubleClickTime = 500;
  struct TPress {
    uint32_t DownMsg = 0;
    HWND Window = nullptr;
    uint32_t Time = 0;
    TPoint Point;
    bool Armed = false;
  };
  HWND Alive(HWND W) const;
  const TWindowTree& FTree;
  HWND FCapture = nullptr;
  HWND FFocus = nullptr;
  HWND FActive = nullptr;
  HWND FLastActive = nullptr;
  bool FAppActive = true;
  TKeyStates FSyncKeys;
  TKeyStates FAsyncKeys;
  TPoint FSyncCursor;
  TPoint FAsyncCursor;
  TPress FLastPress;
  uint32_t FDoubleClickTime = kDefaultDoubleClickTime;
  TRACKMOUSEEVENT FLeave{};
};

class TWindowManager {
 public:
  static TWindowManager& Get();
  // Installs the system colour change notice (syscolors.cpp) for as long as the manager lives.
  TWindowManager();
  ~TWindowManager();
  TWindowManager(const TWindowManager&) = delete;
  TWindowManager& operator=(const TWindowManager&) = delete;

  // ---- Backend and lifetime ----
  TBackend* Backend = nullptr;
  TBackend& RequireBackend();
  void Shutdown();

  // ---- Windows (tree.cpp, window.cpp) ----
  TWindowTree Tree;
  TWindow* Check(HWND Window) const;
  // Calls the window's procedure; the window stays allocated until the outermost call returns.
  intptr_t Call(TWindow* W, uint32_t Msg, intptr_t WParam, intptr_t LParam);
  void DestroyTree(TWindow* W);

  // ---- Geometry (window.cpp) ----
  static TWindow* TopOf(TWindow* W);
  static TPoint WindowOriginInTop(const TWindow* W);
  static TPoint ClientOriginInTop(const TWindow* W);
  static TPoint ClientOriginOnScreen(const TWindow* W);
  static bool ShownOnScreen(const TWindow* W);
  void ApplyClientRect(TWindow* W);  // WM_NCCALCSIZE
  TRect FrameInsets(const TWindow* W) const;
  bool HasCaptionFrame(const TWindow* W) const;
  void ResizeBackBuffer(TWindow* W);
  void NotifyTopLevel(TWindow* W, const TRect& OldScreenRect, bool Destroyed = false);
  TWindow* HitWindow(TPoint Screen, int& HitCode, bool SendHitTest);
  int DefaultHitTest(TWindow* W, TPoint Screen) const;

  // ---- Painting (paint.cpp) ----
  TPaintGate Gate;
  TDCTable DCs;
  // Which children an invalidation reaches: as the window's WS_CLIPCHILDREN says (children of a
  // window that does not clip them are drawn over by it, so they repaint too), all, or none.
  enum class TChildren { ByStyle, All, None };
  // What an invalidation asks for besides the client pixels: erasing the background first, and
  // repainting the frame.
  enum class TRepaint { Erase, Frame };
  using TRepaints = TSet<TRepaint>;
  void Invalidate(TWindow* W, const TRegion& ClientArea, TRepaints Repaint, TChildren Children);
  void Validate(TWindow* W, const TRegion* ClientArea, TChildren Children);
  static bool Paintable(const TWindow* W);
  static bool HasFrame(const TWindow* W) { return W->Client != WindowSizeRect(W); }
  void RefreshPaintState(TWindow* W);
  TWindow* FindWindowToPaint(HWND Filter) const;
  // The area a device context draws on: the whole window or its client area, less the visible
  // children and the siblings above it as asked, and nothing inside a locked window unless the
  // lock is ignored.
  enum class TDCArea { WholeWindow, ClipChildren, ClipSiblings, IgnoreLock };
  using TDCAreas = TSet<TDCArea>;
  // The clipping a window's own style asks for (WS_CLIPCHILDREN, WS_CLIPSIBLINGS).
  static TDCAreas StyleClipping(const TWindow* W);
  TRegion VisibleRegion(TWindow* W, TDCAreas Area) const;
  HDC MakeDC(TWindow* W, TDCAreas Area, TRegion Visible);
  void MarkDirty(TWindow* W, const TRegion& TopArea);
  // Hands the changed pixels of every top-level window to the backend: the areas of contexts
  // still out are marked first, then what is marked is presented (two steps, so that GdiFlush
  // can tell whether anything is pending before it waits for the display).
  void Present();
  void MarkOpenDCsDirty();
  bool PresentPending() const;
  void PresentDirty();
  void PaintNow(TWindow* W);

  // ---- Queue (queue.cpp) ----
  TMessageQueue Queue;
  bool Retrieve(MSG& Msg, HWND Filter, uint32_t MinMsg, uint32_t MaxMsg, bool Remove);
  void PurgeMessagesOf(TWindow* W);

  // ---- Input (input.cpp) ----
  TInputState Input{Tree};
  std::optional<MSG> Cook(const TRawInput& Raw);
  std::optional<MSG> CookMouse(const TRawInput& Raw);
  std::optional<MSG> CookKey(const TRawInput& Raw);
  std::optional<MSG> CookChar(const TRawInput& Raw);
  void CookActivation(bool Active);
  void TrackLeave(HWND Target, int HitCode);
  void ForgetInputOf(TWindow* W);
  void ChangeFocus(HWND NewFocus);
  // Makes Window (a top-level window or nullptr) the active one, the application active first.
  void Activate(HWND Window, int How);
  void BringToTop(TWindow* Top);
  uint32_t KeyFlags() const;

  // ---- Cursors ----
  TCursorTable Cursors;

  // ---- Hooks ----
  THookChain Hooks;

  // ---- Timers ----
  TTimerTable Timers;
  uint64_t Now() { return RequireBackend().Milliseconds(); }
  // The WM_TIMER of the timer due first (timers.cpp).
  std::optional<MSG> DueTimer(HWND Filter, bool Remove);
};

// Sends WM_SYSCOLORCHANGE to every window and repaints them all (syscolors.cpp).
void BroadcastSysColorChange();

// Called for nearly every message: the reference is taken once, so that each use is a load.
inline TWindowManager& WM() {
  static TWindowManager& Manager = TWindowManager::Get();
  return Manager;
}

// Keeps windows allocated while a procedure runs, and frees the dead ones afterwards.
class TCallScope {
 public:
  TCallScope() { WM().Tree.EnterCall(); }
  ~TCallScope() { WM().Tree.LeaveCall(); }
  TCallScope(const TCallScope&) = delete;
  TCallScope& operator=(const TCallScope&) = delete;
};

}  // namespace host
