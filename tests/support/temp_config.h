// A configuration file for a test or a benchmark: pelmorix.cfg in a fresh temporary directory,
// removed with the directory when the object goes.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test_support {

class TempConfig {
 public:
  // An empty directory; Write puts the file into it.
  TempConfig() {
    char pattern[] = "/tmp/pelmorix-test-XXXXXX";
    dir_ = mkdtemp(pattern);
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
  std::string dir_, path_;
};

}  // namespace test_support
