// The mip-map levels we make for a texture against those the driver makes
// with glGenerateMipmap from the same picture: the same sizes and, on Mesa's
// software renderer, the same texels (another driver may round otherwise).

#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES 1  // declarations for decltype only
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "gl_texture_image.h"
#include "render_fixture.h"
#include "test_pictures.h"

namespace velmora {
namespace {

class MipLevelsTest : public test::RenderTest {};

// Texels of every value, in no pattern a filter could average flat.
TextureImage Noise(int width, int height) {
  TextureImage image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  test::FillWithNoise(image.rgba.data(), image.rgba.size(), 12345);
  return image;
}

template <typename F>
F Entry(const OffscreenContext& context, const char* name) {
  return reinterpret_cast<F>(context.Loader()(name));
}
#define VELMORA_GL_ENTRY(name) Entry<decltype(&::gl##name)>(*context_, "gl" #name)

TEST_F(MipLevelsTest, LevelsAreTheDriversOwn) {
  const auto getString = VELMORA_GL_ENTRY(GetString);
  const auto genTextures = VELMORA_GL_ENTRY(GenTextures);
  const auto bindTexture = VELMORA_GL_ENTRY(BindTexture);
  const auto pixelStore = VELMORA_GL_ENTRY(PixelStorei);
  const auto texImage = VELMORA_GL_ENTRY(TexImage2D);
  const auto generateMipmap = VELMORA_GL_ENTRY(GenerateMipmap);
  const auto getTexImage = VELMORA_GL_ENTRY(GetTexImage);
  const auto deleteTextures = VELMORA_GL_ENTRY(DeleteTextures);
  const std::string renderer = reinterpret_cast<const char*>(getString(GL_RENDERER));
  const int tolerance = renderer.find("llvmpipe") != std::string::npos ? 0 : 1;
  pixelStore(GL_UNPACK_ALIGNMENT, 1);
  pixelStore(GL_PACK_ALIGNMENT, 1);

  struct Size {
    int width, height;
  };
  for (const Size size : {Size{64, 32}, Size{16, 128}, Size{1, 8}, Size{8, 1}, Size{32, 32}}) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    const TextureImage base = Noise(size.width, size.height);
    GLuint name = 0;
    genTextures(1, &name);
    bindTexture(GL_TEXTURE_2D, name);
    texImage(GL_TEXTURE_2D, 0, GL_RGBA8, base.width, base.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, base.rgba.data());
    generateMipmap(GL_TEXTURE_2D);

    const std::vector<TextureImage> ours = MipLevels(base);
    int levelsBelow = 0;
    for (int side = std::max(size.width, size.height); side > 1; side /= 2) ++levelsBelow;
    ASSERT_EQ(static_cast<int>(ours.size()), levelsBelow);
    for (std::size_t i = 0; i < ours.size(); ++i) {
      const TextureImage& level = ours[i];
      EXPECT_EQ(level.width, std::max(size.width >> (i + 1), 1)) << "level " << i + 1;
      EXPECT_EQ(level.height, std::max(size.height >> (i + 1), 1)) << "level " << i + 1;
      std::vector<std::uint8_t> driver(level.rgba.size());
      getTexImage(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA, GL_UNSIGNED_BYTE, driver.data());
      int worst = 0, differing = 0;
      for (std::size_t k = 0; k < driver.size(); ++k) {
        const int d = std::abs(driver[k] - level.rgba[k]);
        differing += d != 0;
        worst = std::max(worst, d);
      }
      EXPECT_LE(worst, tolerance) << "level " << i + 1 << ": " << differing << " of " << driver.size()
                                  << " bytes differ";
    }
    deleteTextures(1, &name);
  }
}

}  // namespace
}  // namespace velmora
