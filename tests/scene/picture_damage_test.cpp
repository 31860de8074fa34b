// Damaged, unusual and oversized pictures, made by the encoders of the test
// support: every truncated or inconsistent file is an error with its decoder's
// text, every valid kind decodes, and a picture larger than the texture allows
// is shrunk while it is decoded.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdio>
#include <string>

#include <jpeglib.h>
#include <jerror.h>
#include <webp/decode.h>

#include "picture.h"
#include "picture_encoders.h"
#include "test_pictures.h"

namespace velmora {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Rgb = std::array<std::uint8_t, 3>;

Rgb Gradient(int x, int y) { return {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5), 90}; }

// The error text of decoding, or "decoded".
template <typename Decode>
std::string Outcome(Decode decode) {
  try {
    decode();
    return "decoded";
  } catch (const PictureError& e) {
    EXPECT_EQ(e.kind(), PictureError::Kind::Undecodable);
    return e.what();
  }
}

// libjpeg's own text for a message without parameters.
std::string JpegText(int code) {
  jpeg_error_mgr err;
  jpeg_std_error(&err);
  return err.jpeg_message_table[code];
}

// The offset of the first scan's data: after the SOS marker's segment.
std::size_t ScanStart(const Bytes& jpeg) {
  for (std::size_t i = 2; i + 3 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) return i + 2 + (jpeg[i + 2] << 8 | jpeg[i + 3]);
  return 0;
}

// The sample precision byte of the SOF0 segment; height and width follow it.
std::size_t FrameHeader(const Bytes& jpeg) {
  for (std::size_t i = 2; i + 4 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) return i + 4;
  return 0;
}

Bytes WithDeclaredSize(Bytes jpeg, int width, int height) {
  const std::size_t at = FrameHeader(jpeg);
  jpeg[at + 1] = static_cast<std::uint8_t>(height >> 8);
  jpeg[at + 2] = static_cast<std::uint8_t>(height);
  jpeg[at + 3] = static_cast<std::uint8_t>(width >> 8);
  jpeg[at + 4] = static_cast<std::uint8_t>(width);
  return jpeg;
}

TEST(PictureDamageTest, DamagedJpegsAreErrorsWithLibjpegsCode) {
  const Bytes good = test::EncodeJpeg(64, 48, Gradient);
  const std::size_t scan = ScanStart(good);
  ASSERT_GT(scan, 0u);
  Bytes restartInScan = good;
  restartInScan[scan + 40] = 0xFF;
  restartInScan[scan + 41] = 0xD3;
  struct Case {
    const char* name;
    Bytes bytes;
    std::string text;  // empty: any text
  };
  const Case cases[] = {
      {"cut in the middle of the scan", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>((scan + good.size()) / 2)), JpegText(JWRN_JPEG_EOF)},
      {"cut right after the scan header", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(scan)), JpegText(JWRN_JPEG_EOF)},
      {"only the end marker missing", Bytes(good.begin(), good.end() - 2), JpegText(JWRN_JPEG_EOF)},
      {"cut in the headers", Bytes(good.begin(), good.begin() + 100), ""},
      {"a marker inside the scan", restartInScan, ""},
      {"width 0", WithDeclaredSize(good, 0, 48), JpegText(JERR_EMPTY_IMAGE)},
      {"declares 60000 x 60000", WithDeclaredSize(good, 60000, 60000), "Image too large (60000 x 60000 pixels)"},
      {"declares 20000 x 20000 without its data", WithDeclaredSize(good, 20000, 20000),
       "File too short for its image size (20000 x 20000 pixels)"},
  };
  for (const Case& c : cases) {
    const std::string outcome = Outcome([&] { DecodeJpeg(c.bytes); });
    if (!c.text.empty())
      EXPECT_EQ(outcome, c.text) << c.name;
    else
      EXPECT_NE(outcome, "decoded") << c.name;
  }
}

