// Division by a divisor that stays the same over many calls, by multiplication.
//
// The show divides every spark coordinate by sparkScale and takes every random draw modulo its
// bound; a hardware division costs tens of cycles, a multiplication by a precomputed inverse a
// few. The results are exact for every 32-bit dividend and divisor.
//
// Both take the high 64 bits of a 64 x 32-bit product. Where the compiler has a 128-bit integer
// (64-bit targets) that is one multiplication; elsewhere (32-bit targets) two, on the halves of
// the 64-bit factor, with exactly the same result. FastDivisor takes the first the target has;
// the tests run both ways on a machine that has both.
#pragma once

#include <cstdint>

namespace base {

enum class Multiply { kPortable, kWide };

#if defined(__SIZEOF_INT128__)
inline constexpr bool kHasWideMultiply = true;
#else
inline constexpr bool kHasWideMultiply = false;
#endif

// The high 64 bits of the 96-bit product a * b.
template <Multiply kWay>
constexpr uint64_t MultiplyHigh(uint64_t a, uint32_t b) {
  static_assert(kWay == Multiply::kPortable || kHasWideMultiply,
                "this compiler has no 128-bit integer");
#if defined(__SIZEOF_INT128__)
  if constexpr (kWay == Multiply::kWide) {
    __extension__ typedef unsigned __int128 Uint128;
    return static_cast<uint64_t>((static_cast<Uint128>(a) * b) >> 64);
  }
#endif
  // a * b = high * 2^32 + low; neither partial product nor their sum below overflows 64 bits.
  const uint64_t low = (a & 0xFFFFFFFFu) * b;
  const uint64_t high = (a >> 32) * b;
  return (high + (low >> 32)) >> 32;
}

template <Multiply kWay>
class BasicFastDivisor {
 public:
  BasicFastDivisor() = default;
  explicit BasicFastDivisor(uint32_t divisor)
      : divisor_(divisor), inverse_(UINT64_C(0xFFFFFFFFFFFFFFFF) / divisor + 1) {}

  uint32_t divisor() const { return divisor_; }

  uint32_t Quotient(uint32_t a) const {
    if (divisor_ == 1) return a;  // the inverse of 1 does not fit 64 bits
    return static_cast<uint32_t>(MultiplyHigh<kWay>(inverse_, a));
  }
  uint32_t Remainder(uint32_t a) const {
    const uint64_t low = inverse_ * a;
    return static_cast<uint32_t>(MultiplyHigh<kWay>(low, divisor_));
  }
  // a / divisor, rounded toward zero, as C++ divides.
  int32_t Truncating(int32_t a) const {
    const uint32_t magnitude = a < 0 ? 0u - static_cast<uint32_t>(a) : static_cast<uint32_t>(a);
    const uint32_t q = Quotient(magnitude);
    return static_cast<int32_t>(a < 0 ? 0u - q : q);
  }

 private:
  uint32_t divisor_ = 0;
  uint64_t inverse_ = 0;
};

using FastDivisor = BasicFastDivisor<kHasWideMultiply ? Multiply::kWide : Multiply::kPortable>;

}  // namespace base
