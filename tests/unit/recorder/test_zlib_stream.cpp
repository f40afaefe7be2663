// The picture's zlib stream against zlib itself: every input inflates back to its bytes, runs of
// every length and across the longest copy included, and the checksums are zlib's.
#include "recorder/zlib_stream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "recorder/png_picture.h"

namespace recorder {
namespace {

std::vector<uint8_t> Inflated(const std::vector<uint8_t>& stream, size_t size) {
  std::vector<uint8_t> out(size + 1);
  uLongf length = out.size();
  EXPECT_EQ(uncompress(out.data(), &length, stream.data(), stream.size()), Z_OK);
  out.resize(length);
  return out;
}

TEST(ZlibStream, InflatesBackToItsBytes) {
  std::mt19937 random(7);
  std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
      {"nothing", {}}, {"one byte", {0}}, {"every byte value", {}}, {"runs", {}}, {"noise", {}}};
  for (int v = 0; v < 256; ++v)
    cases[2].second.push_back(static_cast<uint8_t>(v));
  // Runs of every length from 1 to past two longest copies, each of another byte than the one
  // before: every length symbol and its extra bits, and a run split into copies.
  for (int length = 1; length <= 600; ++length)
    cases[3].second.insert(cases[3].second.end(), static_cast<size_t>(length),
                           static_cast<uint8_t>(length % 3 == 0 ? 0 : length));
  for (int i = 0; i < 100000; ++i)
    cases[4].second.push_back(static_cast<uint8_t>(random() % (i < 50000 ? 256 : 3)));
  for (const auto& [name, bytes] : cases) {
    const std::vector<uint8_t> stream = ZlibStream(bytes);
    EXPECT_EQ(Inflated(stream, bytes.size()), bytes) << name;
  }
  // A screen's rows are mostly runs: they take little room.
  EXPECT_LT(ZlibStream(std::vector<uint8_t>(153600)).size(), 1000u);
}

TEST(ZlibStream, ChecksumsAreZlibs) {
  std::mt19937 random(3);
  for (const size_t size : {0u, 1u, 5552u, 5553u, 100000u}) {
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes)
      b = static_cast<uint8_t>(random());
    const auto n = static_cast<uInt>(size);
    EXPECT_EQ(Adler32(bytes), adler32(adler32(0, nullptr, 0), bytes.data(), n)) << size;
    EXPECT_EQ(Crc32(bytes), crc32(crc32(0, nullptr, 0), bytes.data(), n)) << size;
  }
}

}  // namespace
}  // namespace recorder
