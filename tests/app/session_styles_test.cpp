#include <optional>

#include "session_fixture.h"

namespace velmora::test {
namespace {

// "Custom", A, B, C. B's molecule count and light intensity lie outside the
// controls' ranges, so a pass through the dialog shows.
class StyleListTest : public SessionFixture {
 protected:
  void Start(bool previewTicked) {
    custom = Style("", 120);
    custom.SetByte(593, previewTicked ? 1 : 0);
    a = Style("A", 60);
    b = Style("B", 30);
    b.Set(Field::LightIntensity, 60);
    c = Style("C", 150);
    StartWith({custom, a, b, c});
    fileAtStart = ReadBytes(file());
  }

  std::vector<std::string> Entries() const { return dialog.list.entries; }

  StyleRecord custom, a, b, c;
  std::vector<std::uint8_t> fileAtStart;
};

TEST_F(StyleListTest, DeleteRemovesTheChosenStyleAndShowsCustom) {
  struct Case {
    int chosen;
    std::vector<std::string> left;
  };
  for (const Case& k : {Case{1, {"Custom", "B", "C"}}, Case{2, {"Custom", "A", "C"}}, Case{3, {"Custom", "A", "B"}}}) {
    SCOPED_TRACE(k.chosen);
    Start(false);
    dialog.list.Choose(k.chosen);
    const StyleRecord chosen = state().CurrentSettings;

    session.DeleteStyle();
    EXPECT_EQ(state().StyleCount, 3);
    EXPECT_EQ(Entries(), k.left);
    EXPECT_EQ(dialog.list.SelectedText(), "Custom");
    EXPECT_EQ(state().SelectedStyle, 0) << "the selection matches the list";
    EXPECT_EQ(state().CurrentSettings, chosen) << "the settings in force stay";
    for (int i = 1; i < 3; ++i) EXPECT_EQ(element(i).Text(Field::StyleName), k.left[static_cast<std::size_t>(i)]);
    EXPECT_EQ(ReadBytes(file()), fileAtStart) << "only the next save writes the file";

    store.SaveStyles();
    const std::vector<std::uint8_t> saved = ReadBytes(file());
    ASSERT_EQ(saved.size(), 3u * 656);
    EXPECT_EQ(saved[592], 0);
  }
}

TEST_F(StyleListTest, DeletingCustomIsRefused) {
  Start(false);
  dialog.list.Choose(0);
  session.DeleteStyle();
  ASSERT_EQ(dialog.messages.size(), 1u);
  EXPECT_EQ(dialog.messages[0].first, "Can not delete built-in \"Custom\" style");
  EXPECT_EQ(dialog.messages[0].second, "Sorry, this style can not be deleted");
  EXPECT_EQ(state().StyleCount, 4);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Custom", "A", "B", "C"}));
}

TEST_F(StyleListTest, TypedTextActsOnlyWhenItNamesAStyle) {
  struct Case {
    const char* typed;
    int named;  // -1: no style
  };
  for (const Case k : {Case{"B", 2}, Case{"Custom", 0}, Case{"b", -1}, Case{"", -1}, Case{"A ", -1}}) {
    SCOPED_TRACE(k.typed);
    Start(false);
    dialog.list.Choose(1);
    const int fills = dialog.settingsToDialogCalls;

    dialog.list.Type(k.typed);
    EXPECT_TRUE(state().StylesReady);
    if (k.named < 0) {
      EXPECT_EQ(state().SelectedStyle, 1);
      EXPECT_EQ(state().CurrentSettings, a);
      EXPECT_EQ(dialog.settingsToDialogCalls, fills);
    } else {
      EXPECT_EQ(state().SelectedStyle, k.named);
      EXPECT_EQ(dialog.list.SelectedIndex(), k.named);
      EXPECT_EQ(state().CurrentSettings.Int(Field::MoleculeCount), element(k.named).Int(Field::MoleculeCount));
    }

    dialog.list.Type(k.typed);
    session.DeleteStyle();
    EXPECT_EQ(state().StyleCount, k.named > 0 ? 3 : 4);
    EXPECT_EQ(dialog.messages.size(), k.named == 0 ? 1u : 0u);
    dialog.messages.clear();
  }
}

TEST_F(StyleListTest, SaveAsStyleAppendsCurrentSettingsUnderTheEnteredName) {
  struct Case {
    std::optional<std::string> answer;
    int count;
    std::string lastEntry;
  };
  for (const Case& k : {Case{std::nullopt, 4, "C"}, Case{"Mine", 5, "Mine"}, Case{std::string(300, 'x'), 5, std::string(255, 'x')},
                        Case{" x ", 5, " x "}, Case{"A", 5, "A"}}) {
    SCOPED_TRACE(k.lastEntry);
    Start(false);
    dialog.UserSets(Field::MoleculeSize, 17);  // a control change is not yet in force
    const StyleRecord current = state().CurrentSettings;
    dialog.nameAnswer = k.answer;
    dialog.nameDialogs.clear();

    session.SaveCurrentAsStyle();
    ASSERT_EQ(dialog.nameDialogs.size(), 1u);
    EXPECT_EQ(dialog.nameDialogs[0].first, "New style name:");
    EXPECT_EQ(dialog.nameDialogs[0].second, "Your current settings will be saved as a new style");
    EXPECT_EQ(state().StyleCount, k.count);
    ASSERT_EQ(dialog.list.Count(), k.count);
    EXPECT_EQ(dialog.list.SelectedIndex(), k.count - 1);
    EXPECT_EQ(dialog.list.SelectedText(), k.lastEntry);
    EXPECT_EQ(state().SelectedStyle, 0);
    EXPECT_EQ(state().CurrentSettings, current);
    if (k.answer) {
      StyleRecord expected = current;
      expected.SetText(Field::StyleName, k.lastEntry);
      EXPECT_EQ(element(4), expected);
      EXPECT_EQ(element(4).Int(Field::MoleculeSize), current.Int(Field::MoleculeSize));
    }
    EXPECT_EQ(ReadBytes(file()), fileAtStart);
  }
}

TEST_F(StyleListTest, SaveAsStyleRefusesANameWithNothingToSee) {
  for (const std::string& name : {std::string(), std::string(" "), std::string(" \t \r\n"), std::string("\xC2\xA0\xE3\x80\x80 "),
                                  std::string(255, ' ') + "cut off"}) {
    SCOPED_TRACE("\"" + name + "\"");
    Start(false);
    dialog.nameAnswer = name;
    dialog.messages.clear();

    session.SaveCurrentAsStyle();
    ASSERT_EQ(dialog.messages.size(), 1u);
    EXPECT_EQ(dialog.messages[0].first, "A style needs a name: type one that is not only blanks.");
    EXPECT_EQ(dialog.messages[0].second, "No style name");
    EXPECT_EQ(state().StyleCount, 4);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Custom", "A", "B", "C"}));
    EXPECT_EQ(dialog.list.SelectedText(), "C") << "as after Cancel";
    EXPECT_FALSE(store.HasChangesToSave());
  }
}

TEST_F(StyleListTest, SaveAsStyleWithAFullListOnlySaysSo) {
  std::vector<StyleRecord> records(256, Style("S", 50));
  records[0] = Style("", 120);
  StartWith(records);
  dialog.nameAnswer = "one too many";

  session.SaveCurrentAsStyle();
  EXPECT_TRUE(dialog.nameDialogs.empty());
  ASSERT_EQ(dialog.messages.size(), 1u);
  EXPECT_EQ(dialog.messages[0].first, "The style list is full: delete a style before saving a new one.");
  EXPECT_EQ(dialog.messages[0].second, "Style list full");
  EXPECT_EQ(state().StyleCount, 256);
  EXPECT_EQ(dialog.list.Count(), 256);
}

TEST_F(StyleListTest, ChoosingAStyleFillsTheControlsWithoutMarkingCustom) {
  Start(false);
  const int events = dialog.settingsChangeEvents;
  dialog.list.Choose(2);

  EXPECT_GT(dialog.settingsChangeEvents, events) << "filling the controls must raise their change events";
  EXPECT_EQ(dialog.list.SelectedText(), "B");
  EXPECT_EQ(state().SelectedStyle, 2);
  StyleRecord expected = custom;
  expected.SetByte(592, 2);
  EXPECT_EQ(element(0), expected) << "no MarkCustom while the controls were filled";
  EXPECT_TRUE(state().StylesReady);
}

TEST_F(StyleListTest, ChoosingAStyleRebuildsAndSavesOnlyWithThePreviewBoxTicked) {
  for (const bool ticked : {false, true}) {
    SCOPED_TRACE(ticked);
    Start(ticked);
    ASSERT_EQ(MoleculeGroupsInScene(), 120u);
    dialog.list.Choose(2);

    EXPECT_EQ(dialog.Shown(Field::MoleculeCount), 40) << "the track bar shows B clamped";
    EXPECT_EQ(dialog.Shown(Field::LightIntensity), 40);
    EXPECT_EQ(element(0).Byte(592), 2);
    EXPECT_TRUE(optionsTimer.running);
    if (!ticked) {
      EXPECT_EQ(state().CurrentSettings, b);
      EXPECT_EQ(MoleculeGroupsInScene(), 120u);
      EXPECT_EQ(ReadBytes(file()), fileAtStart);
    } else {
      // The dialog's controls are taken back: B as the controls hold it.
      EXPECT_EQ(state().CurrentSettings.Int(Field::MoleculeCount), 40);
      EXPECT_EQ(state().CurrentSettings.Int(Field::LightIntensity), 40);
      EXPECT_EQ(MoleculeGroupsInScene(), 40u);
      const std::vector<std::uint8_t> saved = ReadBytes(file());
      ASSERT_EQ(saved.size(), 4u * 656);
      EXPECT_EQ(saved[592], 2);
      EXPECT_EQ(saved[593], 1);
    }
  }
}

// The record keeps what the box shows (the box writes through when it
// changes); OK and Apply take the settings from the controls, and the flag
// from the record, whatever the box shows.
TEST_F(StyleListTest, ApplyTakesThePreviewFlagFromTheRecord) {
  for (const bool flag : {false, true}) {
    SCOPED_TRACE(flag);
    std::filesystem::remove(file());
    Start(flag);
    dialog.previewBox = !flag;  // shown otherwise, without a change event
    session.Apply();
    EXPECT_EQ(element(0).Flag(Field::PreviewOnStyleChange), flag);
    EXPECT_EQ(ReadBytes(file()).at(593), flag ? 1 : 0);
  }
}

TEST_F(StyleListTest, MovingAControlSwitchesToCustomWithTheSettingsInForce) {
  Start(false);
  dialog.list.Choose(1);
  dialog.UserSets(Field::MoleculeSize, 17);

  EXPECT_EQ(dialog.list.SelectedText(), "Custom");
  EXPECT_EQ(state().SelectedStyle, 0);
  StyleRecord expected = a;
  expected.SetByte(592, 0);
  expected.SetByte(593, 0);  // element 0 keeps its preview box
  EXPECT_EQ(element(0), expected) << "A's settings without the moved control";
  EXPECT_EQ(state().CurrentSettings, a);
}

TEST_F(StyleListTest, ThePreviewBoxTakesEffectAtOnceAndSurvivesCopiesIntoCustom) {
  Start(true);
  ASSERT_TRUE(dialog.previewBox);
  dialog.UserTicksPreviewBox(false);
  EXPECT_EQ(element(0).Byte(593), 0);

  dialog.list.Choose(3);  // C carries 1 in byte 593
  EXPECT_FALSE(dialog.previewBox);
  EXPECT_EQ(MoleculeGroupsInScene(), 120u) << "a cleared box asks for no rebuild";
  EXPECT_EQ(ReadBytes(file()), fileAtStart);

  dialog.UserSets(Field::CameraZ, 3);  // MarkCustom copies C into element 0
  EXPECT_EQ(element(0).Byte(593), 0);
  store.SaveStyles();
  EXPECT_EQ(ReadBytes(file())[593], 0);

  dialog.UserTicksPreviewBox(true);
  dialog.list.Choose(1);
  EXPECT_EQ(MoleculeGroupsInScene(), 60u);
  EXPECT_EQ(ReadBytes(file())[593], 1);
}

}  // namespace
}  // namespace velmora::test
