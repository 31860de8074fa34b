// The options dialog's controls as the session drives them: which are enabled,
// and the picture chosen with "Browse".

#include <string>

#include "options_rules.h"
#include "session_fixture.h"

namespace velmora::test {
namespace {

using SessionControlsTest = SessionFixture;

TEST_F(SessionControlsTest, TheEnablingFollowsTheBoxesAsShownAndAsChanged) {
  StyleRecord custom = Style("", 120);
  custom.Set(Field::RandomRadius, 1);
  StyleRecord plain = Style("A", 60);
  StartWith({custom, plain});
  EXPECT_EQ(dialog.enabled, EnabledFor(true, false)) << "as the settings in force";

  struct Step {
    const char* what;
    Field box;
    int ticked;
    EnabledControls enabled;
  };
  const Step steps[] = {
      {"custom picture ticked", Field::UseCustomImage, 1, EnabledFor(true, true)},
      {"random radius cleared", Field::RandomRadius, 0, EnabledFor(false, true)},
      {"custom picture cleared", Field::UseCustomImage, 0, EnabledFor(false, false)},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    dialog.UserSets(step.box, step.ticked);
    EXPECT_EQ(dialog.enabled, step.enabled);
  }

  dialog.UserSets(Field::RandomRadius, 1);
  dialog.list.Choose(1);
  EXPECT_EQ(dialog.enabled, EnabledFor(false, false)) << "as the chosen style";
}

TEST_F(SessionControlsTest, APictureChosenIsTakenOnlyWhenTheRecordHoldsItsPath) {
  session.StartEngine();
  struct Case {
    const char* what;
    std::string path;
    bool taken;
  };
  const Case cases[] = {
      {"short", "/home/u/a.jpg", true},
      {"255 bytes", "/" + std::string(250, 'a') + ".jpg", true},
      {"256 bytes", "/" + std::string(251, 'a') + ".jpg", false},
      {"256 bytes, the last character of two", "/" + std::string(250, 'a') + ".jp\xC3\xA9", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialog.messages.clear();
    EXPECT_EQ(session.PictureChosen(c.path), c.taken);
    if (c.taken)
      EXPECT_TRUE(dialog.messages.empty());
    else
      EXPECT_EQ(dialog.messages, (std::vector<std::pair<std::string, std::string>>{
                                     {kPathTooLongText, kPathTooLongCaption}}));
  }
}

}  // namespace
}  // namespace velmora::test
