// The message queue: posted messages, input cooked on retrieval, lazy WM_PAINT and timers.
#include <algorithm>

#include "manager.h"

namespace host {

namespace {

bool InRange(uint32_t Message, uint32_t MinMsg, uint32_t MaxMsg) {
  return (MinMsg == 0 && MaxMsg == 0) || (Message >= MinMsg && Message <= MaxMsg);
}

bool ForFilter(HWND Window, HWND Filter) {
  return !Filter || Window == Filter || (Window && IsWindow(Window) && IsChild(Filter, Window));
}

// Whether a range admits any keyboard or mouse message, so that input may be cooked for it.
bool RangeTakesInput(uint32_t MinMsg, uint32_t MaxMsg) {
  return (MinMsg == 0 && MaxMsg == 0) || (MinMsg <= WM_MOUSELEAVE && MaxMsg >= WM_NCMOUSEMOVE);
}

}  // namespace

void PostMessage(HWND Window, uint32_t Msg, intptr_t WParam, intptr_t LParam) {
  TWindowManager& M = WM();
  if (Window)
    M.Check(Window);
  MSG Message{Window, Msg, WParam, LParam, 0, M.Input.SyncCursor()};
  if (M.Backend)
    Message.time = GetTickCount();
  M.Queue.Post(Message);
}

void PostQuitMessage(int ExitCode) {
  WM().Queue.PostQuit(ExitCode);
}

bool TMessageQueue::TakePosted(MSG& Msg, HWND Filter, uint32_t MinMsg, uint32_t MaxMsg,
                               bool Remove) {
  for (auto It = FPosted.begin(); It != FPosted.end(); ++It) {
    if (ForFilter(It->hwnd, Filter) && InRange(It->message, MinMsg, MaxMsg)) {
      Msg = *It;
      if (Remove)
        FPosted.erase(It);
      return true;
    }
  }
  return false;
}

bool TMessageQueue::TakeQuit(MSG& Msg, TPoint Cursor, bool Remove) {
  if (!FQuitCode)
    return false;
  Msg = MSG{nullptr, WM_QUIT, *FQuitCode, 0, GetTickCount(), Cursor};
  if (Remove)
    FQuitCode.reset();
  return true;
}

bool TMessageQueue::TakeCooked(MSG& Msg, HWND Filter, uint32_t MinMsg, uint32_t MaxMsg,
                               bool Remove) {
  if (!FCooked || !ForFilter(FCooked->hwnd, Filter) || !InRange(FCooked->message, MinMsg, MaxMsg))
    return false;
  Msg = *FCooked;
  if (Remove)
    FCooked.reset();
  return true;
}

void TMessageQueue::PurgeMessagesOf(const TWindow* W) {
  std::erase_if(FPosted, [W](const MSG& Msg) { return Msg.hwnd == W; });
  if (FCooked && FCooked->hwnd == W)
    FCooked.reset();
}

bool TMessageQueue::Pending() const {
  return !FPosted.empty() || FCooked || !FRawInput.empty() || FQuitCode;
}

void TMessageQueue::Clear() {
  FPosted.clear();
  FQuitCode.reset();
  FRawInput.clear();
  FCooked.reset();
}

bool TWindowManager::Retrieve(MSG& Msg, HWND Filter, uint32_t MinMsg, uint32_t MaxMsg,
                              bool Remove) {
  if (Queue.TakePosted(Msg, Filter, MinMsg, MaxMsg, Remove) ||
      Queue.TakeQuit(Msg, Input.SyncCursor(), Remove)) {
    return true;
  }
  if (RangeTakesInput(MinMsg, MaxMsg)) {
    TCallScope Scope;
    Queue.CookWith([this](const TRawInput& Raw) { return Cook(Raw); });
    // Cooking may have posted a WM_MOUSELEAVE, which belongs before the move that caused it.
    if (Queue.TakePosted(Msg, Filter, MinMsg, MaxMsg, Remove) ||
        Queue.TakeCooked(Msg, Filter, MinMsg, MaxMsg, Remove)) {
      return true;
    }
  }
  if (InRange(WM_PAINT, MinMsg, MaxMsg)) {
    if (TWindow* W = FindWindowToPaint(Filter)) {
      Msg = MSG{W, WM_PAINT, 0, 0, GetTickCount(), Input.SyncCursor()};
      return true;
    }
  }
  if (InRange(WM_TIMER, MinMsg, MaxMsg)) {
    if (auto Timer = DueTimer(Filter, Remove)) {
      Msg = *Timer;
      return true;
    }
  }
  return false;
}

void TWindowManager::PurgeMessagesOf(TWindow* W) {
  Queue.PurgeMessagesOf(W);
  Input.CancelLeave(W);
}

bool GetMessage(MSG& Msg, HWND Filter, uint32_t MinMsg, uint32_t MaxMsg) {
  TWindowManager& M = WM();
  TBackend& Backend = M.RequireBackend();
  if (Filter)
    M.Check(Filter);
  for (;;) {
    if (M.Retrieve(Msg, Filter, MinMsg, MaxMsg, true))
      return Msg.message != WM_QUIT;
    M.Present();
    Backend.Wait(NextTimerDue());
  }
}

bool PeekMessage(MSG& Msg, HWND Filter, uint32_t MinMsg, uint32_t MaxMsg, uint32_t RemoveFlags) {
  TWindowManager& M = WM();
  M.RequireBackend();
  if (Filter)
    M.Check(Filter);
  if (M.Retrieve(Msg, Filter, MinMsg, MaxMsg, (RemoveFlags & PM_REMOVE) != 0))
    return true;
  M.Present();
  return false;
}

void WaitMessage() {
  TWindowManager& M = WM();
  TBackend& Backend = M.RequireBackend();
  MSG Msg;
  if (M.Retrieve(Msg, nullptr, 0, 0, false))
    return;
  M.Present();
  // One wait only: what the backend gave may have been taken by a hook, or handled by a nested
  // loop within the wait, and the caller must look again at what it waits for (a menu that
  // closed, a modal result).
  Backend.Wait(NextTimerDue());
}

bool HasPendingMessages() {
  const TWindowManager& M = WM();
  return M.Queue.Pending();
}

intptr_t DispatchMessage(const MSG& Msg) {
  TWindowManager& M = WM();
  TCallScope Scope;
  if (Msg.message == WM_TIMER && Msg.lParam) {
    const auto Id = static_cast<uintptr_t>(Msg.wParam);
    if (std::shared_ptr<const TIMERPROC> Proc = M.Timers.ProcOf(Msg.hwnd, Id))
      (*Proc)(Msg.hwnd, WM_TIMER, Id, Msg.time);
    return 0;
  }
  // A message of the thread, or one whose window went away after it was taken.
  if (!Msg.hwnd || !IsWindow(Msg.hwnd))
    return 0;
  if (Msg.message == WM_PAINT) {
    M.PaintNow(Msg.hwnd);
    return 0;
  }
  return M.Call(Msg.hwnd, Msg.message, Msg.wParam, Msg.lParam);
}

bool TranslateMessage(const MSG& Msg) {
  if (Msg.message != WM_KEYDOWN && Msg.message != WM_SYSKEYDOWN)
    return false;
  switch (Msg.wParam) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
      PostMessage(Msg.hwnd, Msg.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, Msg.wParam,
                  Msg.lParam);
      return true;
    default:
      return false;
  }
}

}  // namespace host
