// The show in a web page: the entry points the page script calls (web/pelmorix-page.js).
//
// The page runs the show with pelmorix_run, which returns when the show has ended (its exit
// code: 0 after Q or Esc with the banner written, 1 or a run-time error's code when start-up
// failed, 255 after the break) or when the page stopped it (kStoppedByPage). Each run starts from
// scratch: the screen, the keys, the clock and the random source are set up anew, and the
// settings are read again from pelmorix.cfg in the current directory of the in-memory file system.
#include <emscripten.h>
#include <emscripten/console.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

#include "app/program.h"
#include "app/run_setup.h"
#include "config/settings.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_display.h"

namespace {

platform::WebDisplay page;
platform::WebClock pageClock;
// The set-up of the last run. It stays until the next run begins, so that a stopped show keeps
// its last frame on the canvas.
std::optional<app::RunSetup> lastRun;
// The notes beside the show's lines (what was looked for, why it failed). The page's text screen
// shows the show's own lines, as the screen did; the notes go to the browser's console.
std::string notes;

// clang-format off
EM_JS(void, web_show_started, (const int16_t* settings, int count), {
  pelmorixPage.showStarted(Array.from(HEAP16.subarray(settings >> 1, (settings >> 1) + count)));
});
// clang-format on

// Hands the page the settings as read and clamped, for its form.
void ReportSettings() {
  static int16_t values[config::kSettingCount];
  for (int n = 1; n <= config::kSettingCount; ++n)
    values[n - 1] = config::settings.Field(n);
  web_show_started(values, config::kSettingCount);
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

}  // extern "C"
