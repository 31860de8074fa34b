#include <gtest/gtest.h>

#include <cstdlib>

#include "builtin_backgrounds.h"
#include "picture.h"

namespace velmora {
namespace {

struct Expected {
  int index;
  const char* name;
  int width;
  int height;
};

class BuiltInBackgroundTest : public ::testing::TestWithParam<Expected> {};

TEST_P(BuiltInBackgroundTest, DecodesThroughTheJpegPathAtItsSize) {
  const Expected e = GetParam();
  const Picture p = DecodeJpeg(BuiltInBackgroundJpeg(e.index));
  EXPECT_EQ(p.width, e.width);
  EXPECT_EQ(p.height, e.height);
  // Not a blank canvas: some pixels are far apart in brightness.
  int darkest = 255 * 3, brightest = 0;
  for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
    const int sum = p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2];
    darkest = std::min(darkest, sum);
    brightest = std::max(brightest, sum);
  }
  EXPECT_GT(brightest - darkest, 300) << e.name;
}

INSTANTIATE_TEST_SUITE_P(All, BuiltInBackgroundTest,
                         ::testing::Values(Expected{1, "Computing", 625, 450}, Expected{2, "Inferno", 1280, 1024},
                                           Expected{3, "Chemistry", 200, 200}, Expected{4, "Space", 640, 480},
                                           Expected{5, "Matrix", 602, 464}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(BuiltInBackgroundTest, OnlyFiveExist) {
  EXPECT_TRUE(BuiltInBackgroundJpeg(0).empty());
  EXPECT_TRUE(BuiltInBackgroundJpeg(6).empty());
}

// Painted symmetric; JPEG's 8-pixel blocks do not fall symmetrically on a
// 602-pixel row, so the halves match only within the encoder's error.
TEST(BuiltInBackgroundTest, MatrixHalvesAreMirrorImages) {
  const Picture p = DecodeJpeg(BuiltInBackgroundJpeg(5));
  double total = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width / 2; ++x)
      for (int c = 0; c < 3; ++c) {
        const auto at = [&](int px) { return p.rgba[static_cast<std::size_t>((y * p.width + px) * 4 + c)]; };
        total += std::abs(at(x) - at(p.width - 1 - x));
      }
  const double mean = total / (p.height * (p.width / 2) * 3);
  EXPECT_LT(mean, 4.0);

  // A picture that is not symmetric scores far higher on the same measure.
  const Picture computing = DecodeJpeg(BuiltInBackgroundJpeg(1));
  double other = 0;
  for (int y = 0; y < computing.height; ++y)
    for (int x = 0; x < computing.width / 2; ++x) {
      const auto at = [&](int px) { return computing.rgba[static_cast<std::size_t>((y * computing.width + px) * 4)]; };
      other += std::abs(at(x) - at(computing.width - 1 - x));
    }
  EXPECT_GT(other / (computing.height * (computing.width / 2)), 2 * mean);
}

}  // namespace
}  // namespace velmora
