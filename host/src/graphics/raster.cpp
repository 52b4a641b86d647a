#include "raster.h"

#include <algorithm>
#include <cstring>

namespace host::raster {
namespace {

// Four pixels per vector (the SSE2 width every x86-64 has), two vectors per step; GCC and Clang
// turn the operators into SIMD instructions, so the loops do not depend on the auto-vectoriser.
using TVec = uint32_t __attribute__((vector_size(16)));
constexpr size_t kLanes = sizeof(TVec) / sizeof(TPixel);
constexpr uint32_t kColorBits = 0x00FFFFFFu;
constexpr uint32_t kAlphaBits = 0xFF000000u;

inline TVec Load(const TPixel* P) {
  TVec V;
  std::memcpy(&V, P, sizeof V);
  return V;
}
inline void Store(TPixel* P, TVec V) {
  std::memcpy(P, &V, sizeof V);
}

// F works on both a TVec and a single TPixel, so that the tail uses the same expression.
template <class F>
inline void TransformConst(TPixel* Dst, size_t Count, TPixel Value, F Op) {
  size_t I = 0;
  TVec S = Value - TVec{};
  for (; I + 2 * kLanes <= Count; I += 2 * kLanes) {
    Store(Dst + I, Op(Load(Dst + I), S));
    Store(Dst + I + kLanes, Op(Load(Dst + I + kLanes), S));
  }
  for (; I < Count; ++I)
    Dst[I] = Op(Dst[I], Value);
}

template <class F>
inline void TransformRow(TPixel* Dst, const TPixel* Src, size_t Count, F Op) {
  size_t I = 0;
  for (; I + 2 * kLanes <= Count; I += 2 * kLanes) {
    Store(Dst + I, Op(Load(Dst + I), Load(Src + I)));
    Store(Dst + I + kLanes, Op(Load(Dst + I + kLanes), Load(Src + I + kLanes)));
  }
  for (; I < Count; ++I)
    Dst[I] = Op(Dst[I], Src[I]);
}

// The colour operations leave the destination's alpha as it was.
template <class T>
inline T KeepAlpha(T D, T R) {
  return (R & kColorBits) | (D & kAlphaBits);
}

template <class Dispatch>
inline void WithOp(TPixelOp Op, Dispatch Run) {
  switch (Op) {
    case TPixelOp::Copy:
      Run([](auto, auto S) { return S; });
      break;
    case TPixelOp::Xor:
      Run([](auto D, auto S) { return KeepAlpha(D, D ^ S); });
      break;
    case TPixelOp::NotXor:
      Run([](auto D, auto S) { return KeepAlpha(D, ~(D ^ S)); });
      break;
    case TPixelOp::And:
      Run([](auto D, auto S) { return KeepAlpha(D, D & S); });
      break;
    case TPixelOp::Or:
      Run([](auto D, auto S) { return KeepAlpha(D, D | S); });
      break;
    case TPixelOp::NotCopy:
      Run([](auto D, auto S) { return KeepAlpha(D, ~S); });
      break;
    case TPixelOp::InvertDst:
      Run([](auto D, auto) { return KeepAlpha(D, ~D); });
      break;
    case TPixelOp::Nop:
      break;
    case TPixelOp::NotOr:
      Run([](auto D, auto S) { return KeepAlpha(D, ~(D | S)); });
      break;
    case TPixelOp::AndNot:
      Run([](auto D, auto S) { return KeepAlpha(D, D & ~S); });
      break;
    case TPixelOp::AndNotDst:
      Run([](auto D, auto S) { return KeepAlpha(D, ~D & S); });
      break;
    case TPixelOp::NotAnd:
      Run([](auto D, auto S) { return KeepAlpha(D, ~(D & S)); });
      break;
    case TPixelOp::OrNot:
      Run([](auto D, auto S) { return KeepAlpha(D, D | ~S); });
      break;
    case TPixelOp::OrNotDst:
      Run([](auto D, auto S) { return KeepAlpha(D, ~D | S); });
      break;
  }
}

inline uint32_t Mix(uint32_t D, uint32_t S, uint32_t A) {
  // (S * A + D * (255 - A)) / 255, rounded, for one channel.
  uint32_t T = S * A + D * (255 - A) + 128;
  return (T + (T >> 8)) >> 8;
}

inline TPixel BlendPixel(TPixel D, TPixel S, uint32_t A) {
  if (A == 0)
    return D;
  if (A == 255)
    return S | kAlphaBits;
  uint32_t R = Mix((D >> 16) & 0xFF, (S >> 16) & 0xFF, A);
  uint32_t G = Mix((D >> 8) & 0xFF, (S >> 8) & 0xFF, A);
  uint32_t B = Mix(D & 0xFF, S & 0xFF, A);
  uint32_t DA = D >> 24;
  uint32_t OutA = A + (DA * (255 - A) + 127) / 255;
  return (OutA << 24) | (R << 16) | (G << 8) | B;
}

}  // namespace

#if defined(__x86_64__)
// The same fill with 32-byte stores where the processor has them: store width is what limits a
// fill of a frame that sits in the cache.
__attribute__((target("avx2"))) void FillWide(TPixel* Dst, size_t Count, TPixel Value) {
  using TWide = uint32_t __attribute__((vector_size(32)));
  const TWide V = {Value, Value, Value, Value, Value, Value, Value, Value};
  size_t I = 0;
  for (; I + 32 <= Count; I += 32) {
    std::memcpy(Dst + I, &V, sizeof V);
    std::memcpy(Dst + I + 8, &V, sizeof V);
    std::memcpy(Dst + I + 16, &V, sizeof V);
    std::memcpy(Dst + I + 24, &V, sizeof V);
  }
  for (; I < Count; ++I)
    Dst[I] = Value;
}

bool HasWideStores() {
  static const bool Has = __builtin_cpu_supports("avx2");
  return Has;
}
#endif

void Fill(TPixel* Dst, size_t Count, TPixel Value) {
#if defined(__x86_64__)
  if (Count >= 64 && HasWideStores()) {
    FillWide(Dst, Count, Value);
    return;
  }
#endif
  TransformConst(Dst, Count, Value, [](auto, auto S) { return S; });
}

void ApplyConst(TPixel* Dst, size_t Count, TPixel Value, TPixelOp Op) {
  if (Op == TPixelOp::Copy) {
    Fill(Dst, Count, Value);
    return;
  }
  WithOp(Op, [&](auto F) { TransformConst(Dst, Count, Value, F); });
}

void ApplyRow(TPixel* Dst, const TPixel* Src, size_t Count, TPixelOp Op) {
  if (Op == TPixelOp::Copy) {
    std::memmove(Dst, Src, Count * sizeof(TPixel));
    return;
  }
  WithOp(Op, [&](auto F) { TransformRow(Dst, Src, Count, F); });
}

TPixel Apply(TPixel Dst, TPixel Src, TPixelOp Op) {
  TPixel Out = Dst;
  WithOp(Op, [&](auto F) { Out = F(Dst, Src); });
  return Out;
}

void BlendRow(TPixel* Dst, const TPixel* Src, size_t Count) {
  for (size_t I = 0; I < Count; ++I)
    Dst[I] = BlendPixel(Dst[I], Src[I], Src[I] >> 24);
}

void BlendCoverage(TPixel* Dst, const uint8_t* Coverage, size_t Count, TPixel Color) {
  for (size_t I = 0; I < Count; ++I)
    Dst[I] = BlendPixel(Dst[I], Color, Coverage[I]);
}

void CopyKeyed(TPixel* Dst, const TPixel* Src, size_t Count, TPixel Key) {
  for (size_t I = 0; I < Count; ++I) {
    if (((Src[I] ^ Key) & kColorBits) != 0)
      Dst[I] = Src[I];
  }
}

}  // namespace host::raster
