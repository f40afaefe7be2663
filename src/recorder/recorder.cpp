#include "recorder/recorder.h"

#include <optional>
#include <string>
#include <string_view>

#include "app/frame.h"
#include "app/run_setup.h"
#include "app/startup.h"
#include "base/version.h"
#include "config/config_file.h"
#include "config/config_lookup.h"
#include "config/settings.h"
#include "config/settings_report.h"
#include "platform/answer.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "platform/user_config.h"
#include "platform/write_fully.h"
#include "recorder/gif_animation.h"
#include "recorder/options.h"
#include "recorder/output.h"
#include "recorder/raw_video.h"

namespace recorder {

namespace {

constexpr std::string_view kProgram = "pelmorix-record: ";

constexpr std::string_view kHelpStart =
    "Records the Pelmorix fireworks show without a window.\n"
    "\n";
// The show's own file: where the system has a user's own file for every program, that first.
constexpr std::string_view kHelpConfigWithUser =
    "  --config FILE  read the settings from FILE instead of the show's own (the user's\n"
    "                 ~/.config/pelmorix/pelmorix.cfg when it exists, else pelmorix.cfg beside\n"
    "                 the program)\n";
constexpr std::string_view kHelpConfig =
    "  --config FILE  read the settings from FILE instead of the show's own (pelmorix.cfg beside\n"
    "                 the program)\n";
constexpr std::string_view kHelpRest =
    "  --seed N       seed of the show, 0..18446744073709551615 (default: from the clock,\n"
    "                 written on standard error as 'seed N')\n"
    "  --frames N     frames to record, 1..1000000 (default 500)\n"
    "  --raw FILE     640x480 RGB24 video, one frame after another ('-': standard output)\n"
    "  --gif FILE     looping animated GIF ('-': standard output)\n"
    "  --settings     print the effective settings and exit\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n";

// A recording this long shows its progress on a terminal, renewed every kProgressEvery frames.
constexpr int kProgressFrom = 250;
constexpr int kProgressEvery = 10;

// Writes what it can of `text`; for messages, whose own failure has nowhere to be told.
void Tell(int fd, std::string_view text) {
  platform::WriteFully(fd, text);
}

// What is wrong with the command line, then the usage line; the exit code.
int BadUsage(int fd, const std::string& problem) {
  Tell(fd, std::string(kProgram) + problem + "\n" + std::string(kUsage) + "\n");
  return kExitUsage;
}

// The output named `path` as far as it exists (standard output, or what is at the path); an
// Absent() output when nothing is there.
Output OpenExisting(const std::string& path, const Streams& streams) {
  if (path == kStandardOutput) return Output(streams.out, "standard output");
  return Output::Open(path, Output::Creating::kNo);
}

// One recording run: the outputs, the frames, and what failed.
class Session {
 public:
  Session(const Options& options, const Streams& streams) : options_(options), streams_(streams) {}

  int Record() {
    if (const int refused = OpenOutputs(); refused != 0) return refused;
    const bool showProgress = streams_.errIsTerminal && options_.frames >= kProgressFrom;
    platform::Screen& screen = platform::TheScreen();
    for (int k = 1; k <= options_.frames; ++k) {
      app::RunFrame();
      if (raw_ && !raw_->AddFrame(screen)) break;
      if (gif_ && !gif_->AddFrame(screen)) break;
      screen.ClearDirty();  // the outputs have what this frame changed
      if (showProgress && (k % kProgressEvery == 0 || k == options_.frames))
        Tell(streams_.err,
             "\rframe " + std::to_string(k) + " of " + std::to_string(options_.frames));
    }
    // The progress line goes when the recording ends: back to its start, cleared to its end.
    if (showProgress) Tell(streams_.err, "\r\x1b[K");
    if (gif_) gif_->Finish();
    if (gifOut_) gifOut_->Finish();
    if (rawOut_) rawOut_->Finish();
    return Failures();
  }

