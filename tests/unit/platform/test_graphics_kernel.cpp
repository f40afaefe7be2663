// The graphics kernel's contract: registering the driver, opening, the error code, closing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/run_setup.h"
#include "platform/graphics.h"

namespace {

class Kernel : public ::testing::Test {
 protected:
  void SetUp() override { run.emplace(app::RunChoice{}); }
  void TearDown() override { run.reset(); }
  std::optional<app::RunSetup> run;
};

TEST_F(Kernel, RegisterOpenReadTheErrorOnceAndClose) {
  EXPECT_EQ(platform::RegisterBuiltinDriver(), platform::kDriverVga);
  EXPECT_EQ(platform::GraphResult(), 0);
  platform::PutPixel(5, 5, 9);  // left over from before the screen was opened
  platform::InitGraph(platform::kDriverVga, platform::kModeVgaHi, "");
  EXPECT_EQ(platform::GraphResult(), platform::kGrOk);
  EXPECT_NE(platform::ActiveDisplay(), nullptr);
  // Open: cleared, drawing in white, solid white fill.
  EXPECT_EQ(platform::TheScreen().pixels[5][5], 0);
  platform::Line(0, 0, 3, 0);
  platform::FillEllipse(100, 100, 2, 2);
  EXPECT_EQ(platform::TheScreen().pixels[0][3], 15);
  EXPECT_EQ(platform::TheScreen().pixels[100][100], 15);

  // Registering while the screen is open fails with -11, which reads once and then 0.
  EXPECT_EQ(platform::RegisterBuiltinDriver(), platform::kGrError);
  EXPECT_EQ(platform::GraphResult(), platform::kGrError);
  EXPECT_EQ(platform::GraphResult(), 0);
  EXPECT_EQ(platform::GraphErrorText(platform::kGrError), "Graphics error");

  platform::CloseGraph();
  EXPECT_EQ(platform::ActiveDisplay(), nullptr);
  EXPECT_EQ(platform::RegisterBuiltinDriver(), platform::kDriverVga);  // closed: it works again
}

TEST_F(Kernel, ADriverThatIsNotAcceptableGivesMinusFour) {
  const platform::DisplayDriver broken = {"EGAVGA", 0x12345678u, platform::kDriverVga};
  EXPECT_EQ(platform::RegisterDriver(broken), platform::kGrInvalidDriver);
  EXPECT_EQ(platform::GraphResult(), platform::kGrInvalidDriver);
  EXPECT_EQ(platform::GraphResult(), 0);
  EXPECT_EQ(platform::GraphErrorText(platform::kGrInvalidDriver), "Invalid device driver file ()");
}

TEST_F(Kernel, OpeningWithoutADriverOrInAnotherModeFails) {
  platform::InitGraph(platform::kDriverVga, platform::kModeVgaHi, "");
  EXPECT_EQ(platform::GraphResult(), platform::kGrNoDriver);
  EXPECT_EQ(platform::ActiveDisplay(), nullptr);
  platform::RegisterBuiltinDriver();
  platform::InitGraph(platform::kDriverVga, 1, "");
  EXPECT_EQ(platform::GraphResult(), platform::kGrInvalidMode);
  EXPECT_EQ(platform::ActiveDisplay(), nullptr);
}

}  // namespace
