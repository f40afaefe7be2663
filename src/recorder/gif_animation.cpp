#include "recorder/gif_animation.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "platform/palette.h"

namespace recorder {

namespace {

constexpr int kWidth = platform::kScreenWidth;
constexpr int kHeight = platform::kScreenHeight;
constexpr int kColorBits = 4;  // 16 colours
constexpr int kMinDelay = 2;

int WriteToOutput(GifFileType* gif, const GifByteType* data, int size) {
  Output& output = *static_cast<Output*>(gif->UserData);
  return output.Write(data, static_cast<size_t>(size)) ? size : 0;
}

// First and last column where two rows differ; false when they are equal.
bool ChangedColumns(const uint8_t* before, const uint8_t* now, int& first, int& last) {
  int x = 0;
  while (x < kWidth && before[x] == now[x])
    ++x;
  if (x == kWidth) return false;
  int y = kWidth - 1;
  while (before[y] == now[y])
    --y;
  first = x;
  last = y;
  return true;
}

}  // namespace

bool ChangedRect(const uint8_t* before, const uint8_t* now, Rect& changed) {
  bool any = false;
  for (int y = 0; y < kHeight; ++y) {
    const size_t offset = static_cast<size_t>(y) * kWidth;
    if (std::memcmp(before + offset, now + offset, kWidth) == 0) continue;
    int first = 0, last = 0;
    ChangedColumns(before + offset, now + offset, first, last);
    if (!any) {
      changed = {first, y, last, y};
      any = true;
    }
    changed.left = std::min(changed.left, first);
    changed.right = std::max(changed.right, last);
    changed.bottom = y;
  }
  return any;
}

GifAnimation::GifAnimation(Output& output, int delayHundredths)
    : output_(output), delay_(std::max(delayHundredths, kMinDelay)) {
  int error = 0;
  gif_ = EGifOpen(&output_, WriteToOutput, &error);
  if (gif_ == nullptr) {
    failed_ = true;
    encoderError_ = GifErrorString(error);
    return;
  }
  EGifSetGifVersion(gif_, true);  // the frame delays and the loop need GIF89a

  GifColorType colors[platform::kColorCount];
  for (int i = 0; i < platform::kColorCount; ++i) {
    const platform::Rgb& c = platform::kPalette[static_cast<size_t>(i)];
    colors[i] = {c.r, c.g, c.b};
  }
  ColorMapObject* palette = GifMakeMapObject(platform::kColorCount, colors);
  const bool described = Check(EGifPutScreenDesc(gif_, kWidth, kHeight, kColorBits, 0, palette));
  GifFreeMapObject(palette);
  if (!described) return;

  // Loop forever: application NETSCAPE2.0, sub-block 1, repeat count 0.
  const GifByteType loop[3] = {1, 0, 0};
  Check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE)) &&
      Check(EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0")) &&
      Check(EGifPutExtensionBlock(gif_, sizeof loop, loop)) && Check(EGifPutExtensionTrailer(gif_));
}

GifAnimation::~GifAnimation() {
  if (gif_ != nullptr) EGifCloseFile(gif_, nullptr);
}

bool GifAnimation::Check(int result) {
  if (result == GIF_OK) return true;
  // A failure of the output itself is told by the output; anything else by giflib.
  if (!failed_ && !output_.Failed()) encoderError_ = GifErrorString(gif_->Error);
  failed_ = true;
  return false;
}

bool GifAnimation::PutImage(const platform::Screen& screen, const Rect& r) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = delay_;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&control, extension);
  if (!Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension)))
    return false;

  const int width = r.right - r.left + 1, height = r.bottom - r.top + 1;
  if (!Check(EGifPutImageDesc(gif_, r.left, r.top, width, height, false, nullptr))) return false;
  // The pixels compressed here, the very codes giflib's encoder would give, written by giflib.
  codes_.Compress(&screen.pixels[r.top][r.left], kWidth, width, height);
  const std::vector<uint8_t>& blocks = codes_.Blocks();
  for (size_t at = 0; at < blocks.size(); at += blocks[at] + 1u) {
    if (!Check(EGifPutCodeNext(gif_, &blocks[at]))) return false;
  }
  return Check(EGifPutCodeNext(gif_, nullptr));
}

bool GifAnimation::AddFrame(const platform::Screen& screen) {
  if (failed_) return false;
  const uint8_t* now = &screen.pixels[0][0];
  Rect r{0, 0, kWidth - 1, kHeight - 1};
  if (!previous_.empty() && !ChangedRect(previous_.data(), now, r)) r = {0, 0, 0, 0};
  if (!PutImage(screen, r)) return false;
  previous_.assign(now, now + static_cast<size_t>(kWidth) * kHeight);
  return true;
}

bool GifAnimation::Finish() {
  if (gif_ == nullptr) return false;
  int error = 0;
  const bool closed = EGifCloseFile(gif_, &error) == GIF_OK;
  gif_ = nullptr;
  if (!closed && !failed_ && !output_.Failed()) encoderError_ = GifErrorString(error);
  return !failed_ && closed;
}

}  // namespace recorder
