#include "show/spark_velocity.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "show/direction_table.h"

namespace show {

namespace {

// A binary64 number held as whole numbers: (-1)^negative * mantissa * 2^exponent. A normal one
// has a mantissa of 53 bits, 2^52 to 2^53 - 1.
struct Binary64 {
  bool negative = false;
  uint64_t mantissa = 0;
  int exponent = 0;
};

constexpr uint64_t kMantissaEnd = uint64_t{1} << 53;

// The parts of a double of the table, taken by the compiler: halving and doubling are exact for
// the table's values (none is subnormal), so the mantissa is the value's own 53 bits.
constexpr Binary64 Parts(double value) {
  Binary64 x{value < 0, 0, 0};
  if (value == 0) return x;
  if (x.negative) value = -value;
  for (; value >= 0x1p53; value /= 2)
    ++x.exponent;
  for (; value < 0x1p52; value *= 2)
    --x.exponent;
  x.mantissa = static_cast<uint64_t>(value);
  return x;
}

struct DirectionParts {
  Binary64 sine[360], cosine[360];
};

constexpr DirectionParts Directions() {
  DirectionParts parts;
  for (int theta = 0; theta < 360; ++theta) {
    parts.sine[theta] = Parts(kDirectionSine[theta]);
    parts.cosine[theta] = Parts(kDirectionCosine[theta]);
  }
  return parts;
}

// Taken apart once, by the compiler.
constexpr DirectionParts kDirections = Directions();

// A mantissa rounded up to 2^53 is 2^52 of the next exponent.
Binary64 Carried(Binary64 x) {
  if (x.mantissa == kMantissaEnd) {
    x.mantissa >>= 1;
    ++x.exponent;
  }
  return x;
}

// speed / 1000.0: the quotient rounded to 53 bits, ties to even.
Binary64 Thousandths(int32_t speed) {
  if (speed == 0) return {};
  const uint64_t magnitude = static_cast<uint64_t>(speed < 0 ? -int64_t{speed} : speed);
  // 1000 is 2^3 * 125. Shift the speed until its quotient by 125 has 53 bits, that is until it
  // lies in 125 * 2^52 .. 125 * 2^53 - 1 (both of 59 bits, so one shift more at most).
  constexpr uint64_t kLeast = uint64_t{125} << 52;
  int shift = 59 - std::bit_width(magnitude);
  if ((magnitude << shift) < kLeast) ++shift;
  const uint64_t scaled = magnitude << shift;
  Binary64 v{speed < 0, scaled / 125, -shift - 3};
  // 125 is odd, so no quotient lies halfway: round up when more than half of 125 is left over.
  if (scaled % 125 > 62) ++v.mantissa;
  return Carried(v);
}

// a * b rounded to 53 bits, ties to even.
Binary64 Product(Binary64 a, Binary64 b) {
  // The exact product of the mantissas, below 2^106, as high * 2^64 + low, from 32-bit halves.
  const uint64_t a0 = a.mantissa & 0xFFFFFFFF, a1 = a.mantissa >> 32;
  const uint64_t b0 = b.mantissa & 0xFFFFFFFF, b1 = b.mantissa >> 32;
  const uint64_t cross1 = a0 * b1, cross2 = a1 * b0, low0 = a0 * b0;
  const uint64_t middle = (low0 >> 32) + (cross1 & 0xFFFFFFFF) + (cross2 & 0xFFFFFFFF);
  const uint64_t high = a1 * b1 + (cross1 >> 32) + (cross2 >> 32) + (middle >> 32);
  const uint64_t low = (middle << 32) | (low0 & 0xFFFFFFFF);

  // Keep the top 53 bits; what lies below them (all in low) decides the rounding.
  const int width = high != 0 ? 64 + std::bit_width(high) : std::bit_width(low);
  const int drop = std::max(width - 53, 0);
  Binary64 p{a.negative != b.negative, low, a.exponent + b.exponent + drop};
  if (drop == 0) return p;
  p.mantissa = (high << (64 - drop)) | (low >> drop);
  const uint64_t rest = low & ((uint64_t{1} << drop) - 1);
  const uint64_t half = uint64_t{1} << (drop - 1);
  if (rest > half || (rest == half && (p.mantissa & 1) != 0)) ++p.mantissa;
  return Carried(p);
}

// x rounded to a whole number, halves away from zero. |x| stays below 2^22 here (a speed below
// 2^31 thousandths times a sine), so the result fits an int.
int RoundHalfAway(Binary64 x) {
  const int fraction = -x.exponent;  // the mantissa's bits below the point
  uint64_t magnitude = 0;
  if (x.mantissa == 0 || fraction > 53) {
    magnitude = 0;  // below one half: a mantissa has at most 53 bits
  } else if (fraction <= 0) {
    magnitude = x.mantissa << -fraction;
  } else {
    magnitude = (x.mantissa + (uint64_t{1} << (fraction - 1))) >> fraction;
  }
  const int whole = static_cast<int>(magnitude);
  return x.negative ? -whole : whole;
}

}  // namespace

Velocity SparkVelocity(int theta, int32_t speed) {
  const Binary64 v = Thousandths(speed);
  return {RoundHalfAway(Product(v, kDirections.sine[theta])),
          RoundHalfAway(Product(v, kDirections.cosine[theta]))};
}

}  // namespace show