TEST(PictureDamageTest, LargeJpegsAreDecodedScaledByLibjpeg) {
  const Bytes jpeg = test::EncodeJpeg(400, 200, Gradient, 90);
  struct Case {
    int maxSide, width, height;
  };
  for (const Case& c : {Case{400, 400, 200}, Case{1000, 400, 200}, Case{200, 200, 100}, Case{199, 150, 75},
                        Case{100, 100, 50}, Case{49, 50, 25}}) {
    const Picture p = DecodeJpeg(jpeg, c.maxSide);
    EXPECT_EQ(p.width, c.width) << c.maxSide;
    EXPECT_EQ(p.height, c.height) << c.maxSide;
    EXPECT_EQ(p.rgba.size(), static_cast<std::size_t>(c.width) * c.height * 4);
  }
  // Scaled down, the picture is the same picture: its corners keep their colours.
  const Picture full = DecodeJpeg(jpeg);
  const Picture half = DecodeJpeg(jpeg, 200);
  const auto pixel = [](const Picture& p, int x, int y) { return &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4]; };
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixel(half, 199, 99)[c], pixel(full, 399, 199)[c], 12) << c;
}

TEST(PictureDamageTest, CmykAndYcckJpegsDecodeToTheirColours) {
  struct Case {
    const char* name;
    std::array<std::uint8_t, 4> stored;
    test::InkColourSpace space;
    bool adobe;
  };
  // Red: full magenta and yellow ink, no cyan or black.
  const Case cases[] = {
      {"Adobe CMYK (inverted)", {255, 0, 0, 255}, test::InkColourSpace::Cmyk, true},
      {"Adobe YCCK (inverted)", {255, 0, 0, 255}, test::InkColourSpace::Ycck, true},
      {"plain CMYK", {0, 255, 255, 0}, test::InkColourSpace::Cmyk, false},
  };
  for (const Case& c : cases) {
    const Picture p = DecodeJpeg(test::EncodeInkJpeg(16, 8, c.stored, c.space, c.adobe));
    ASSERT_EQ(p.width, 16) << c.name;
    EXPECT_GT(p.rgba[0], 240) << c.name;
    EXPECT_LT(p.rgba[1], 15) << c.name;
    EXPECT_LT(p.rgba[2], 15) << c.name;
    EXPECT_EQ(p.rgba[3], 255) << c.name;
  }
}

// --- Bitmaps -----------------------------------------------------------------

test::BmpParts Solid24(int width, int height) {
  test::BmpParts b;
  b.width = width;
  b.height = height;
  b.pixels = test::Rows24(width, height, [](int, int) { return Rgb{10, 20, 30}; });
  return b;
}

