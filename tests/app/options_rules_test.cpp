// The options dialog's rules that every front end follows.

#include <gtest/gtest.h>

#include <string>

#include "dialog_controls.h"
#include "options_rules.h"
#include "record_text.h"

namespace velmora {
namespace {

TEST(OptionsRulesTest, EnablingFollowsTheTwoBoxes) {
  EXPECT_EQ(EnabledFor(false, false), (EnabledControls{true, true, false}));
  EXPECT_EQ(EnabledFor(true, false), (EnabledControls{false, true, false}));
  EXPECT_EQ(EnabledFor(false, true), (EnabledControls{true, false, true}));
}

TEST(OptionsRulesTest, EverySettingsControlButTwoMarksCustom) {
  for (const Field f : kDialogFieldOrder) {
    SCOPED_TRACE(std::string(Info(f).name));
    EXPECT_EQ(ChangeMarksCustom(f), f != Field::UseCustomImage && f != Field::PreviewOnStyleChange);
  }
}

TEST(OptionsRulesTest, EveryPictureKindTheLoaderReadsIsOffered) {
  const std::string all(kPictureFilters.front().patterns);
  for (const char* pattern : {"*.jpg", "*.jpeg", "*.bmp", "*.png", "*.webp"}) {
    SCOPED_TRACE(pattern);
    EXPECT_NE(all.find(pattern), std::string::npos);
    bool own = false;
    for (const PictureFilter& f : kPictureFilters) own = own || f.patterns == pattern;
    EXPECT_TRUE(own) << "a filter of its own";
  }
  EXPECT_EQ(kPictureFilters.front().name, "All supported fromats");
}

TEST(OptionsRulesTest, TypedTextChoosesAnEntryByNameOrKeepsTheLastChoice) {
  constexpr std::string_view items[] = {"Computing", "Inferno", "Chemistry", "Space", "Matrix"};
  struct Case {
    const char* typed;
    int chosen;
  };
  for (const Case c : {Case{"Space", 3}, Case{"space", 3}, Case{"MATRIX", 4}, Case{"Nebula", 1}, Case{"", 1},
                       Case{"Spac", 1}, Case{"Space ", 1}}) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(ListChoice(items, c.typed, 1), c.chosen);
  }
}

TEST(RecordTextTest, TextIsCutAtWholeCharactersWithin255Bytes) {
  const std::string umlaut = "\xC3\xB6";  // ö, two bytes
  const std::string euro = "\xE2\x82\xAC";  // €, three bytes
  struct Case {
    const char* what;
    std::string text;
    std::string kept;
  };
  const Case cases[] = {
      {"short", "C:\\Pictures\\a.jpg", "C:\\Pictures\\a.jpg"},
      {"255 ASCII", std::string(255, 'a'), std::string(255, 'a')},
      {"300 ASCII", std::string(300, 'a'), std::string(255, 'a')},
      {"a two-byte character across the limit", std::string(254, 'a') + umlaut, std::string(254, 'a')},
      {"a three-byte character across the limit", std::string(253, 'a') + euro, std::string(253, 'a')},
      {"128 two-byte characters", [&] { std::string t; for (int i = 0; i < 128; ++i) t += umlaut; return t; }(),
       [&] { std::string t; for (int i = 0; i < 127; ++i) t += umlaut; return t; }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ToRecordText(c.text), c.kept);
    EXPECT_EQ(FitsRecordText(c.text), c.text == c.kept);
  }
}

}  // namespace
}  // namespace velmora
