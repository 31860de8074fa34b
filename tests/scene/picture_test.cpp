#include <gtest/gtest.h>

#include <jerror.h>

#include "file_names.h"
#include "picture.h"
#include "picture_encoders.h"
#include "test_pictures.h"

namespace velmora {
namespace {

TEST(PictureTest, JpegDecodesToRgbaTopRowFirst) {
  // Red in the top half, blue in the bottom half.
  const Picture p = DecodeJpeg(test::EncodeJpeg(16, 16, [](int, int y) {
    return y < 8 ? std::array<std::uint8_t, 3>{255, 0, 0} : std::array<std::uint8_t, 3>{0, 0, 255};
  }, 100));
  ASSERT_EQ(p.width, 16);
  ASSERT_EQ(p.height, 16);
  ASSERT_EQ(p.rgba.size(), 16u * 16u * 4u);
  EXPECT_GT(p.rgba[0], 240);   // red on top
  EXPECT_LT(p.rgba[2], 15);
  EXPECT_EQ(p.rgba[3], 255);
  const std::size_t bottom = 15 * 16 * 4;
  EXPECT_LT(p.rgba[bottom], 15);
  EXPECT_GT(p.rgba[bottom + 2], 240);
}

TEST(PictureTest, JpegErrorsCarryLibjpegsOwnText) {
  const std::vector<std::uint8_t> notJpeg{'h', 'e', 'l', 'l', 'o'};
  try {
    DecodeJpeg(notJpeg);
    FAIL() << "decoded garbage";
  } catch (const PictureError& e) {
    EXPECT_EQ(std::string(e.what()), "Not a JPEG file: starts with 0x68 0x65");
    EXPECT_EQ(e.kind(), PictureError::Kind::Undecodable);
  }
  EXPECT_THROW(DecodeJpeg({}), PictureError);
}

TEST(PictureTest, BitmapDecodesBottomUpRowsTopRowFirst) {
  // 1 x 2, 24-bit, bottom-up: the first stored row is the bottom one.
  std::vector<std::uint8_t> bmp = test::SolidBmp(1, 2, 0, 0, 0);
  const std::size_t pixels = 54;
  bmp[pixels + 0] = 255;  // bottom row: blue (stored B, G, R)
  bmp[pixels + 4 + 2] = 255;  // top row: red
  const Picture p = DecodeBmp(bmp);
  ASSERT_EQ(p.width, 1);
  ASSERT_EQ(p.height, 2);
  EXPECT_EQ(p.rgba[0], 255);
  EXPECT_EQ(p.rgba[2], 0);
  EXPECT_EQ(p.rgba[4], 0);
  EXPECT_EQ(p.rgba[6], 255);
}

TEST(PictureTest, InvalidBitmapsAreRefused) {
  const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<std::uint8_t> truncated = test::SolidBmp(4, 4, 1, 2, 3);
  truncated.resize(30);
  for (const auto& bytes : {png, truncated, std::vector<std::uint8_t>{}}) {
    try {
      DecodeBmp(bytes);
      FAIL() << "accepted an invalid bitmap";
    } catch (const PictureError& e) {
      EXPECT_EQ(std::string(e.what()), "Bitmap image is not valid");
    }
  }
}

// An animation shows its first frame as libwebp's animation decoder does: on
// a canvas of transparent black, at the frame's place; the later frames
// (blue) never show.
TEST(PictureTest, AnimatedWebpShowsItsFirstFrame) {
  using Rgb = std::array<std::uint8_t, 3>;
  using Px = std::array<std::uint8_t, 4>;
  const auto gradient = [](int x, int y) {
    return Rgb{static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 8), 77};
  };
  const auto green = [](int, int) { return Rgb{0, 200, 0}; };
  const auto blue = [](int, int) { return Rgb{0, 0, 255}; };
  const std::vector<std::uint8_t> whole =
      test::EncodeAnimatedWebp(40, 30, {{0, 0, 40, 30, gradient}, {0, 0, 40, 30, blue}, {8, 8, 4, 4, blue}});
  const std::vector<std::uint8_t> inset =
      test::EncodeAnimatedWebp(40, 30, {{10, 6, 20, 12, green}, {0, 0, 40, 30, blue}});
  const Px none{0, 0, 0, 0}, greenPx{0, 200, 0, 255};
  struct Pixel {
    int x, y;
    Px rgba;
  };
  struct Case {
    const char* name;
    const std::vector<std::uint8_t>& bytes;
    int maxSide, width, height;
    std::vector<Pixel> pixels;
  };
  const Case cases[] = {
      {"frame over the whole canvas", whole, 1000, 40, 30, {{0, 0, {0, 0, 77, 255}}, {39, 29, {234, 232, 77, 255}}}},
      {"frame over the whole canvas, scaled", whole, 20, 20, 15, {}},
      {"smaller frame inside", inset, 1000, 40, 30,
       {{10, 6, greenPx}, {29, 17, greenPx}, {9, 6, none}, {30, 17, none}, {10, 5, none}, {29, 18, none},
        {0, 0, none}}},
      {"smaller frame inside, shrunk", inset, 20, 20, 15,
       {{5, 3, greenPx}, {14, 8, greenPx}, {4, 3, none}, {15, 8, none}}},
  };
  for (const Case& c : cases) {
    const Picture p = DecodeWebp(c.bytes, c.maxSide);
    ASSERT_EQ(p.width, c.width) << c.name;
    ASSERT_EQ(p.height, c.height) << c.name;
    ASSERT_EQ(p.rgba.size(), static_cast<std::size_t>(c.width) * c.height * 4) << c.name;
    for (const Pixel& px : c.pixels) {
      const std::uint8_t* q = &p.rgba[(static_cast<std::size_t>(px.y) * p.width + px.x) * 4];
      EXPECT_EQ((Px{q[0], q[1], q[2], q[3]}), px.rgba) << c.name << " at " << px.x << "," << px.y;
    }
    for (std::size_t i = 2; i < p.rgba.size(); i += 4) ASSERT_NE(p.rgba[i], 255) << c.name << ": a later frame shows";
  }
}

TEST(PictureTest, FileFormatFollowsTheExtensionInAnyCase) {
  test::TempDir dir;
  const auto jpeg = test::EncodeJpeg(8, 8, [](int, int) { return std::array<std::uint8_t, 3>{10, 200, 10}; }, 100);
  const auto bmp = test::SolidBmp(5, 3, 1, 2, 3);
  struct Case {
    std::string name;
    std::vector<std::uint8_t> bytes;
    int width;
  };
  for (const Case& c : {Case{"a.jpg", jpeg, 8}, Case{"b.JPEG", jpeg, 8}, Case{"c.Jpg", jpeg, 8},
                        Case{"d.BMP", bmp, 5}, Case{"dir.d/e.bmp", bmp, 5}}) {
    std::filesystem::create_directories((dir / c.name).parent_path());
    test::WriteBytes(dir / c.name, c.bytes);
    EXPECT_EQ(LoadPictureFile((dir / c.name).string()).width, c.width) << c.name;
  }
}

// The record keeps the path as UTF-8 text; every character of it names the file,
// whatever the system's own encoding of names.
TEST(PictureTest, NamesBeyondAsciiOpenTheirFiles) {
  test::TempDir dir;
  const std::string folder = Utf8FromPath(dir.path()) + "/J\u00f6rg \u0141\u00f3d\u017a \u65e5\u672c";
  std::filesystem::create_directories(PathFromUtf8(folder));
  const std::string picture = folder + "/Gr\u00f6\u00dfe \U0001F30C.jpg";
  test::WriteBytes(PathFromUtf8(picture),
                   test::EncodeJpeg(6, 4, [](int, int) { return std::array<std::uint8_t, 3>{10, 200, 10}; }, 100));
  const Picture p = LoadPictureFile(picture);
  EXPECT_EQ(p.width, 6);
  EXPECT_EQ(p.height, 4);

  const std::string absent = folder + "/\u00c5ngstr\u00f6m.bmp";
  try {
    LoadPictureFile(absent);
    ADD_FAILURE() << "a missing file loaded";
  } catch (const PictureError& e) {
    EXPECT_EQ(std::string(e.what()), "Could not open file: " + absent);
  }
}

TEST(PictureTest, LoaderErrorsNameTheirCause) {
  test::TempDir dir;
  test::WriteBytes(dir / "picture.gif", {1});
  test::WriteBytes(dir / "noextension", {1});
  test::WriteBytes(dir / "bitmap.jpg", test::SolidBmp(2, 2, 0, 0, 0));
  struct Case {
    std::string path;
    std::string message;
    PictureError::Kind kind;
  };
  const Case cases[] = {
      {(dir / "absent.jpg").string(), "Could not open file: " + (dir / "absent.jpg").string(), PictureError::Kind::CannotOpen},
      {dir.path().string(), "Could not open file: " + dir.path().string(), PictureError::Kind::CannotOpen},
      {(dir / "picture.gif").string(), (dir / "picture.gif").string() + ": Unknown picture file extension (.gif)",
       PictureError::Kind::UnknownExtension},
      {(dir / "noextension").string(), (dir / "noextension").string() + ": Unknown picture file extension (.)",
       PictureError::Kind::UnknownExtension},
      {(dir / "bitmap.jpg").string(), (dir / "bitmap.jpg").string() + ": Not a JPEG file: starts with 0x42 0x4d",
       PictureError::Kind::Undecodable},
  };
  for (const Case& c : cases) {
    try {
      LoadPictureFile(c.path);
      ADD_FAILURE() << c.path << " loaded";
    } catch (const PictureError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
      EXPECT_EQ(e.kind(), c.kind) << c.path;
      EXPECT_EQ(e.file(), c.path);
    }
  }
}

}  // namespace
}  // namespace velmora