TEST(PictureDamageTest, InvalidBitmapsAreRefusedBeforeAnythingLarge) {
  struct Case {
    const char* name;
    test::BmpParts parts;
  };
  std::vector<Case> cases;
  const auto add = [&cases](const char* name, const std::function<void(test::BmpParts&)>& damage) {
    test::BmpParts b = Solid24(4, 4);
    damage(b);
    cases.push_back({name, b});
  };
  add("header only", [](test::BmpParts& b) { b.pixels.clear(); });
  add("last row cut", [](test::BmpParts& b) { b.pixels.resize(b.pixels.size() - 4); });
  add("width 0", [](test::BmpParts& b) { b.width = 0; });
  add("height 0", [](test::BmpParts& b) { b.height = 0; });
  add("negative width", [](test::BmpParts& b) { b.width = -4; });
  add("1 x 65535 with 9 KB", [](test::BmpParts& b) { b.width = 1, b.height = 65535, b.pixels.assign(9000, 7); });
  add("16384 x 16384 with 9 KB", [](test::BmpParts& b) { b.width = b.height = 16384, b.pixels.assign(9000, 7); });
  add("40000 x 40000", [](test::BmpParts& b) { b.width = b.height = 40000; });
  add("smallest height", [](test::BmpParts& b) { b.height = INT32_MIN; });
  add("two planes", [](test::BmpParts& b) { b.planes = 2; });
  add("7 bits a pixel", [](test::BmpParts& b) { b.bitsPerPixel = 7; });
  add("unknown compression", [](test::BmpParts& b) { b.compression = 4; });
  add("unknown header size", [](test::BmpParts& b) { b.infoSize = 20; });
  add("pixels beyond the file", [](test::BmpParts& b) { b.pixelOffset = 5000; });
  add("pixels inside the header", [](test::BmpParts& b) { b.pixelOffset = 20; });
  add("palette beyond the file", [](test::BmpParts& b) { b.bitsPerPixel = 8, b.pixels.clear(); });
  add("300 palette colours for 8 bits", [](test::BmpParts& b) {
    b.bitsPerPixel = 8, b.colorsUsed = 300, b.palette.assign(300, 0), b.pixels.assign(16, 0);
  });
  // Run-length bitmaps of 4 x 4 with two palette colours, damaged in their
  // codes or in the header field named.
  const auto runLength = [](test::BmpParts& b, std::uint32_t compression, std::vector<std::uint8_t> codes) {
    b.compression = compression;
    b.bitsPerPixel = compression == 1 ? 8 : 4;
    b.palette.assign(2, 0xFF0000);
    b.colorsUsed = 2;
    b.pixels = std::move(codes);
  };
  add("RLE8 without its end", [&](test::BmpParts& b) { runLength(b, 1, {4, 1, 0, 0}); });
  add("RLE8 rows beyond the height", [&](test::BmpParts& b) {
    runLength(b, 1, {4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 1});
  });
  add("RLE8 stored top-down", [&](test::BmpParts& b) { runLength(b, 1, {0, 1}), b.height = -4; });
  add("RLE8 literal cut", [&](test::BmpParts& b) { runLength(b, 1, {0, 4, 1, 1}); });
  add("RLE4 with 8 bits a pixel", [&](test::BmpParts& b) { runLength(b, 2, {0, 1}), b.bitsPerPixel = 8; });
  add("RLE8 run after a move to beyond the top row",
      [&](test::BmpParts& b) { runLength(b, 1, {0, 2, 0, 4, 1, 0, 0, 1}); });
  // 80 KB of codes, plausible for the declared size, each moving 255 rows up:
  // the 63rd leaves the picture. Refused before the 1 GB picture is taken.
  for (const std::uint32_t compression : {1u, 2u})
    add(compression == 1 ? "RLE8 16000 x 16000 moved beyond the top" : "RLE4 16000 x 16000 moved beyond the top",
        [&, compression](test::BmpParts& b) {
          std::vector<std::uint8_t> codes;
          for (int i = 0; i < 20000; ++i) codes.insert(codes.end(), {0, 2, 0, 255});
          runLength(b, compression, std::move(codes));
          b.width = b.height = 16000;
        });
  for (const Case& c : cases)
    EXPECT_EQ(Outcome([&] { DecodeBmp(test::MakeBmp(c.parts)); }), "Bitmap image is not valid") << c.name;
  EXPECT_EQ(Outcome([] { DecodeBmp(Bytes(54, 0)); }), "Bitmap image is not valid") << "zeros";
}

std::array<std::uint8_t, 4> PixelAt(const Picture& p, int x, int y) {
  const std::uint8_t* q = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
  return {q[0], q[1], q[2], q[3]};
}

