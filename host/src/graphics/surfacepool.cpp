/*
 * Lends out surfaces and keeps returned ones for reuse, up to a limit of idle pixels. Lease picks
 * an idle surface of exactly the wanted size or makes a new one, and the lease gives it back
 * through Return and Take. FIdle runs from the oldest return to the newest.
 */
#include "host/graphics/surfacepool.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace host {
namespace {

int64_t PixelsOf(const TSurface& S) {
  return int64_t{S.Width()} * S.Height();
}

}  // namespace

TSurfaceLease::TSurfaceLease(TSurfacePool* Pool, std::unique_ptr<TSurface> Surface)
    : FPool(Pool), FSurface(std::move(Surface)) {}

// The emptied lease has no pool, so its destructor gives nothing back.
TSurfaceLease::TSurfaceLease(TSurfaceLease&& Other) noexcept
    : FPool(std::exchange(Other.FPool, nullptr)), FSurface(std::move(Other.FSurface)) {}

TSurfaceLease& TSurfaceLease::operator=(TSurfaceLease&& Other) noexcept {
  if (this != &Other) {
    // The surface held so far must go back before FPool and FSurface are overwritten.
    Return();
    FPool = std::exchange(Other.FPool, nullptr);
    FSurface = std::move(Other.FSurface);
  }
  return *this;
}

TSurfaceLease::~TSurfaceLease() {
  Return();
}

void TSurfaceLease::Return() noexcept {
  if (FPool && FSurface) {
    --FPool->FStats.Leased;
    FPool->Take(std::move(FSurface));
  }
  FPool = nullptr;
}

TSurfacePool::TSurfacePool(int64_t MaxIdlePixels) : FMaxIdlePixels(MaxIdlePixels) {}

TSurfacePool::~TSurfacePool() {
  // A lease that outlives its pool would give its surface back to freed memory.
  assert(FStats.Leased == 0);
}

TSurfaceLease TSurfacePool::Lease(int32_t Width, int32_t Height, TLeaseContents Contents) {
  // The most recently returned surface of the size is the likeliest to be in the caches.
  auto It = std::find_if(FIdle.rbegin(), FIdle.rend(), [&](const auto& S) {
    return S->Width() == Width && S->Height() == Height;
  });
  std::unique_ptr<TSurface> Surface;
  if (It != FIdle.rend()) {
    Surface = std::move(*It);
    // base() of a reverse iterator points one past its element, so the iterator is advanced first
    // to erase the element itself.
    FIdle.erase(std::next(It).base());
    FStats.Idle = FIdle.size();
    FStats.IdlePixels -= PixelsOf(*Surface);
    // Without this a reused surface still shows its last user's pixels; a new one starts black
    // either way.
    if (Contents == TLeaseContents::Black)
      std::fill_n(Surface->Data(), PixelsOf(*Surface), kOpaque);
    ++FStats.Reuses;
  } else {
    Surface = std::make_unique<TSurface>(Width, Height, kOpaque);
    ++FStats.Allocations;
  }
  ++FStats.Leased;
  return TSurfaceLease(this, std::move(Surface));
}

void TSurfacePool::Take(std::unique_ptr<TSurface> Surface) noexcept {
  int64_t Pixels = PixelsOf(*Surface);
  if (Pixels > FMaxIdlePixels)
    return;
  try {
    FIdle.push_back(std::move(Surface));
  } catch (...) {
    return;  // without room to keep it, the surface is simply freed
  }
  FStats.IdlePixels += Pixels;
  size_t Oldest = 0;
  // Drops the oldest until the rest fits: with a limit of 100, idle 60 and 30 and a return of 40,
  // the 60 goes and 70 remain. The newcomer fits by itself, so it is never dropped.
  while (FStats.IdlePixels > FMaxIdlePixels)
    FStats.IdlePixels -= PixelsOf(*FIdle[Oldest++]);
  FIdle.erase(FIdle.begin(), FIdle.begin() + static_cast<std::ptrdiff_t>(Oldest));
  FStats.Idle = FIdle.size();
}

TSurfacePool& SurfacePool() {
  static TSurfacePool Pool;
  return Pool;
}

}  // namespace host
