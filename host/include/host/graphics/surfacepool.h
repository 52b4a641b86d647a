// Off-screen surfaces on loan: double-buffered painting and animations lease a surface of the
// size they need and give it back when the lease ends, so that a repeated paint of the same
// size allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/graphics/surface.h"

namespace host {

class TSurfacePool;

// What a leased surface holds when the lease begins.
enum class TLeaseContents : uint8_t {
  Black,  // every pixel opaque black, as a compatible bitmap starts
  Any,    // whatever its last lessee drew (a new surface is black): for a lessee that draws
          // every pixel before it copies any, and need not pay for clearing them first
};

// One surface on loan; it goes back to its pool when the lease is destroyed (or moved onto).
// The pool must outlive its leases.
class TSurfaceLease {
 public:
  TSurfaceLease() = default;
  TSurfaceLease(TSurfaceLease&& Other) noexcept;
  TSurfaceLease& operator=(TSurfaceLease&& Other) noexcept;
  ~TSurfaceLease();

  // Null for an empty (default-constructed or moved-from) lease.
  TSurface* Get() const { return FSurface.get(); }
  TSurface& operator*() const { return *FSurface; }
  TSurface* operator->() const { return FSurface.get(); }

 private:
  friend class TSurfacePool;

  // What a leased surface holds when the lease begins.
  enum class TLeaseContents : uint8_t {
    Black,  // every pixel opaque black, as a compatible bitmap starts
    Any,    // whatever its last lessee drew (a new surface is black): for a lessee that draws
            // every pixel before it copies any, and need not pay for clearing them first
  };
  TSurfaceLease(TSurfacePool* Pool, std::unique_ptr<TSurface> Surface);
  void Return() noexcept;

  TSurfacePool* FPool = nullptr;
  std::unique_ptr<TSurface> FSurface;
};

class TSurfacePool {
 public:
  // What the pool has done, for tests and tuning.
  struct TStats {
    size_t Allocations = 0;  // surfaces created
    size_t Reuses = 0;       // leases served by a returned surface
    size_t Leased = 0;       // leases not yet returned
    size_t Idle = 0;         // returned surfaces kept for reuse
    int64_t IdlePixels = 0;  // their pixels together
  };

  // The pixels of the returned surfaces the pool keeps at most: enough for the back and front
  // pictures of a full-screen animation.
  static constexpr int64_t kDefaultIdlePixels = int64_t{4} * 1920 * 1080;

  explicit TSurfacePool(int64_t MaxIdlePixels = kDefaultIdlePixels);
  TSurfacePool(const TSurfacePool&) = delete;
  TSurfacePool& operator=(const TSurfacePool&) = delete;
  ~TSurfacePool();

  // A surface of Width x Height: a returned surface of that size if there is one, else a new one.
  // Leases held at the same time have distinct surfaces. An invalid size fails as creating a
  // surface does.
  TSurfaceLease Lease(int32_t Width, int32_t Height,
                      TLeaseContents Contents = TLeaseContents::Black);

  const TStats& Stats() const { return FStats; }

 private:
  friend class TSurfaceLease;
  // Keeps a returned surface for reuse; the oldest returned ones go to stay under the limit.
  void Take(std::unique_ptr<TSurface> Surface) noexcept;

  int64_t FMaxIdlePixels;
  std::vector<std::unique_ptr<TSurface>> FIdle;  // oldest returned first
  TStats FStats;
};

// The pool of the user interface's off-screen drawing; used from the thread that runs it.
TSurfacePool& SurfacePool();

}  // namespace host