TEST(PictureDamageTest, EveryKindOfValidBitmapDecodes) {
  using Px = std::array<std::uint8_t, 4>;
  const Px red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
  const std::vector<std::uint32_t> palette{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  struct Case {
    const char* name;
    test::BmpParts parts;
    // Expected pixels of the top row then the bottom row of a 2 x 2 picture.
    Px topLeft, topRight, bottomLeft, bottomRight;
  };
  std::vector<Case> cases;
  const auto add = [&](const char* name, int bpp, std::uint32_t compression, std::vector<std::uint8_t> pixels,
                       Px tl, Px tr, Px bl, Px br, const std::function<void(test::BmpParts&)>& more = {}) {
    test::BmpParts b;
    b.width = 2;
    b.height = 2;
    b.bitsPerPixel = static_cast<std::uint16_t>(bpp);
    b.compression = compression;
    if (bpp <= 8) {
      b.palette = bpp == 1 ? std::vector<std::uint32_t>(palette.begin(), palette.begin() + 2) : palette;
      b.colorsUsed = static_cast<std::uint32_t>(b.palette.size());
    }
    b.pixels = std::move(pixels);
    if (more) more(b);
    cases.push_back({name, b, tl, tr, bl, br});
  };
  // Bottom row first: blue, white; then the top row: red, green.
  add("1 bit", 1, 0, {0b00000000, 0, 0, 0, 0b01000000, 0, 0, 0}, red, green, red, red);
  add("4 bits", 4, 0, {0x23, 0, 0, 0, 0x01, 0, 0, 0}, red, green, blue, white);
  add("8 bits", 8, 0, {2, 3, 0, 0, 0, 1, 0, 0}, red, green, blue, white);
  add("8 bits, top-down", 8, 0, {0, 1, 0, 0, 2, 3, 0, 0}, red, green, blue, white,
      [](test::BmpParts& b) { b.height = -2; });
  add("core header, 8 bits", 8, 0, {2, 3, 0, 0, 0, 1, 0, 0}, red, green, blue, white,
      [](test::BmpParts& b) {
        b.infoSize = 12;  // no count of colours: the palette has all 256
        b.palette.resize(256);
      });
  add("16 bits 5-5-5", 16, 0, {0x1F, 0x00, 0xFF, 0x7F, 0x00, 0x7C, 0xE0, 0x03}, red, green, blue, white);
  add("16 bits 5-6-5 fields", 16, 3, {0x1F, 0x00, 0xFF, 0xFF, 0x00, 0xF8, 0xE0, 0x07}, red, green, blue, white,
      [](test::BmpParts& b) { b.masks = {0xF800, 0x07E0, 0x001F}; });
  add("24 bits", 24, 0, {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0}, red, green, blue, white);
  add("32 bits, fourth byte 0", 32, 0, {255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0}, red, green, blue,
      white);
  add("RLE8", 8, 1, {1, 2, 1, 3, 0, 0, 1, 0, 1, 1, 0, 1}, red, green, blue, white);
  // Bottom row: three literal indices, the third beyond the width; top row: a
  // move one pixel right (the skipped pixel keeps entry 0), then a run of one.
  add("RLE8 literal and delta", 8, 1, {0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 1, 0, 1, 1, 0, 1}, red, green, blue, white);
  add("RLE4", 4, 2, {2, 0x23, 0, 0, 2, 0x01, 0, 1}, red, green, blue, white);
  // The top row, then a move up to just beyond it: nothing is left to code.
  add("RLE8 moved to the top edge", 8, 1, {1, 2, 1, 3, 0, 0, 1, 0, 1, 1, 0, 2, 0, 1, 0, 1}, red, green, blue, white);
  // A move right beyond the width: the rest of the row is dropped.
  add("RLE8 moved beyond the right edge", 8, 1, {1, 2, 1, 3, 0, 2, 5, 0, 2, 2, 0, 0, 1, 0, 1, 1, 0, 1}, red, green,
      blue, white);
  for (const Case& c : cases) {
    Picture p;
    ASSERT_NO_THROW(p = DecodeBmp(test::MakeBmp(c.parts))) << c.name;
    ASSERT_EQ(p.width, 2) << c.name;
    ASSERT_EQ(p.height, 2) << c.name;
    EXPECT_EQ(PixelAt(p, 0, 0), c.topLeft) << c.name;
    EXPECT_EQ(PixelAt(p, 1, 0), c.topRight) << c.name;
    EXPECT_EQ(PixelAt(p, 0, 1), c.bottomLeft) << c.name;
    EXPECT_EQ(PixelAt(p, 1, 1), c.bottomRight) << c.name;
  }
}

TEST(PictureDamageTest, LargeBitmapsAreShrunkWhileDecoded) {
  const auto colour = [](int x, int y) { return Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7}; };
  test::BmpParts b;
  b.width = 250;
  b.height = 100;
  b.pixels = test::Rows24(250, 100, colour);
  const Picture p = DecodeBmp(test::MakeBmp(b), 100);
  ASSERT_EQ(p.width, 84);  // every third pixel
  ASSERT_EQ(p.height, 34);
  for (const auto& [x, y] : {std::pair{0, 0}, {83, 0}, {10, 33}, {83, 33}})
    EXPECT_EQ(PixelAt(p, x, y), (std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(3 * x),
                                                              static_cast<std::uint8_t>(3 * y), 7, 255}))
        << x << "," << y;
}

// --- PNG and WebP -----------------------------------------------------------

