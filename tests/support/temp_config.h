// A configuration file for a test or a benchmark: pelmorix.cfg in a fresh temporary directory,
// removed with the directory when the object goes.
//
// The directory is made in $TEST_TMPDIR, which ctest sets to a folder of the build tree (so that
// the tests of another checkout running at the same time cannot meet these files), else in
// $TMPDIR, else in /tmp.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace test_support {

class TempConfig {
 public:
  // An empty directory; Write puts the file into it.
  TempConfig() {
    std::string pattern = Place() + "pelmorix-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    dir_ = pattern;
    path_ = dir_ + "/pelmorix.cfg";
  }
  // One value a line, each line ended with CR LF as the reader takes them.
  explicit TempConfig(const std::vector<int>& values) : TempConfig() { Write(Lines(values)); }
  ~TempConfig() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TempConfig(const TempConfig&) = delete;
  TempConfig& operator=(const TempConfig&) = delete;

  // The file's bytes, exactly `text`; returns its path.
  const std::string& Write(const std::string& text) {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
    return path_;
  }
  static std::string Lines(const std::vector<int>& values) {
    std::string text;
    for (int v : values)
      text += std::to_string(v) + "\r\n";
    return text;
  }

  const std::string& path() const { return path_; }
  const std::string& dir() const { return dir_; }

 private:
  // Where the directory goes, with a '/' at its end.
  static std::string Place() {
    for (const char* name : {"TEST_TMPDIR", "TMPDIR"}) {
      const char* value = std::getenv(name);
      if (value != nullptr && *value != '\0') {
        std::string place = value;
        if (place.back() != '/') place += '/';
        return place;
      }
    }
    return "/tmp/";
  }

  std::string dir_, path_;
};

}  // namespace test_support
