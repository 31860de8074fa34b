// Damaged picture files whose headers promise far more than the file holds:
// refused from what the file's length allows, without taking the memory or
// reading the bytes they promise.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>


#include "picture.h"
#include "picture_encoders.h"
#include "test_pictures.h"

namespace velmora {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The error text of loading the file, or "decoded".
std::string LoadOutcome(const std::filesystem::path& file) {
  try {
    LoadPictureFile(file.string());
    return "decoded";
  } catch (const PictureError& e) {
    EXPECT_EQ(e.kind(), PictureError::Kind::Undecodable) << e.what();
    return e.what();
  }
}

// Valid codes, 80 KB of them, for a bitmap declaring 16000 x 16000: runs
// along the bottom row, then the end, which would leave the rest palette
// entry 0 in a gigabyte of picture.
TEST(PictureCostTest, RunLengthBitmapDeclaringMorePixelsThanItsCodesHoldIsRefused) {
  test::TempDir dir;
  test::BmpParts b;
  b.compression = 1;
  b.bitsPerPixel = 8;
  b.palette.assign(2, 0x00FF00);
  b.colorsUsed = 2;
  for (int i = 0; i < 20000; ++i) b.pixels.insert(b.pixels.end(), {255, 1, 255, 0});
  b.pixels.insert(b.pixels.end(), {0, 1});
  b.width = b.height = 16000;
  test::WriteBytes(dir / "large.bmp", test::MakeBmp(b));
  EXPECT_EQ(LoadOutcome(dir / "large.bmp"), (dir / "large.bmp").string() + ": Bitmap image is not valid");

  // The same codes for a picture they can hold decode.
  b.width = b.height = 1000;
  test::WriteBytes(dir / "fits.bmp", test::MakeBmp(b));
  const Picture p = LoadPictureFile((dir / "fits.bmp").string());
  EXPECT_EQ(p.width, 1000);
  EXPECT_EQ(p.height, 1000);
}

// A gigabyte (sparse: no disk taken) of the JPEG start marker and zeros:
// libjpeg would skip zeros to the file's end looking for the next marker. The
// search for a header ends long before that, as no picture's header is so long.
TEST(PictureCostTest, JpegWithoutAHeaderIsRefusedWithoutReadingItWhole) {
  test::TempDir dir;
  const std::filesystem::path file = dir / "zeros.jpg";
  test::WriteBytes(file, Bytes{0xFF, 0xD8});
  std::filesystem::resize_file(file, std::uintmax_t{1} << 30);
  const std::string outcome = LoadOutcome(file);
  EXPECT_EQ(outcome, (dir / "zeros.jpg").string() + ": JPEG datastream contains no image");
}

}  // namespace
}  // namespace velmora
