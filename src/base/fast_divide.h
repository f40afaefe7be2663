// Division by a divisor that stays the same over many calls, by multiplication.
//
// The show divides every spark coordinate by sparkScale and takes every random draw modulo its
// bound; a hardware division costs tens of cycles, a multiplication by a precomputed inverse a
// few. The results are exact for every 32-bit dividend.
#pragma once

#include <cstdint>

namespace base {

__extension__ typedef unsigned __int128 Uint128;

class FastDivisor {
 public:
  FastDivisor() = default;
  explicit FastDivisor(uint32_t divisor)
      : divisor_(divisor), inverse_(UINT64_C(0xFFFFFFFFFFFFFFFF) / divisor + 1) {}

  uint32_t divisor() const { return divisor_; }

  uint32_t Quotient(uint32_t a) const {
    if (divisor_ == 1) return a;  // the inverse of 1 does not fit 64 bits
    return static_cast<uint32_t>((static_cast<Uint128>(inverse_) * a) >> 64);
  }
  uint32_t Remainder(uint32_t a) const {
    const uint64_t low = inverse_ * a;
    return static_cast<uint32_t>((static_cast<Uint128>(low) * divisor_) >> 64);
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

}  // namespace base
