// Writing the whole of a text: through a pipe that is full, whether writes to it wait (a blocking
// pipe) or refuse at once (a non-blocking one, as a parent process may hand over), and the error of
// a descriptor that takes nothing.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/write_fully.h"

namespace {

// Many times a pipe's buffer (64 KiB on Linux), with no two blocks alike.
std::string LargeText() {
  std::string text;
  for (int i = 0; text.size() < (1u << 20); ++i)
    text += std::to_string(i) + '\n';
  return text;
}

TEST(WriteFully, AllOfALargeTextReachesASlowReaderWhetherOrNotThePipeBlocks) {
  const std::string text = LargeText();
  for (const int flags : {0, O_NONBLOCK}) {
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    ASSERT_EQ(fcntl(ends[1], F_SETFL, flags), 0);
    std::string received;
    std::thread reader([&] {
      // Late, so that the pipe is full and the writer must wait for it.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      char block[4096];
      for (ssize_t n; (n = read(ends[0], block, sizeof block)) > 0;)
        received.append(block, static_cast<size_t>(n));
    });
    const int error = platform::WriteFully(ends[1], text);
    close(ends[1]);
    reader.join();
    close(ends[0]);
    EXPECT_EQ(error, 0) << "flags " << flags;
    EXPECT_EQ(received.size(), text.size()) << "flags " << flags;
    EXPECT_TRUE(received == text) << "flags " << flags;
  }
}

TEST(WriteFully, TheErrorOfADescriptorThatTakesNothing) {
  const int readOnly = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(readOnly, 0);
  EXPECT_EQ(platform::WriteFully(readOnly, "text"), EBADF);
  close(readOnly);
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
  close(ends[0]);
  // SIGPIPE is ignored by the programs that write into pipes; so it is here.
  signal(SIGPIPE, SIG_IGN);
  EXPECT_EQ(platform::WriteFully(ends[1], LargeText()), EPIPE);
  close(ends[1]);
  EXPECT_EQ(platform::WriteFully(-1, "text"), EBADF);
  EXPECT_EQ(platform::WriteFully(-1, ""), 0);
}

}  // namespace
