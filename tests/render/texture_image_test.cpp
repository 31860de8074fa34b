// A picture prepared as a texture: power-of-two sides, rows bottom up.

#include <gtest/gtest.h>

#include <cstdint>

#include "gl_texture_image.h"
#include "picture.h"

namespace velmora {
namespace {

TEST(TextureImageTest, SidesGrowToPowersOfTwoAndRowsTurnBottomUp) {
  struct Case {
    int width, height, maxSize, wantWidth, wantHeight;
  };
  const Case cases[] = {{625, 450, 16384, 1024, 512}, {300, 130, 16384, 512, 256}, {200, 200, 16384, 256, 256},
                        {64, 64, 16384, 64, 64},      {3, 2, 16384, 4, 2},            {5000, 3, 4096, 4096, 4}};
  for (const Case& c : cases) {
    Picture p;
    p.width = c.width;
    p.height = c.height;
    p.rgba.resize(static_cast<std::size_t>(c.width) * c.height * 4);
    // Top row red, bottom row blue, the rest grey.
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * c.width + x) * 4];
        px[0] = y == 0 ? 255 : 100;
        px[1] = 100;
        px[2] = y == c.height - 1 ? 255 : 100;
        px[3] = 255;
      }
    const TextureImage t = PrepareTextureImage(p, c.maxSize);
    ASSERT_EQ(t.width, c.wantWidth) << c.width;
    ASSERT_EQ(t.height, c.wantHeight) << c.height;
    // Stored bottom row first: the picture's top row is the texture's last.
    const std::uint8_t* firstRow = &t.rgba[0];
    const std::uint8_t* lastRow = &t.rgba[static_cast<std::size_t>(t.height - 1) * t.width * 4];
    EXPECT_EQ(firstRow[2], 255) << c.width << "x" << c.height;
    EXPECT_EQ(lastRow[0], 255) << c.width << "x" << c.height;
    EXPECT_EQ(lastRow[3], 255);
  }
}

TEST(TextureImageTest, PowerOfTwoPicturesAreCopiedUnchanged) {
  Picture p;
  p.width = 4;
  p.height = 2;
  for (int i = 0; i < 8; ++i) p.rgba.insert(p.rgba.end(), {static_cast<std::uint8_t>(i * 30), 7, 9, 255});
  const TextureImage t = PrepareTextureImage(p, 1024);
  ASSERT_EQ(t.rgba.size(), p.rgba.size());
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(t.rgba[static_cast<std::size_t>((1 - y) * 16 + x)], p.rgba[static_cast<std::size_t>(y * 16 + x)]);
}

}  // namespace
}  // namespace velmora
