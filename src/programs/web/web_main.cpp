// The show in a web page: the entry points the page script calls (web/pelmorix-page.js).
//
// The page runs the show with pelmorix_run, which returns when the show has ended (its exit
// code: 0 after Q, Esc or the page's End control with the banner written, 1 or a run-time error's
// code when start-up failed, 255 after the break) or when the page stopped it (kStoppedByPage).
// Each run starts from scratch: the screen, the keys, the clock and the random source are set up
// anew, and the settings are read again from pelmorix.cfg in the current directory of the
// in-memory file system.
//
// The other entry points answer the page's questions in JSON (programs/web/page_script.h): the
// settings' table, its address, a settings list, a field of its form, the limits of what it hands
// over, the text screen's colours.
// Those that take settings write them as the configuration file that the next run reads. The
// script hands its text over with its length; an answer stays valid until the next call.
#include <emscripten.h>
#include <emscripten/console.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/program.h"
#include "app/run_setup.h"
#include "config/config_file.h"
#include "config/settings.h"
#include "platform/runtime.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_display.h"
#include "programs/web/page_address.h"
#include "programs/web/page_script.h"

namespace {

platform::WebDisplay page;
platform::WebClock pageClock;
// The set-up of the last run. It stays until the next run begins, so that a stopped show keeps
// its last frame on the canvas.
std::optional<app::RunSetup> lastRun;
// The notes beside the show's lines (what was looked for, why it failed). The page's text screen
// shows the show's own lines, as the screen did; the notes go to the browser's console.
std::string notes;
std::string answer;

// clang-format off
EM_JS(void, web_show_started, (const int16_t* settings, int count), {
  Module.page.showStarted(Array.from(HEAP16.subarray(settings >> 1, (settings >> 1) + count)));
});
// clang-format on

// Hands the page the settings as read and clamped, for its form.
void ReportSettings() {
  static int16_t values[config::kSettingCount];
  for (int n = 1; n <= config::kSettingCount; ++n)
    values[n - 1] = config::settings.Field(n);
  web_show_started(values, config::kSettingCount);
}

const char* Answer(std::string text) {
  answer = std::move(text);
  return answer.c_str();
}

// The configuration file that the next run reads, made anew. When it cannot be written it is
// removed, so that the show says it cannot read it rather than read an older one.
void WriteConfigFile(std::string_view bytes) {
  const std::string path = config::ConfigFilePath(platform::ProgramPath());
  FILE* file = std::fopen(path.c_str(), "wb");
  bool written =
      file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (file != nullptr && std::fclose(file) != 0) written = false;
  if (!written) std::remove(path.c_str());
}

}  // namespace

extern "C" {

// Runs the show seeded with seedHigh * 2^32 + seedLow; with frames > 0 it stops after that many.
EMSCRIPTEN_KEEPALIVE int pelmorix_run(uint32_t seedLow, uint32_t seedHigh, int frames) {
  // The page's program has no file name of its own to put in front of its notes.
  program_invocation_short_name = const_cast<char*>("pelmorix");
  lastRun.reset();
  page.StopAfterFrames(frames);
  page.onShowStarted = ReportSettings;
  // Console text goes to standard output, which the page shows as its text screen.
  lastRun.emplace(app::RunChoice{.display = &page, .clock = &pageClock, .notes = &notes});
  app::StartOptions options;
  options.seed = static_cast<uint64_t>(seedHigh) << 32 | seedLow;
  const int exitCode = app::RunProgram(options);
  if (!notes.empty()) emscripten_console_warn(notes.c_str());
  notes.clear();
  return exitCode;
}

EMSCRIPTEN_KEEPALIVE const char* pelmorix_settings_table() {
  return Answer(programs::SettingsTableJson());
}

// The address's query; when it holds settings, they become the configuration file.
EMSCRIPTEN_KEEPALIVE const char* pelmorix_read_address(const char* query, int length) {
  const programs::PageAddress address =
      programs::ReadPageAddress({query, static_cast<size_t>(length)});
  if (address.settings) WriteConfigFile(address.settings->file);
  return Answer(programs::PageAddressJson(address));
}

// A list of settings (the form's, or those kept in the browser) becomes the configuration file;
// `source` names it in the note.
EMSCRIPTEN_KEEPALIVE const char* pelmorix_use_settings(const char* list, int length,
                                                       const char* source) {
  const programs::SettingsList settings =
      programs::ReadSettingsList({list, static_cast<size_t>(length)});
  WriteConfigFile(settings.file);
  return Answer(programs::SettingsListJson(settings, source));
}

// The file of a list, for the page to offer as a download; the page checks its fields first.
EMSCRIPTEN_KEEPALIVE const char* pelmorix_settings_file(const char* list, int length) {
  return Answer(programs::ReadSettingsList({list, static_cast<size_t>(length)}).file);
}

// How much of a settings list and of a field's text the page hands over.
EMSCRIPTEN_KEEPALIVE const char* pelmorix_page_limits() {
  return Answer(programs::PageLimitsJson());
}

// The text screen's colours, for the console's escape sequences.
EMSCRIPTEN_KEEPALIVE const char* pelmorix_text_colors() {
  return Answer(programs::TextColorsJson());
}

// Field n's text judged by the file's rules.
EMSCRIPTEN_KEEPALIVE const char* pelmorix_check_setting(int n, const char* text, int length) {
  if (n < 1 || n > config::kSettingCount) return Answer("null");
  return Answer(programs::SettingFieldJson(n, {text, static_cast<size_t>(length)}));
}

}  // extern "C"
