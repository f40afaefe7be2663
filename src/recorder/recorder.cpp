#include "recorder/recorder.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
#include "recorder/png_picture.h"
#include "recorder/progress.h"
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
    "  --png FILE     the last frame as a PNG picture ('-': standard output)\n"
    "  --settings     print the effective settings and exit\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n";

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
  Session(const Options& options, const Streams& streams)
      : options_(options),
        streams_(streams),
        outputs_{{{"--raw", options.rawPath, {}},
                  {"--gif", options.gifPath, {}},
                  {"--png", options.pngPath, {}}}} {}

  int Record() {
    if (const int refused = OpenOutputs(); refused != 0) return refused;
    const bool showProgress = streams_.errIsTerminal && options_.frames >= kProgressFrom;
    const auto start = std::chrono::steady_clock::now();
    platform::Screen& screen = platform::TheScreen();
    int done = 0;
    for (int k = 1; k <= options_.frames; ++k) {
      app::RunFrame();
      if (raw_ && !raw_->AddFrame(screen)) break;
      if (gif_ && !gif_->AddFrame(screen)) break;
      screen.ClearDirty();  // the outputs have what this frame changed
      done = k;
      if (showProgress && (k % kProgressEvery == 0 || k == options_.frames)) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        // Cleared to its end: a shorter line leaves nothing of the one before.
        std::string line = "\r";
        line.append(ProgressLine(k, options_.frames, elapsed)).append("\x1b[K");
        Tell(streams_.err, line);
      }
    }
    // The progress line goes when the recording ends: back to its start, cleared to its end.
    if (showProgress) Tell(streams_.err, "\r\x1b[K");
    if (gif_) gif_->Finish();
    Output* picture = Out(kPng);
    if (picture != nullptr) {
      // The picture is of the last frame: a recording cut short leaves none, and a file that was
      // there is left as it was, for it is emptied only now.
      if (done == options_.frames && picture->Start()) {
        const std::vector<uint8_t> png = PngPicture(screen);
        picture->Write(png.data(), png.size());
      } else if (!picture->Failed()) {
        picture->Discard();
        outputs_[kPng].out.reset();
      }
    }
    for (Named& o : outputs_)
      if (o.out) o.out->Finish();
    return Failures();
  }

 private:
  // The outputs, in the order of the messages.
  enum Which { kRaw, kGif, kPng };
  struct Named {
    const char* option;
    const std::string& path;
    std::optional<Output> out;
  };

  Output* Out(Which which) {
    std::optional<Output>& out = outputs_[which].out;
    return out ? &*out : nullptr;
  }

  // Opens the outputs and starts them (the picture starts when it is written); 0, or the exit
  // code of a run refused before anything was written.
  int OpenOutputs() {
    // What exists first (a FIFO may wait for its reader), so that nothing is created before every
    // output that exists is known to be usable.
    for (Named& o : outputs_)
      if (!o.path.empty()) o.out.emplace(OpenExisting(o.path, streams_));
    for (Named& o : outputs_) {
      if (o.out && o.out->Absent() && !AnyFailed())
        o.out.emplace(Output::Open(o.path, Output::Creating::kYes));
    }
    if (AnyFailed()) {
      DiscardOutputs();
      return Failures();
    }
    // Two names can mean one file (--raw f --gif ./f, or --raw - --gif /dev/stdout with standard
    // output sent to a file): the two recordings would overwrite each other.
    for (size_t a = 0; a < outputs_.size(); ++a) {
      for (size_t b = a + 1; b < outputs_.size(); ++b) {
        const Named &first = outputs_[a], &second = outputs_[b];
        if (!first.out || !second.out || !first.out->SameAs(*second.out)) continue;
        DiscardOutputs();
        return BadUsage(streams_.err, Given(first) + " and " + Given(second) +
                                          " are the same file; each recording needs its own");
      }
    }
    // Nor may a recording go over the settings it was made from, by whatever name.
    const std::optional<config::SettingsFile>& read = config::LastSettingsFile();
    for (const Named& o : outputs_) {
      if (!read || !o.out || !o.out->IsFile(read->device, read->inode)) continue;
      DiscardOutputs();
      return BadUsage(streams_.err, Given(o) + " is the configuration file " + read->path +
                                        "; each recording needs a file of its own");
    }
    for (const Which which : {kRaw, kGif}) {
      if (Out(which) != nullptr && !Out(which)->Start()) {
        DiscardOutputs();
        return Failures();
      }
    }
    if (Out(kRaw) != nullptr) raw_.emplace(*Out(kRaw));
    if (Out(kGif) != nullptr) gif_.emplace(*Out(kGif), config::settings.frameDelay);
    return 0;
  }

  // "--gif FILE": an output as the command line gave it.
  static std::string Given(const Named& o) { return std::string(o.option) + " " + o.path; }

  bool AnyFailed() const {
    for (const Named& o : outputs_)
      if (o.out && o.out->Failed()) return true;
    return false;
  }

  // All are closed before a file made for one is taken away: another may be that file by another
  // name, and Windows takes away no file that a handle still holds open.
  void DiscardOutputs() {
    for (Named& o : outputs_)
      if (o.out) o.out->Close();
    for (Named& o : outputs_)
      if (o.out) o.out->Discard();
  }

  // Tells every failure; the exit code.
  int Failures() {
    bool failed = false;
    for (const Named& o : outputs_) {
      if (!o.out || !o.out->Failed()) continue;
      Tell(streams_.err, std::string(kProgram) + o.out->ErrorText() + "\n");
      failed = true;
    }
    return failed ? kExitOutput : 0;
  }

  const Options& options_;
  const Streams& streams_;
  std::array<Named, 3> outputs_;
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
