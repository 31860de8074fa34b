// A picture file's source hands its first decoding to the first texture and
// keeps nothing: every later texture decodes the file again.

#include <gtest/gtest.h>

#include <filesystem>

#include "picture_encoders.h"
#include "picture_source.h"
#include "test_pictures.h"

namespace velmora {
namespace {

TEST(PictureSourceTest, AFilesPixelsGoToOneTextureAndAreDecodedAgainForTheNext) {
  test::TempDir dir;
  const std::string path = (dir / "gradient.png").string();
  test::WriteBytes(path, test::EncodePng(300, 200, [](int x, int y) {
                     return std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9};
                   }));
  const PictureSource source(path, 100, LoadPictureFile(path, 100));
  EXPECT_EQ(source.kept(), nullptr);
  EXPECT_EQ(source.width(), 100);
  EXPECT_EQ(source.height(), 67);
  const Picture first = source.Take();
  const Picture again = source.Take();
  EXPECT_EQ(first.width, 100);
  EXPECT_TRUE(first.rgba == again.rgba) << "the same pixels, decoded again";
  std::filesystem::remove(path);
  EXPECT_THROW(source.Take(), PictureError) << "nothing of the file is kept";
}

TEST(PictureSourceTest, AKeptPictureIsSharedAsItIs) {
  auto picture = std::make_shared<Picture>();
  picture->width = 2;
  picture->height = 1;
  picture->rgba.assign(8, 5);
  const PictureSource source(picture);
  EXPECT_EQ(source.kept(), picture);
  EXPECT_EQ(source.width(), 2);
  EXPECT_EQ(source.height(), 1);
}

}  // namespace
}  // namespace velmora
