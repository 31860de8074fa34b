// The text of error boxes: the file on lines of its own, no line wider than the box
// may grow, the message's own words unchanged.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "error_text.h"
#include "picture.h"
#include "styles_file_error.h"

namespace velmora {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

std::string Joined(const std::vector<std::string>& lines, std::size_t first, std::size_t last) {
  std::string text;
  for (std::size_t i = first; i < last; ++i) text += lines[i];
  return text;
}

struct Case {
  const char* name;
  std::string message;
  std::string file;
  std::string expected;
};

class ErrorTextLayout : public ::testing::TestWithParam<Case> {};

TEST_P(ErrorTextLayout, GivesTheFileLinesOfItsOwn) {
  EXPECT_EQ(ErrorText(GetParam().message, GetParam().file, 30), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorTextLayout,
    ::testing::Values(
        Case{"ShortTextWithoutFileStaysAsItIs", "JPEG error #53", "", "JPEG error #53"},
        Case{"FileNamedAtTheEnd", "Could not open file: C:\\Users\\J\u00f6rg\\Gr\u00f6\u00dfe.jpg",
             "C:\\Users\\J\u00f6rg\\Gr\u00f6\u00dfe.jpg", "Could not open file:\nC:\\Users\\J\u00f6rg\\Gr\u00f6\u00dfe.jpg"},
        Case{"FileTheTextDoesNotName", "Bitmap image is not valid", "/home/jo/b.bmp",
             "Bitmap image is not valid\n/home/jo/b.bmp"},
        Case{"ClosingPunctuationStaysWithTheFile",
             "Could not save the styles to /home/jo/QuvaneStyles.dat: Permission denied", "/home/jo/QuvaneStyles.dat",
             "Could not save the styles to\n/home/jo/QuvaneStyles.dat:\nPermission denied"},
        Case{"PathBreaksAfterSeparators", "Bitmap image is not valid",
             "/home/jo/Pictures/Holidays 2025/Lake shore at dawn.bmp",
             "Bitmap image is not valid\n/home/jo/Pictures/\nHolidays 2025/\nLake shore at dawn.bmp"},
        Case{"ProseBreaksAtSpaces", "Unknown picture file extension (.gif) in the picture chosen before", "",
             "Unknown picture file extension\n(.gif) in the picture chosen\nbefore"},
        Case{"CharactersCountNotBytes", "x", "\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6.bmp",
             "x\n\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6\u00f6.bmp"},
        Case{"WideCharactersCountTwo", "x",
             "\u65e5\u672c\u8a9e\u65e5\u672c\u8a9e\u65e5\u672c\u8a9e\u65e5\u672c\u8a9e\u65e5\u672c\u8a9e.png",
             "x\n\u65e5\u672c\u8a9e\u65e5\u672c\u8a9e\u65e5\u672c\u8a9e\u65e5\u672c\u8a9e\u65e5\u672c\u8a9e\n.png"}),
    [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

// A name wider than a line is cut between characters, never inside one, and
// nothing of it is lost.
TEST(ErrorText, LongNamesAreCutBetweenCharacters) {
  std::string name;
  for (int i = 0; i < 50; ++i) name += "\u00e4b";
  const std::string path = "C:\\" + name + ".jpg";
  const std::vector<std::string> lines = Lines(ErrorText("Could not open file: " + path, path));
  ASSERT_EQ(lines.size(), 3u) << "the name fills the line after the drive, then the next";
  EXPECT_EQ(lines[0], "Could not open file:");
  EXPECT_EQ(Joined(lines, 1, lines.size()), path);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::size_t characters = 0;
    for (const char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_LE(characters, kErrorLineColumns) << line;
    EXPECT_NE(static_cast<unsigned char>(line.front()) & 0xC0, 0x80u) << "a line starts inside a character";
  }
}

TEST(ErrorText, ErrorsThatKnowTheirFileGiveIt) {
  const std::string file = "/srv/pictures/a.bmp";
  EXPECT_EQ(ErrorText(PictureError(PictureError::Kind::Undecodable, "Bitmap image is not valid", file)),
            "Bitmap image is not valid\n" + file);
  const StylesFileError styles(std::make_error_code(std::errc::permission_denied), "Could not save the styles to " + file,
                               file);
  const std::vector<std::string> lines = Lines(ErrorText(styles));
  ASSERT_EQ(lines.size(), 3u) << ErrorText(styles);
  EXPECT_EQ(lines[0], "Could not save the styles to");
  EXPECT_EQ(lines[1], file + ":");
  EXPECT_EQ(ErrorText(std::runtime_error("No picture file is chosen")), "No picture file is chosen");
}

}  // namespace
}  // namespace velmora
