#include "raster.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <cpuid.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  // (S * A + D * (255 - A)) / 255, rounded, for one channel. T never exceeds 65153, so the same
  // steps work in 16-bit vector lanes.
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
// fill of a span that sits in the near caches.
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

// A string store. With fast string operations (ERMS) the processor writes whole cache lines
// without reading them first; vector stores read every line they miss, which makes them a third
// slower on a frame that does not fit in the core's own cache. The C library's memset uses the
// same instruction for large blocks. AddressSanitizer does not see these stores; the raster
// tests pin the extent of every fill instead.
void FillString(TPixel* Dst, size_t Count, TPixel Value) {
  asm volatile("rep stosl" : "+D"(Dst), "+c"(Count) : "a"(Value) : "memory");
}

bool HasFastStrings() {
  static const bool Has = [] {
    constexpr unsigned kErmsBit = 1u << 9;  // CPUID leaf 7, EBX
    unsigned A = 0, B = 0, C = 0, D = 0;
    return __get_cpuid_count(7, 0, &A, &B, &C, &D) && (B & kErmsBit) != 0;
  }();
  return Has;
}

// Below this many pixels the start-up of a string store costs more than it saves (measured:
// the two break even at about 4 KiB).
constexpr size_t kStringFillMin = 1024;
#endif

void Fill(TPixel* Dst, size_t Count, TPixel Value) {
#if defined(__x86_64__)
  if (Count >= kStringFillMin && HasFastStrings()) {
    FillString(Dst, Count, Value);
    return;
  }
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

#if defined(__SSE2__)
namespace {

// Coverage blending with SSE2: two pixels per register, one 16-bit lane per channel, so that
// the products of the formula fit their lanes.
class TCoverageBlender {
 public:
  explicit TCoverageBlender(TPixel Color)
      : FSrc(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(Color)), _mm_setzero_si128())) {}

  // Four pixels with the coverage bytes of C4 (the first pixel's in the low byte).
  __m128i Blend4(__m128i D, uint32_t C4) const {
    __m128i C = Spread(C4);
    const __m128i Zero = _mm_setzero_si128();
    __m128i Lo = Mix(_mm_unpacklo_epi8(D, Zero), _mm_unpacklo_epi8(C, Zero));
    __m128i Hi = Mix(_mm_unpackhi_epi8(D, Zero), _mm_unpackhi_epi8(C, Zero));
    return _mm_packus_epi16(Lo, Hi);
  }
  // Up to two pixels in the low half of D.
  __m128i Blend2(__m128i D, uint32_t C2) const {
    const __m128i Zero = _mm_setzero_si128();
    __m128i R = Mix(_mm_unpacklo_epi8(D, Zero), _mm_unpacklo_epi8(Spread(C2), Zero));
    return _mm_packus_epi16(R, R);
  }

 private:
  // Each pixel's coverage byte in its four channel bytes.
  static __m128i Spread(uint32_t C) {
    __m128i V = _mm_cvtsi32_si128(static_cast<int>(C));
    V = _mm_unpacklo_epi8(V, V);
    return _mm_unpacklo_epi16(V, V);
  }
  // Mix() on every lane.
  __m128i Mix(__m128i D, __m128i C) const {
    const __m128i Full = _mm_set1_epi16(255);
    __m128i T = _mm_add_epi16(_mm_mullo_epi16(FSrc, C), _mm_mullo_epi16(D, _mm_sub_epi16(Full, C)));
    T = _mm_add_epi16(T, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(T, _mm_srli_epi16(T, 8)), 8);
  }

  __m128i FSrc;
};

template <class T>
T LoadAs(const void* P) {
  T V;
  std::memcpy(&V, P, sizeof V);
  return V;
}

void BlendCoverageRow(TPixel* Dst, const uint8_t* Cov, size_t Count,
                      const TCoverageBlender& Blender) {
  size_t I = 0;
  for (; I + 4 <= Count; I += 4) {
    auto* P = reinterpret_cast<__m128i*>(Dst + I);
    _mm_storeu_si128(P, Blender.Blend4(_mm_loadu_si128(P), LoadAs<uint32_t>(Cov + I)));
  }
  // Every row of a block has the same width, so these branches are predicted.
  if (Count - I >= 2) {
    auto* P = reinterpret_cast<__m128i*>(Dst + I);
    _mm_storel_epi64(P, Blender.Blend2(_mm_loadl_epi64(P), LoadAs<uint16_t>(Cov + I)));
    I += 2;
  }
  if (I < Count) {
    __m128i D = _mm_cvtsi32_si128(static_cast<int>(Dst[I]));
    Dst[I] = static_cast<TPixel>(_mm_cvtsi128_si32(Blender.Blend2(D, Cov[I])));
  }
}

}  // namespace
#endif

void BlendCoverage(TPixel* Dst, size_t DstPitch, const uint8_t* Coverage, size_t CoveragePitch,
                   size_t Width, size_t Height, TPixel Color) {
  const TPixel S = Color | kAlphaBits;
#if defined(__SSE2__)
  const TCoverageBlender Blender(S);
  for (size_t Y = 0; Y < Height; ++Y)
    BlendCoverageRow(Dst + Y * DstPitch, Coverage + Y * CoveragePitch, Width, Blender);
#else
  for (size_t Y = 0; Y < Height; ++Y) {
    TPixel* Row = Dst + Y * DstPitch;
    const uint8_t* Cov = Coverage + Y * CoveragePitch;
    for (size_t X = 0; X < Width; ++X) {
      TPixel Out = 0;
      for (int Shift = 0; Shift < 32; Shift += 8)
        Out |= Mix((Row[X] >> Shift) & 0xFF, (S >> Shift) & 0xFF, Cov[X]) << Shift;
      Row[X] = Out;
    }
  }
#endif
}

void CopyKeyed(TPixel* Dst, const TPixel* Src, size_t Count, TPixel Key) {
  for (size_t I = 0; I < Count; ++I) {
    if (((Src[I] ^ Key) & kColorBits) != 0)
      Dst[I] = Src[I];
  }
}

}  // namespace host::raster
