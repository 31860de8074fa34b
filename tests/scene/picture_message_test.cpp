// What a refused picture file says: its path first, then what its decoder
// found, in words, the same way for every format.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture.h"
#include "picture_encoders.h"
#include "test_pictures.h"

namespace velmora {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Rgb = std::array<std::uint8_t, 3>;

Rgb Gradient(int x, int y) { return {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5), 90}; }

Bytes FirstHalf(const Bytes& bytes) {
  return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
}

TEST(PictureMessageTest, RefusalsNameTheFileAndSayWhatIsWrong) {
  test::TempDir dir;
  const Bytes text{'h', 'e', 'l', 'l', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', '!'};
  Bytes markerAndZeros(4000, 0);
  markerAndZeros[0] = 0xFF;
  markerAndZeros[1] = 0xD8;
  struct Case {
    const char* name;
    Bytes bytes;
    std::string text;  // what follows "<path>: ", or its start where prefix is set
    bool prefix = false;
  };
  const Case cases[] = {
      {"text.jpg", text, "Not a JPEG file: starts with 0x68 0x65"},
      {"cut.jpg", FirstHalf(test::EncodeJpeg(40, 30, Gradient)), "Premature end of JPEG file"},
      {"marker and zeros.jpeg", markerAndZeros, "Premature end of JPEG file"},
      {"empty.JPG", {}, "Premature end of JPEG file"},
      {"text.bmp", text, "Bitmap image is not valid"},
      {"cut.bmp", FirstHalf(test::SolidBmp(20, 20, 1, 2, 3)), "Bitmap image is not valid"},
      {"text.png", text, "PNG error: ", true},
      {"cut.png", FirstHalf(test::EncodePng(40, 30, Gradient)), "PNG error: ", true},
      {"text.webp", text, "WebP error: damaged or not WebP data"},
      {"cut.webp", FirstHalf(test::EncodeWebp(40, 30, Gradient)), "WebP error: file cut short"},
      {"text.gif", text, "Unknown picture file extension (.gif)"},
  };
  for (const Case& c : cases) {
    const std::string path = (dir / c.name).string();
    test::WriteBytes(path, c.bytes);
    try {
      LoadPictureFile(path);
      ADD_FAILURE() << c.name << " loaded";
    } catch (const PictureError& e) {
      const std::string message = e.what();
      const std::string expected = path + ": " + c.text;
      if (c.prefix) {
        EXPECT_EQ(message.rfind(expected, 0), 0u) << message;
        EXPECT_GT(message.size(), expected.size() + 3) << "the library's own words follow: " << message;
      } else {
        EXPECT_EQ(message, expected);
      }
      EXPECT_EQ(e.file(), path);
    }
  }
}

}  // namespace
}  // namespace velmora
