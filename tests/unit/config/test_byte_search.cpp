// The configuration reader's searches: which bytes stop each one, and the SSE2 way, where this
// machine has it, finding exactly the byte that the byte-by-byte way finds.
#include "config/byte_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace config {
namespace {

using Finder = const char* (*)(const char*, const char*);

struct Search {
  const char* name;
  Finder bytes;
  Finder fastest;
  std::string stops;   // bytes that stop it, among those tried below
  std::string passes;  // bytes that do not
};

template <SearchStop kStop>
Search Make(const char* name, std::string stops, std::string passes) {
  return {name, FindFirst<kStop, SearchWay::kBytes>, FindFirst<kStop>, std::move(stops),
          std::move(passes)};
}

std::vector<Search> Searches() {
  using namespace std::string_literals;
  const std::string mark(1, static_cast<char>(kEndOfFileMark));
  return {
      Make<SearchStop::kNonBlankOrMark>("non-blank or mark", "!0a\x7F\x80\xFF"s + mark,
                                        " \t\r\n\0\x1F"s),
      Make<SearchStop::kBlank>("blank", " \t\r\n\0\x1F"s + mark, "!0a\x7F\x80\xFF"s),
      Make<SearchStop::kCarriageReturnOrMark>("carriage return or mark", "\r"s + mark,
                                              " \t\n\0!0a\x80\xFF"s),
      Make<SearchStop::kLineEndOrMark>("line end or mark", "\r\n"s + mark, " \t\0!0a\x80\xFF"s),
      Make<SearchStop::kCarriageReturnNonBlankOrMark>("carriage return, non-blank or mark",
                                                      "\r!0a\x80\xFF"s + mark, " \t\n\0\x1F"s),
  };
}

// Each byte stops a search or not, as the search's rule says, on both ways.
TEST(ByteSearch, WhichBytesStopEachSearch) {
  for (const Search& s : Searches()) {
    for (char c : s.stops) {
      const std::string text = std::string(40, s.passes[0]) + c + std::string(40, s.passes[0]);
      EXPECT_EQ(s.bytes(text.data(), text.data() + text.size()) - text.data(), 40)
          << s.name << ": byte " << int(static_cast<unsigned char>(c));
      EXPECT_EQ(s.fastest(text.data(), text.data() + text.size()) - text.data(), 40)
          << s.name << ": byte " << int(static_cast<unsigned char>(c));
    }
    std::string text;
    for (int i = 0; i < 200; ++i)
      text += s.passes[static_cast<size_t>(i) % s.passes.size()];
    EXPECT_EQ(s.bytes(text.data(), text.data() + text.size()), text.data() + text.size()) << s.name;
    EXPECT_EQ(s.fastest(text.data(), text.data() + text.size()), text.data() + text.size())
        << s.name;
  }
}

// On runs of passing bytes with a stop anywhere or nowhere, from every alignment and to every
// end, and on noise, the fastest way finds the byte the byte-by-byte way finds.
TEST(ByteSearch, FastestWayFindsWhatBytesFind) {
  if (!kHasSse2) GTEST_SKIP() << "only the byte-by-byte way on this target";
  std::mt19937 random(7);
  for (const Search& s : Searches()) {
    std::string buffer(300, '\0');
    auto compare = [&](size_t from, size_t to) {
      const char* first = buffer.data() + from;
      const char* last = buffer.data() + to;
      ASSERT_EQ(s.fastest(first, last), s.bytes(first, last))
          << s.name << ": bytes " << from << " to " << to;
    };
    for (size_t stopAt = 0; stopAt <= 140; ++stopAt) {
      for (char& c : buffer)
        c = s.passes[random() % s.passes.size()];
      if (stopAt < 140) buffer[stopAt] = s.stops[random() % s.stops.size()];
      for (size_t from = 0; from < 16; ++from) {
        for (size_t to = from; to <= 160; ++to)
          compare(from, to);
      }
    }
    for (int round = 0; round < 200; ++round) {
      const std::string all = s.stops + s.passes;
      for (char& c : buffer)
        c = random() % 8 == 0 ? all[random() % all.size()] : s.passes[random() % s.passes.size()];
      compare(random() % 32, 32 + random() % 268);
    }
  }
}

}  // namespace
}  // namespace config
