// A picture's texture sent to the driver in bands of rows, with every mip-map
// level made on the way: what the driver holds must be exactly the whole
// prepared image and the levels made from it.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gl_functions.h"
#include "gl_texture_image.h"
#include "gl_texture_upload.h"
#include "render_fixture.h"
#include "test_pictures.h"

namespace velmora {
namespace {

class TextureUploadTest : public test::RenderTest {};

Picture Noise(int width, int height) {
  Picture p;
  p.width = width;
  p.height = height;
  p.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  test::FillWithNoise(p.rgba.data(), p.rgba.size(), 987);
  return p;
}

TEST_F(TextureUploadTest, TheDriverHoldsThePreparedImageAndItsLevels) {
  const GlFunctions gl(context_->Loader());
  const auto getTexImage = reinterpret_cast<decltype(&::glGetTexImage)>(context_->Loader()("glGetTexImage"));
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  struct Case {
    const char* name;
    int width, height, maxSize;
  };
  // 1000 x 700 becomes 1024 x 1024: 4 KiB a row, rows in several bands.
  const Case cases[] = {{"enlarged, several bands", 1000, 700, 4096},
                        {"powers of two", 256, 64, 4096},
                        {"one column", 1, 300, 4096},
                        {"one row, cut to the largest texture", 5000, 1, 2048},
                        {"one pixel", 1, 1, 4096}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture picture = Noise(c.width, c.height);
    const TextureImage base = PrepareTextureImage(picture, c.maxSize);
    std::vector<TextureImage> want = MipLevels(base);
    want.insert(want.begin(), base);

    GLuint name = 0;
    gl.GenTextures(1, &name);
    gl.BindTexture(GL_TEXTURE_2D, name);
    TextureRows rows(picture, c.maxSize);
    UploadTexture(gl, rows);
    GLint maxLevel = -1;
    reinterpret_cast<decltype(&::glGetTexParameteriv)>(context_->Loader()("glGetTexParameteriv"))(
        GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    EXPECT_EQ(maxLevel, static_cast<GLint>(want.size()) - 1);
    for (std::size_t level = 0; level < want.size(); ++level) {
      std::vector<std::uint8_t> held(want[level].rgba.size());
      getTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA, GL_UNSIGNED_BYTE, held.data());
      EXPECT_TRUE(std::equal(held.begin(), held.end(), want[level].rgba.begin())) << "level " << level;
    }
    gl.DeleteTextures(1, &name);
  }
}

}  // namespace
}  // namespace velmora