TEST(PictureDamageTest, PngAndWebpDecodeAndShrinkAndRefuseDamage) {
  const Bytes png = test::EncodePng(30, 20, Gradient);
  const Bytes webp = test::EncodeWebp(30, 20, Gradient);
  for (const auto& [name, picture] : {std::pair{"png", DecodePng(png)}, {"webp", DecodeWebp(webp)}}) {
    ASSERT_EQ(picture.width, 30) << name;
    ASSERT_EQ(picture.height, 20) << name;
    EXPECT_EQ(PixelAt(picture, 29, 19), (std::array<std::uint8_t, 4>{203, 95, 90, 255})) << name;
  }
  const Picture small = DecodePng(png, 10);
  EXPECT_EQ(small.width, 10);
  EXPECT_EQ(small.height, 7);
  const Picture smallWebp = DecodeWebp(webp, 15);
  EXPECT_EQ(smallWebp.width, 15);
  EXPECT_EQ(smallWebp.height, 10);

  EXPECT_EQ(Outcome([&] { DecodePng(Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2))); })
                .rfind("PNG error: ", 0),
            0u);
  EXPECT_EQ(Outcome([] { DecodePng(Bytes{1, 2, 3}); }).rfind("PNG error: ", 0), 0u);
  EXPECT_EQ(Outcome([&] { DecodeWebp(Bytes(webp.begin(), webp.begin() + static_cast<std::ptrdiff_t>(webp.size() / 2))); }),
            "WebP error: file cut short");
  EXPECT_EQ(Outcome([] { DecodeWebp(Bytes{1, 2, 3}); }).rfind("WebP error: ", 0), 0u);
}

TEST(PictureDamageTest, DamagedWebpAnimationsAreErrorsSayingWhatLibwebpFound) {
  const auto grey = [](int, int) { return Rgb{90, 90, 90}; };
  const Bytes good = test::EncodeAnimatedWebp(40, 30, {{0, 0, 40, 30, grey}, {0, 0, 40, 30, grey}});
  ASSERT_EQ(Outcome([&] { DecodeWebp(good); }), "decoded");
  struct Case {
    const char* name;
    Bytes bytes;
    std::string text;
  };
  const Case cases[] = {
      {"cut in the first frame", Bytes(good.begin(), good.begin() + 60), "WebP error: file cut short"},
      {"cut in the second frame", Bytes(good.begin(), good.end() - 10), "WebP error: file cut short"},
      {"no frame", test::EncodeAnimatedWebp(40, 30, {}), "WebP error: damaged or not WebP data"},
      {"first frame beyond the canvas", test::EncodeAnimatedWebp(40, 30, {{30, 20, 20, 12, grey}}),
       "WebP error: damaged or not WebP data"},
      {"canvas 20000 x 20000", test::EncodeAnimatedWebp(20000, 20000, {{0, 0, 8, 8, grey}}),
       "WebP error: unsupported feature or size"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Outcome([&] { DecodeWebp(c.bytes); }), c.text) << c.name;
}

// --- Files ------------------------------------------------------------------

TEST(PictureDamageTest, OnlyRegularFilesAreOpened) {
  test::TempDir dir;
  const std::string fifo = (dir / "pipe.jpg").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zero.jpg");
  std::filesystem::create_directory(dir / "folder.png");
  for (const std::string& path : {fifo, (dir / "zero.jpg").string(), (dir / "folder.png").string()}) {
    try {
      LoadPictureFile(path);
      ADD_FAILURE() << path << " loaded";
    } catch (const PictureError& e) {
      EXPECT_EQ(std::string(e.what()), "Could not open file: " + path);
      EXPECT_EQ(e.kind(), PictureError::Kind::CannotOpen);
    }
  }
}

TEST(PictureDamageTest, EveryFormatLoadsFromItsFileAndTruncatedFilesFail) {
  test::TempDir dir;
  struct Case {
    const char* name;
    Bytes bytes;
    const char* errorStart;
  };
  const Case cases[] = {
      {"a.jpg", test::EncodeJpeg(30, 20, Gradient), ": Premature end of JPEG file"},
      {"b.bmp", test::MakeBmp(Solid24(30, 20)), ": Bitmap image is not valid"},
      {"c.PNG", test::EncodePng(30, 20, Gradient), ": PNG error: "},
      {"d.webp", test::EncodeWebp(30, 20, Gradient), ": WebP error: file cut short"},
  };
  for (const Case& c : cases) {
    test::WriteBytes(dir / c.name, c.bytes);
    const Picture p = LoadPictureFile((dir / c.name).string(), 10);
    EXPECT_LE(std::max(p.width, p.height), 10) << c.name;
    EXPECT_GT(p.width, 0) << c.name;
    test::WriteBytes(dir / c.name, Bytes(c.bytes.begin(), c.bytes.begin() + static_cast<std::ptrdiff_t>(c.bytes.size() * 2 / 3)));
    EXPECT_EQ(Outcome([&] { LoadPictureFile((dir / c.name).string()); }).rfind((dir / c.name).string() + c.errorStart, 0),
              0u)
        << c.name;
  }
}

}  // namespace
}  // namespace velmora
