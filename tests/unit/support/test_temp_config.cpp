// The tests' temporary configuration files: in $TEST_TMPDIR, and a directory that cannot be made
// is an error, not a path made of nothing.
#include "support/temp_config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// setenv changes the whole process, so the fixture puts TEST_TMPDIR back after each test; later
// tests would otherwise inherit its value.
class TempConfigPlace : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* was = std::getenv("TEST_TMPDIR");
    // Copied at once, since a later setenv may invalidate getenv's pointer.
    if (was != nullptr) saved_ = was;
    hadOne_ = was != nullptr;
  }
  void TearDown() override {
    if (hadOne_)
      setenv("TEST_TMPDIR", saved_.c_str(), 1);
    else
      unsetenv("TEST_TMPDIR");
  }

 private:
  std::string saved_;
  // Tells an unset variable from one set to empty text; saved_ is empty for both.
  bool hadOne_ = false;
};

TEST_F(TempConfigPlace, MakesItsDirectoryInTestTmpdir) {
  const std::filesystem::path place = std::filesystem::temp_directory_path() / "pelmorix-place";
  std::filesystem::create_directory(place);
  setenv("TEST_TMPDIR", place.c_str(), 1);
  std::string dir;
  {
    // The inner block ends the config's life, so the check after it sees what its destructor left.
    test_support::TempConfig config({20});
    dir = config.dir();
    EXPECT_EQ(std::filesystem::path(dir).parent_path(), place);
    EXPECT_TRUE(std::filesystem::is_regular_file(config.path()));
  }
  EXPECT_FALSE(std::filesystem::exists(dir));
  // remove throws on a directory that is not empty, so nothing may be left inside.
  std::filesystem::remove(place);
}

TEST_F(TempConfigPlace, ADirectoryThatCannotBeMadeThrows) {
  setenv("TEST_TMPDIR", "/nonexistent-pelmorix-place", 1);
  EXPECT_THROW(test_support::TempConfig config, std::system_error);
}

}  // namespace
