// Update regions, lazy WM_PAINT, visible regions and device contexts on the back buffers, and
// handing changed pixels to the backend.
#include <algorithm>

#include "manager.h"

namespace host {

namespace {

void UniteInto(TRegion& Target, const TRegion& Source) {
  for (const TRect& R : Source.Rects())
    Target.Unite(R);
}

// R is taken by value, so the caller's region keeps its own coordinates; BeginPaint and GetDCEx
// rely on that when they need a region in top-level coordinates.
TRegion Shifted(TRegion R, TPoint By) {
  R.Offset(By.X, By.Y);
  return R;
}

// The repaint of the platform's bool bErase parameters.
TWindowManager::TRepaints ErasingIf(bool Erase) {
  return Erase ? TWindowManager::TRepaints{TWindowManager::TRepaint::Erase}
               : TWindowManager::TRepaints{};
}

TRect WindowRectInTop(const TWindow* W) {
  TPoint O = TWindowManager::WindowOriginInTop(W);
  return Bounds(O.X, O.Y, W->Width(), W->Height());
}

// Searches W and everything under it for a window that waits for WM_PAINT. PaintPendingBelow also
// counts W itself, so zero rules out the whole branch without a walk. A hidden window, or one with
// NoRedraw, hides its branch too.
TWindow* FindIn(TWindow* W) {
  if (W->PaintPendingBelow == 0 || !W->Visible() || W->NoRedraw)
    return nullptr;
  // A parent comes before its children, so that what they paint ends up over its background.
  if (W->PaintQueued)
    return W;
  // Lower siblings first, so that upper ones paint over them.
  for (auto It = W->Children.rbegin(); It != W->Children.rend(); ++It) {
    if (TWindow* Found = FindIn(*It))
      return Found;
  }
  return nullptr;
}

}  // namespace

// ---- Update regions ----

bool TWindowManager::Paintable(const TWindow* W) {
  // One hidden or NoRedraw ancestor is enough to stop painting, so the whole chain up to the
  // top-level window is tested.
  for (; W; W = W->Parent) {
    if (!W->Visible() || W->NoRedraw)
      return false;
  }
  return true;
}

// Brings PaintQueued and the counters in line with Update and FrameNeeded. Call it after every
// change to either of them, or FindIn will miss the window or keep finding one with nothing to
// paint.
void TWindowManager::RefreshPaintState(TWindow* W) {
  const bool Needs = !W->Update.IsEmpty() || W->FrameNeeded;
  // The counters may move only when the state flips. Without this test a second Invalidate before
  // the paint would count W twice, and one paint could not bring the count back to zero.
  if (Needs == W->PaintQueued)
    return;
  W->PaintQueued = Needs;
  const int Delta = Needs ? 1 : -1;
  // The walk starts at W itself. For a button in a panel in a top-level window, queueing the
  // button adds 1 to the counters of all three.
  for (TWindow* A = W; A; A = A->Parent)
    A->PaintPendingBelow += Delta;
}

// Adds ClientArea, given in W's client coordinates, to what W has to repaint, then hands the
// overlapping parts down to the children. For a window that can't be painted now the request is
// dropped, not remembered; SetWindowPos invalidates the whole window when it is shown again.
void TWindowManager::Invalidate(TWindow* W, const TRegion& ClientArea, TRepaints Repaint,
                                TChildren Children) {
  if (!Paintable(W))
    return;
  TRegion Area = ClientArea;
  Area.Intersect(ClientSizeRect(W));
  if (!Area.IsEmpty()) {
    UniteInto(W->Update, Area);
    // The wish to erase sticks: a later call without Erase does not cancel an earlier one that is
    // still pending.
    W->EraseNeeded = W->EraseNeeded || Repaint.Contains(TRepaint::Erase);
  }
  // This does not depend on Area, which may be empty here: a child can be reached when just its
  // border was touched.
  if (Repaint.Contains(TRepaint::Frame) && HasFrame(W))
    W->FrameNeeded = true;
  RefreshPaintState(W);
  // With ByStyle, a window with WS_CLIPCHILDREN keeps its own painting off its children, so they
  // need no repaint. Without the style it paints across them and they must follow. The same mode
  // goes down the tree, where each window's own style decides again.
  if (Children == TChildren::None ||
      (Children == TChildren::ByStyle && (W->Style & WS_CLIPCHILDREN)))
    return;
  for (TWindow* C : W->Children) {
    TRegion Part = Area;
    // C->Rect is in W's client coordinates, as Area is, so the two can be intersected directly.
    Part.Intersect(C->Rect);
    if (Part.IsEmpty())
      continue;
    // If cutting Part to the child's client area loses pixels, Part reaches into the child's
    // frame. For a child at (10,10)-(110,60) with Client (1,1)-(99,49), the client area here is
    // (11,11)-(109,59); Part (10,10)-(20,20) shrinks to (11,11)-(20,20), so the frame is touched.
    const bool TouchesFrame = !Part.SamePixels([&] {
      TRegion Inner = Part;
      Inner.Intersect(OffsetRect(C->Client, C->Rect.Left, C->Rect.Top));
      return Inner;
    }());
    // Moves Part into the child's client coordinates. In the example above it becomes
    // (-1,-1)-(9,9), and the recursive call cuts it to (0,0)-(9,9).
    Part.Offset(-(C->Rect.Left + C->Client.Left), -(C->Rect.Top + C->Client.Top));
    // Just the Erase wish is inherited. Whether the frame needs painting is decided for each child
    // from the pixels touched.
    TRepaints ChildRepaint = Repaint * TRepaints{TRepaint::Erase};
    if (TouchesFrame)
      ChildRepaint << TRepaint::Frame;
    Invalidate(C, Part, ChildRepaint, Children);
  }
}

// Takes ClientArea out of what W has to repaint; null means the entire update region. FrameNeeded
// is left alone, so W can stay queued for its frame even when Update becomes empty.
void TWindowManager::Validate(TWindow* W, const TRegion* ClientArea, TChildren Children) {
  if (ClientArea) {
    for (const TRect& R : ClientArea->Rects())
      W->Update.Subtract(R);
  } else {
    W->Update = TRegion();
  }
  // While part of the update region remains, that part may still need its background, so the flag
  // goes only with the last pixel.
  if (W->Update.IsEmpty())
    W->EraseNeeded = false;
  RefreshPaintState(W);
  if (Children == TChildren::None ||
      (Children == TChildren::ByStyle && (W->Style & WS_CLIPCHILDREN)))
    return;
  for (TWindow* C : W->Children) {
    if (!ClientArea) {
      Validate(C, nullptr, Children);
      continue;
    }
    // The part is not cut to the child as in Invalidate, because subtracting pixels outside its
    // update region changes nothing.
    TRegion Part = *ClientArea;
    Part.Offset(-(C->Rect.Left + C->Client.Left), -(C->Rect.Top + C->Client.Top));
    Validate(C, &Part, Children);
  }
}

TWindow* TWindowManager::FindWindowToPaint(HWND Filter) const {
  // FindIn looks at Filter and downwards only, so the ancestors have to be tested here: a hidden
  // parent makes the whole branch unpaintable.
  if (Filter) {
    for (const TWindow* A = Filter; A; A = A->Parent) {
      if (!A->Visible() || A->NoRedraw)
        return nullptr;
    }
    return FindIn(Filter);
  }
  for (TWindow* T : Tree.TopLevels()) {
    if (TWindow* Found = FindIn(T))
      return Found;
  }
  return nullptr;
}

void InvalidateRect(HWND Window, const TRect* R, bool Erase) {
  TWindowManager& M = WM();
  if (!Window) {
    // Without a window every top-level window is repainted in full, with frames and all
    // descendants, and R is not used.
    for (TWindow* T : M.Tree.TopLevels())
      M.Invalidate(T, TRegion(ClientSizeRect(T)),
                   ErasingIf(Erase) << TWindowManager::TRepaint::Frame,
                   TWindowManager::TChildren::All);
    return;
  }
  TWindow* W = M.Check(Window);
  M.Invalidate(W, TRegion(R ? *R : ClientSizeRect(W)), ErasingIf(Erase),
               TWindowManager::TChildren::ByStyle);
}

void InvalidateRgn(HWND Window, const TRegion* Region, bool Erase) {
  TWindowManager& M = WM();
  TWindow* W = M.Check(Window);
  M.Invalidate(W, Region ? *Region : TRegion(ClientSizeRect(W)), ErasingIf(Erase),
               TWindowManager::TChildren::ByStyle);
}

// Children keep their update regions, whatever W's style, because the area is validated with
// TChildren::None.
void ValidateRect(HWND Window, const TRect* R) {
  TWindowManager& M = WM();
  TWindow* W = M.Check(Window);
  if (R) {
    TRegion Area(*R);
    M.Validate(W, &Area, TWindowManager::TChildren::None);
  } else {
    M.Validate(W, nullptr, TWindowManager::TChildren::None);
  }
}

// Reports the bounding rectangle in client coordinates and leaves the region pending; the result
// is false when there is nothing to paint.
bool GetUpdateRect(HWND Window, TRect* R, bool Erase) {
  (void)Erase;  // the background is erased by BeginPaint, which every painter calls
  TWindow* W = WM().Check(Window);
  if (R)
    *R = W->Update.Bounds();
  return !W->Update.IsEmpty();
}

TRegion GetUpdateRgn(HWND Window) {
  return WM().Check(Window)->Update;
}

void TWindowManager::PaintNow(TWindow* W) {
  TCallScope Scope;
  // The number of BeginPaint calls is compared rather than Update, since a handler that paints
  // properly may invalidate its window again and leave a new region that must survive.
  const int Before = W->BeginPaintCalls;
  Call(W, WM_PAINT, 0, 0);
  // A procedure that swallows WM_PAINT without painting would otherwise get it forever.
  if (Tree.IsLive(W) && W->BeginPaintCalls == Before) {
    // Frame and erase wishes go along with the region; any one left behind in Update or
    // FrameNeeded would keep W queued.
    W->Update = TRegion();
    W->EraseNeeded = false;
    W->FrameNeeded = false;
    RefreshPaintState(W);
  }
}

// Paints W alone and at once, if it has something pending; queued children wait for their own
// turn.
void UpdateWindow(HWND Window) {
  TWindowManager& M = WM();
  TWindow* W = M.Check(Window);
  if (W->PaintQueued && TWindowManager::Paintable(W))
    M.PaintNow(W);
}

namespace {
void PaintTreeNow(TWindow* W, bool AllChildren) {
  TWindowManager& M = WM();
  if (!M.Tree.IsLive(W) || !TWindowManager::Paintable(W))
    return;
  if (W->PaintQueued)
    M.PaintNow(W);
  // The paint handler may have destroyed W, so it is tested again before its style and children
  // are read.
  if (!M.Tree.IsLive(W) || (!AllChildren && (W->Style & WS_CLIPCHILDREN)))
    return;
  // Handlers may add, remove or reorder children, so the walk uses a copy, lowest sibling first as
  // in FindIn. A pointer in the copy may go stale; the IsLive test at the start of each call
  // catches that.
  std::vector<TWindow*> Children(W->Children.rbegin(), W->Children.rend());
  for (TWindow* C : Children)
    PaintTreeNow(C, AllChildren);
}
}  // namespace

void RedrawWindow(HWND Window, const TRect* R, const TRegion* Region, uint32_t Flags) {
  TWindowManager& M = WM();
  TWindow* W = M.Check(Window);
  TCallScope Scope;
  // A region takes precedence over a rectangle, and with neither the whole client area is meant.
  TRegion Area = Region ? *Region : TRegion(R ? *R : ClientSizeRect(W));
  auto Children = (Flags & RDW_ALLCHILDREN)  ? TWindowManager::TChildren::All
                  : (Flags & RDW_NOCHILDREN) ? TWindowManager::TChildren::None
                                             : TWindowManager::TChildren::ByStyle;
  if (Flags & RDW_INVALIDATE) {
    TWindowManager::TRepaints Repaint;
    if (Flags & RDW_ERASE)
      Repaint << TWindowManager::TRepaint::Erase;
    if (Flags & RDW_FRAME)
      Repaint << TWindowManager::TRepaint::Frame;
    M.Invalidate(W, Area, Repaint, Children);
  }
  // Runs after the invalidation, so with both flags given the area ends up validated.
  if (Flags & RDW_VALIDATE) {
    M.Validate(W, &Area, Children);
    if (Flags & RDW_NOFRAME) {
      W->FrameNeeded = false;
      M.RefreshPaintState(W);
    }
  }
  // Erasing is part of BeginPaint, so a request to erase now is met by a full paint of the pending
  // windows.
  if (Flags & (RDW_UPDATENOW | RDW_ERASENOW))
    PaintTreeNow(W, Children == TWindowManager::TChildren::All);
}

// ---- Visible regions and contexts ----

TWindowManager::TDCAreas TWindowManager::StyleClipping(const TWindow* W) {
  TDCAreas Area;
  if (W->Style & WS_CLIPCHILDREN)
    Area << TDCArea::ClipChildren;
  if (W->Style & WS_CLIPSIBLINGS)
    Area << TDCArea::ClipSiblings;
  return Area;
}

// Works out which pixels of the back buffer a context for W may touch, in coordinates of the
// top-level window. It starts from W's window or client rectangle, cuts it by each ancestor's
// client area, then takes out the siblings above and, if asked, the children. The result is empty
// for an unpaintable window or one under LockWindowUpdate.
TRegion TWindowManager::VisibleRegion(TWindow* W, TDCAreas Area) const {
  if (!Paintable(W))
    return TRegion();
  if (!Area.Contains(TDCArea::IgnoreLock) && Gate.Locks(W))
    return TRegion();
  TRect Start = Area.Contains(TDCArea::WholeWindow) ? WindowRectInTop(W) : [&] {
    TPoint O = ClientOriginInTop(W);
    return Bounds(O.X, O.Y, W->Client.Width(), W->Client.Height());
  }();
  TRegion Result(Start);
  // The loop ends at the top-level window. Other top-level windows take nothing away, as each one
  // has its own back buffer.
  for (TWindow* A = W; A->Parent; A = A->Parent) {
    TWindow* P = A->Parent;
    TPoint PO = ClientOriginInTop(P);
    Result.Intersect(Bounds(PO.X, PO.Y, P->Client.Width(), P->Client.Height()));
    // For W itself the caller's choice counts; for an ancestor its own style does, as the caller
    // knows nothing about it.
    const bool Siblings =
        A == W ? Area.Contains(TDCArea::ClipSiblings) : (A->Style & WS_CLIPSIBLINGS) != 0;
    if (Siblings) {
      // Taken once per level to skip siblings that lie elsewhere. It stays valid during the loop
      // because subtracting can only shrink Result.
      const TRect Reach = Result.Bounds();
      for (TWindow* S : P->Children) {
        if (S == A)
          break;  // the rest lie below A
        if (!S->Visible())
          continue;
        // Siblings share P's client origin, so their rectangles need no walk up the tree.
        TRect Covered = OffsetRect(S->Rect, PO.X, PO.Y);
        if (!IsRectEmpty(IntersectRect(Covered, Reach)))
          Result.Subtract(Covered);
      }
    }
  }
  if (W->IsTopLevel())
    Result.Intersect(WindowSizeRect(W));
  if (Area.Contains(TDCArea::ClipChildren)) {
    for (TWindow* C : W->Children) {
      if (C->Visible())
        Result.Subtract(WindowRectInTop(C));
    }
  }
  return Result;
}

// TopArea is in coordinates of the top-level window. With 10 rectangles already marked, 6 more
// still make 16 and are united exactly, while 7 more make 17 and collapse into one bounding
// rectangle.
void TWindowManager::MarkDirty(TWindow* Top, const TRegion& TopArea) {
  // Exact for a few areas; past that one bounding rectangle, so that marking stays cheap when
  // many windows paint (presenting a little more costs less than uniting rectangle lists).
  constexpr size_t kExactRects = 16;
  if (TopArea.IsEmpty())
    return;
  if (Top->Dirty.Rects().size() + TopArea.Rects().size() > kExactRects) {
    Top->Dirty = TRegion(UnionRect(Top->Dirty.Bounds(), TopArea.Bounds()));
    return;
  }
  UniteInto(Top->Dirty, TopArea);
}

HDC TWindowManager::MakeDC(TWindow* W, TDCAreas Area, TRegion Visible) {
  TWindow* Top = TopOf(W);
  auto DC = std::make_unique<TDeviceContext>(Top->BackBuffer.get());
  // Drawing goes straight into the top-level window's buffer, so the origin is what makes (0,0)
  // mean the corner of W or of its client area.
  DC->SetDeviceOrigin(Area.Contains(TDCArea::WholeWindow) ? WindowOriginInTop(W)
                                                          : ClientOriginInTop(W));
  DC->SetVisibleRegion(Visible);
  // Marked already when handed out; MarkOpenDCsDirty and ReleaseDC mark it again, because a
  // Present in between clears Dirty while drawing may go on.
  MarkDirty(Top, Visible);
  return DCs.Add(std::move(DC), std::move(Visible), W);
}

HDC TDCTable::Add(std::unique_ptr<TDeviceContext> DC, TRegion Visible, TWindow* Window) {
  // The handle is the address of the context itself. It is read before the move empties DC, and it
  // stays valid when the list grows, as only the owning pointer is moved.
  HDC Handle = DC.get();
  FDCs.push_back({std::move(DC), std::move(Visible), Window});
  return Handle;
}

// Takes the context out of the table and passes its ownership to the caller. The result is empty
// when no window belongs to it, so there is no area to mark. Releasing the same handle twice
// throws.
std::optional<TLiveDC> TDCTable::Release(HDC DC) {
  auto It =
      std::find_if(FDCs.begin(), FDCs.end(), [&](const TLiveDC& D) { return D.DC.get() == DC; });
  if (It == FDCs.end())
    throw EWindowError("ReleaseDC: the device context was not given out by the window manager");
  TLiveDC Released = std::move(*It);
  FDCs.erase(It);
  if (!Released.Window)
    return std::nullopt;
  return Released;
}

// The entry is kept without surface and window, so that a later ReleaseDC still finds the handle
// instead of throwing.
void TDCTable::ForgetWindow(const TWindow* W) {
  for (TLiveDC& D : FDCs) {
    if (D.Window == W) {
      D.DC->SelectSurface(nullptr);
      D.Window = nullptr;
    }
  }
}

void TWindowManager::MarkOpenDCsDirty() {
  // Contexts still out may have drawn since they were made.
  DCs.ForEachDrawing([this](TWindow* W, const TRegion& Visible) { MarkDirty(TopOf(W), Visible); });
}

bool TWindowManager::PresentPending() const {
  return std::any_of(Tree.TopLevels().begin(), Tree.TopLevels().end(),
                     [](const TWindow* T) { return T->Visible() && !T->Dirty.IsEmpty(); });
}

void TWindowManager::PresentDirty() {
  // A copy, tested with IsLive on each step, keeps the loop valid if presenting leads to changes
  // in the list of windows.
  std::vector<TWindow*> Tops = Tree.TopLevels();
  for (TWindow* T : Tops) {
    if (!Tree.IsLive(T) || T->Dirty.IsEmpty())
      continue;
    // Dirty is emptied before the backend is called, so that anything marked during Present is
    // kept for the next round.
    TRegion Area = std::move(T->Dirty);
    T->Dirty = TRegion();
    // The marks of a hidden window are simply dropped; showing it again repaints it completely.
    if (T->Visible())
      Backend->Present(T, Area);
  }
}

void TWindowManager::Present() {
  if (!Backend)
    return;
  // Comes first, because PresentPending would otherwise miss drawing done through contexts that
  // are still out.
  MarkOpenDCsDirty();
  if (Gate.TakeRefresh([this] { return PresentPending(); }))
    Backend->WaitForRefresh();
  PresentDirty();
}

// Unlike Present, which leaves it to the gate whether to wait, this waits for a refresh whenever
// something is pending.
void GdiFlush() {
  TWindowManager& M = WM();
  if (!M.Backend)
    return;
  M.MarkOpenDCsDirty();
  if (!M.PresentPending())
    return;
  M.Backend->WaitForRefresh();
  M.PresentDirty();
  M.Gate.Flushed();
}

HDC GetDCEx(HWND Window, const TRegion* Clip, uint32_t Flags) {
  TWindowManager& M = WM();
  if (!Window) {
    // A context without a window has no surface and an empty visible region; Clip and Flags are
    // not looked at.
    return M.DCs.Add(std::make_unique<TDeviceContext>(nullptr), TRegion(), nullptr);
  }
  TWindow* W = M.Check(Window);
  using TDCArea = TWindowManager::TDCArea;
  const bool Whole = (Flags & DCX_WINDOW) != 0;
  TWindowManager::TDCAreas Area;
  // With DCX_USESTYLE the window's style replaces the two clipping flags rather than adding to
  // them.
  if (Flags & DCX_USESTYLE) {
    Area = TWindowManager::StyleClipping(W);
  } else {
    if (Flags & DCX_CLIPCHILDREN)
      Area << TDCArea::ClipChildren;
    if (Flags & DCX_CLIPSIBLINGS)
      Area << TDCArea::ClipSiblings;
  }
  if (Whole)
    Area << TDCArea::WholeWindow;
  if (Flags & DCX_LOCKWINDOWUPDATE)
    Area << TDCArea::IgnoreLock;
  TRegion Visible = M.VisibleRegion(W, Area);
  if (Clip && (Flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
    // Clip is relative to the same corner as the context's origin, while Visible is in top-level
    // coordinates, so it has to be shifted first. If both region flags are given, intersecting
    // wins.
    TRegion Extra = Shifted(
        *Clip, Whole ? TWindowManager::WindowOriginInTop(W) : TWindowManager::ClientOriginInTop(W));
    if (Flags & DCX_INTERSECTRGN) {
      Visible.Intersect(Extra);
    } else {
      for (const TRect& R : Extra.Rects())
        Visible.Subtract(R);
    }
  }
  return M.MakeDC(W, Area, std::move(Visible));
}

HDC GetDC(HWND Window) {
  return GetDCEx(Window, nullptr, DCX_CACHE | DCX_USESTYLE);
}

HDC GetWindowDC(HWND Window) {
  return GetDCEx(Window, nullptr, DCX_WINDOW | DCX_CACHE | DCX_USESTYLE);
}

int ReleaseDC(HWND Window, HDC DC) {
  (void)Window;  // the context knows its window
  TWindowManager& M = WM();
  if (std::optional<TLiveDC> Released = M.DCs.Release(DC))
    M.MarkDirty(TWindowManager::TopOf(Released->Window), Released->Visible);
  return 1;
}

// Paints a pending frame, turns the update region into a clipped context, and has the background
// erased. The region is emptied before the caller draws, so invalidations made while painting
// queue a new paint.
HDC BeginPaint(HWND Window, PAINTSTRUCT& Paint) {
  TWindowManager& M = WM();
  TWindow* W = M.Check(Window);
  TCallScope Scope;
  // PaintNow reads this counter to learn whether the handler painted at all.
  ++W->BeginPaintCalls;
  if (W->FrameNeeded) {
    // Cleared before the message goes out, so that a frame request made by the handler is not
    // lost.
    W->FrameNeeded = false;
    M.RefreshPaintState(W);
    M.Call(W, WM_NCPAINT, 1, 0);
    // The frame handler may have destroyed the window, so the handle is checked again before W is
    // used.
    M.Check(Window);
  }
  const TWindowManager::TDCAreas Area = TWindowManager::StyleClipping(W);
  TRegion Visible = M.VisibleRegion(W, Area);
  Visible.Intersect(Shifted(W->Update, TWindowManager::ClientOriginInTop(W)));
  const bool Erase = W->EraseNeeded;
  // Bounds may cover more than the region itself: (0,0)-(10,10) and (50,50)-(60,60) give
  // (0,0)-(60,60). Drawing in between is still clipped away by the context.
  Paint.rcPaint = W->Update.Bounds();
  W->Update = TRegion();
  W->EraseNeeded = false;
  M.RefreshPaintState(W);
  Paint.hdc = M.MakeDC(W, Area, std::move(Visible));
  Paint.fErase = false;
  // A handler that answers 0 has not erased, and fErase then tells the caller to do it; any other
  // answer leaves fErase false.
  if (Erase)
    Paint.fErase = M.Call(W, WM_ERASEBKGND, reinterpret_cast<intptr_t>(Paint.hdc), 0) == 0;
  return Paint.hdc;
}

void EndPaint(HWND Window, const PAINTSTRUCT& Paint) {
  ReleaseDC(Window, Paint.hdc);
}

// One window at most can be locked. Locking the same one again succeeds, another one is refused
// until the first is unlocked.
bool TPaintGate::Lock(TWindow* W) {
  if (FLocked && FLocked != W)
    return false;
  FLocked = W;
  return true;
}

void TPaintGate::ForgetWindow(const TWindow* W) {
  if (FLocked == W)
    FLocked = nullptr;
}

// A lock covers the locked window and all its descendants, hence the walk up from W.
bool TPaintGate::Locks(const TWindow* W) const {
  for (const TWindow* A = W; FLocked && A; A = A->Parent) {
    if (A == FLocked)
      return true;
  }
  return false;
}

void TPaintGate::Clear() {
  FLocked = nullptr;
  FRefreshOwed = false;
}

bool LockWindowUpdate(HWND Window) {
  TWindowManager& M = WM();
  if (!Window) {
    if (TWindow* L = M.Gate.Unlock()) {
      // Contexts made during the lock had an empty visible region and their drawing was lost, so
      // the whole window is repainted with frames and children.
      M.Invalidate(L, TRegion(ClientSizeRect(L)),
                   {TWindowManager::TRepaint::Erase, TWindowManager::TRepaint::Frame},
                   TWindowManager::TChildren::All);
    }
    return true;
  }
  TWindow* W = M.Check(Window);
  return M.Gate.Lock(W);
}

}  // namespace host
