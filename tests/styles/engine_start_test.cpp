#include <system_error>

#include "null_options_dialog.h"
#include "styles_fixture.h"

namespace velmora::test {
namespace {

using EngineStartTest = StylesFixture;

TEST_F(EngineStartTest, WithoutAWholeRecordTheEngineStartsOnTheDefaults) {
  struct Case {
    const char* what;
    std::optional<std::size_t> fileBytes;  // nothing: no file
  };
  for (const Case c : {Case{"no file", std::nullopt}, Case{"empty file", 0u}, Case{"655 bytes", 655u}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(file());
    if (c.fileBytes) WriteBytes(file(), std::vector<std::uint8_t>(*c.fileBytes, 0x11));
    state().StyleCount = 3;
    state().SelectedStyle = 2;

    store.InitEngine();
    EXPECT_EQ(state().StyleCount, 1);
    EXPECT_EQ(state().SelectedStyle, 0);
    EXPECT_EQ(state().CurrentSettings.Int(Field::MoleculeCount), 120);
    EXPECT_EQ(dialog.list.entries, std::vector<std::string>{"Custom"});
    EXPECT_EQ(dialog.list.SelectedText(), "Custom");
    EXPECT_TRUE(dialog.previewBox) << "the preview box starts ticked";
    EXPECT_EQ(MoleculeGroupsInScene(), 120u);
    EXPECT_TRUE(dialog.timerEnabled);
    EXPECT_TRUE(state().StylesReady);
    EXPECT_EQ(std::filesystem::exists(file()), c.fileBytes.has_value()) << "starting writes nothing";

    store.SaveStyles();
    const std::vector<std::uint8_t> saved = ReadBytes(file());
    ASSERT_EQ(saved.size(), 656u);
    EXPECT_EQ(saved[0], 120);
    EXPECT_EQ(saved[592], 0);
    EXPECT_EQ(saved[593], 1);
  }
}

TEST_F(EngineStartTest, WithAFileTheEngineStartsOnItsSelectedStyle) {
  StyleRecord custom = Style("", 120);
  custom.SetByte(592, 1);
  custom.SetByte(593, 0);
  const StyleRecord a = Style("A", 60);
  WriteBytes(file(), FileOf({custom, a}));

  store.InitEngine();
  EXPECT_EQ(state().CurrentSettings, a);
  EXPECT_EQ(dialog.list.entries, (std::vector<std::string>{"Custom", "A"}));
  EXPECT_EQ(dialog.list.SelectedText(), "A");
  EXPECT_EQ(dialog.Shown(Field::MoleculeCount), 60);
  EXPECT_FALSE(dialog.previewBox);
  EXPECT_EQ(MoleculeGroupsInScene(), 60u);
  EXPECT_TRUE(state().StylesReady);
}

TEST_F(EngineStartTest, AFailedStepEndsTheStartWithTheGuardDown) {
  StyleRecord custom = Style("", 120);
  custom.Set(Field::UseCustomImage, 1);
  custom.SetText(Field::CustomImagePath, (dir / "missing.jpg").string());
  WriteBytes(file(), FileOf({custom}));
  EXPECT_THROW(store.InitEngine(), PictureError);
  EXPECT_FALSE(state().StylesReady);
  EXPECT_EQ(MoleculeGroupsInScene(), 0u);

  WriteBytes(file(), FileOf({Style("", 120)}));
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(file().c_str(), kNobody, kNobody), 0);
  }
  std::filesystem::permissions(file(), std::filesystem::perms::owner_write);
  const int fills = dialog.settingsToDialogCalls;
  ExpectAsUnprivilegedUser([&]() -> std::string {
    try {
      store.InitEngine();
      return "an unreadable file started the engine";
    } catch (const std::system_error& e) {
      if (e.what() != "Could not read the styles from " + file().string() + ": Permission denied") return e.what();
    }
    if (state().StylesReady) return "StylesReady is true";
    return dialog.settingsToDialogCalls == fills ? "" : "the controls were filled";
  });
}

TEST_F(EngineStartTest, ANullDialogStartsTheEngineWithoutWriting) {
  for (const bool withFile : {false, true}) {
    SCOPED_TRACE(withFile);
    std::filesystem::remove(file());
    if (withFile) {
      StyleRecord custom = Style("", 120);
      custom.SetByte(592, 1);
      WriteBytes(file(), FileOf({custom, Style("A", 70)}));
    }
    Engine headless(SolidPictures(), [] { return 1u; });
    NullOptionsDialog none;
    StylesStore start(headless, none);

    start.InitEngine();
    EXPECT_TRUE(headless.state().StylesReady);
    EXPECT_EQ(headless.state().CurrentSettings.Int(Field::MoleculeCount), withFile ? 70 : 120);
    EXPECT_EQ(headless.scene().graph.root().children().size() - 8, withFile ? 70u : 120u);
    EXPECT_EQ(std::filesystem::exists(file()), withFile);
  }
}

}  // namespace
}  // namespace velmora::test