 private:
  // Opens the outputs and starts them; 0, or the exit code of a run refused before anything was
  // written.
  int OpenOutputs() {
    // What exists first (a FIFO may wait for its reader), so that nothing is created before every
    // output that exists is known to be usable.
    if (!options_.rawPath.empty()) rawOut_.emplace(OpenExisting(options_.rawPath, streams_));
    if (!options_.gifPath.empty()) gifOut_.emplace(OpenExisting(options_.gifPath, streams_));
    if (rawOut_ && rawOut_->Absent() && !AnyFailed())
      rawOut_.emplace(Output::Open(options_.rawPath, Output::Creating::kYes));
    if (gifOut_ && gifOut_->Absent() && !AnyFailed())
      gifOut_.emplace(Output::Open(options_.gifPath, Output::Creating::kYes));
    if (AnyFailed()) {
      DiscardOutputs();
      return Failures();
    }
    // Two names can mean one file (--raw f --gif ./f, or --raw - --gif /dev/stdout with standard
    // output sent to a file): the two recordings would overwrite each other.
    if (rawOut_ && gifOut_ && rawOut_->SameAs(*gifOut_)) {
      DiscardOutputs();
      return BadUsage(streams_.err, "--raw " + options_.rawPath + " and --gif " + options_.gifPath +
                                        " are the same file; each recording needs its own");
    }
    // Nor may a recording go over the settings it was made from, by whatever name.
    if (const std::string output = ConfigurationOutput(); !output.empty()) {
      DiscardOutputs();
      return BadUsage(streams_.err, output + " is the configuration file " +
                                        config::LastSettingsFile()->path +
                                        "; each recording needs a file of its own");
    }
    if ((rawOut_ && !rawOut_->Start()) || (gifOut_ && !gifOut_->Start())) {
      DiscardOutputs();
      return Failures();
    }
    if (rawOut_) raw_.emplace(*rawOut_);
    if (gifOut_) gif_.emplace(*gifOut_, config::settings.frameDelay);
    return 0;
  }

  // "--raw FILE" or "--gif FILE" when that output is the configuration file read; else empty.
  std::string ConfigurationOutput() const {
    const std::optional<config::SettingsFile>& read = config::LastSettingsFile();
    const auto isRead = [&](const std::optional<Output>& out) {
      return read && out && out->IsFile(read->device, read->inode);
    };
    if (isRead(rawOut_)) return "--raw " + options_.rawPath;
    if (isRead(gifOut_)) return "--gif " + options_.gifPath;
    return {};
  }

  bool AnyFailed() const {
    return (rawOut_ && rawOut_->Failed()) || (gifOut_ && gifOut_->Failed());
  }

  // Both are closed before a file made for one is taken away: the other may be that file by
  // another name, and Windows takes away no file that a handle still holds open.
  void DiscardOutputs() {
    if (rawOut_) rawOut_->Close();
    if (gifOut_) gifOut_->Close();
    if (rawOut_) rawOut_->Discard();
    if (gifOut_) gifOut_->Discard();
  }

  void Complain(const std::string& what) {
    Tell(streams_.err, std::string(kProgram) + what + "\n");
  }

  // Tells every failure; the exit code.
  int Failures() {
    bool failed = false;
    if (rawOut_ && rawOut_->Failed()) {
      Complain(rawOut_->ErrorText());
      failed = true;
    }
    if (gifOut_ && gifOut_->Failed()) {
      Complain(gifOut_->ErrorText());
      failed = true;
    }
    return failed ? kExitOutput : 0;
  }

  const Options& options_;
  const Streams& streams_;
  std::optional<Output> rawOut_, gifOut_;
  std::optional<RawVideo> raw_;
  std::optional<GifAnimation> gif_;
};

// Writes `text` on standard output; the exit code.
int Print(std::string_view text, const Streams& streams) {
  return platform::WriteAnswer("pelmorix-record", text, streams.out, streams.err);
}

int Run(const Options& options, const Streams& streams) {
  app::HeadlessRun run;
  uint64_t seed = 0;
  try {
    // --settings records nothing, so it needs no seed from the clock.
    // Without --config, the file the show would read.
    const std::string config =
        options.configPath.empty() ? config::DefaultConfigPath() : options.configPath;
    seed = app::StartUp({config, options.settings ? 0 : options.seed});
  } catch (const platform::ProgramEnd& end) {
    Tell(streams.err, run.TakeConsole());
    return end.exitCode;
  }
  Tell(streams.err, run.TakeConsole());  // the notes of a start-up that went on, if any
  if (options.settings)
    return Print(config::SettingsReport(config::settings, config::odds), streams);
  if (!options.seed) Tell(streams.err, "seed " + std::to_string(seed) + "\n");
  return Session(options, streams).Record();
}

}  // namespace

int RunRecorder(int argc, char** argv, const Streams& streams) {
  std::string problem;
  const std::optional<Options> options = ParseOptions(argc, argv, &problem);
  if (!options) return BadUsage(streams.err, problem);
  if (options->help) {
    return Print(
        std::string(kUsage) + "\n\n" + std::string(kHelpStart) +
            std::string(platform::HasUserConfigFile() ? kHelpConfigWithUser : kHelpConfig) +
            std::string(kHelpRest),
        streams);
  }
  if (options->version)
    return Print("pelmorix-record (Pelmorix) " + std::string(base::kVersion) + "\n", streams);
  return Run(*options, streams);
}

}  // namespace recorder
