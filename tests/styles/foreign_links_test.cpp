// Saves by root through links that another user planted: refused before anything
// is made or removed, as a user's own links are followed. Only root can plant a
// link in another user's name, so the tests run as root alone.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "styles_fixture.h"

namespace velmora::test {
namespace {

class ForeignLinksTest : public StylesFixture {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "planting another user's link takes root";
  }

  // A link at `at`, to `to`, owned by nobody.
  static void NobodysLink(const std::filesystem::path& to, const std::filesystem::path& at) {
    std::filesystem::create_symlink(to, at);
    ASSERT_EQ(::lchown(at.c_str(), kNobody, kNobody), 0);
  }
  static void NobodysFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
  }
  static uid_t Owner(const std::filesystem::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_uid;
  }
  // Everything below folder, by name.
  static std::vector<std::string> Listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      names.push_back(std::filesystem::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(ForeignLinksTest, ALinkOfAnotherUserIsNotWrittenThrough) {
  const std::filesystem::path rootOnly = dir / "root/secret";
  const std::filesystem::path elsewhere = dir / "root/folder";
  std::filesystem::create_directories(elsewhere);
  WriteBytes(rootOnly, {'s', 'e', 'c', 'r', 'e', 't'});
  std::filesystem::permissions(rootOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // A leftover-looking file beside the folder that a link names.
  const std::filesystem::path planted = dir / "root/folder.new-999999999-0";
  WriteBytes(planted, {1});
  const std::filesystem::path nobodys = dir / "nobody";
  // As /tmp: anyone may add a name, and only remove their own.
  const std::filesystem::path shared = dir / "shared";
  std::filesystem::create_directories(shared);
  std::filesystem::permissions(shared, std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
  struct Case {
    const char* what;
    std::filesystem::path folder;  // VELMORA_CONFIG_DIR
    std::filesystem::path link;    // nobody's, and named in the message
    std::filesystem::path to;
  };
  const Case cases[] = {
      {"the styles file: a link to a root-only file", nobodys, nobodys / "QuvaneStyles.dat", rootOnly},
      {"the styles file: a link to a folder", nobodys, nobodys / "QuvaneStyles.dat", elsewhere},
      {"the styles folder, in a folder anyone may write", shared / "velmora", shared / "velmora", nobodys},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(nobodys);
    std::filesystem::remove_all(shared / "velmora");
    NobodysFolder(nobodys);
    NobodysLink(c.to, c.link);
    const std::vector<std::string> before = Listing(dir.path());
    ScopedEnv configDir("VELMORA_CONFIG_DIR", c.folder.string());
    const std::filesystem::path styles = c.folder / "QuvaneStyles.dat";
    session.StartConfiguration();
    dialog.UserSets(Field::MoleculeCount, 55);

    try {
      session.Ok();
      FAIL() << "saved";
    } catch (const std::system_error& e) {
      const std::string named = c.link == styles ? "" : ": " + c.link.string();
      EXPECT_EQ(std::string(e.what()), "Could not save the styles to " + styles.string() + named +
                                           ": A link that another user made is not followed");
    }
    EXPECT_EQ(ReadBytes(rootOnly), (std::vector<std::uint8_t>{'s', 'e', 'c', 'r', 'e', 't'}));
    EXPECT_EQ(Listing(dir.path()), before) << "nothing made or removed anywhere";
    EXPECT_EQ(session.ConfigurationStatus(), 1);
  }
}

TEST_F(ForeignLinksTest, LinksThatOnlyTheirFoldersOwnerCouldPlantAreFollowed) {
  // Root's own link to its own file: the dotfiles case.
  const std::filesystem::path kept = dir / "dotfiles/QuvaneStyles.dat";
  std::filesystem::create_directories(kept.parent_path());
  WriteBytes(kept, FileOf({Style("", 50)}));
  std::filesystem::create_symlink(kept, file());
  session.StartEngine();
  state().CurrentSettings.Set(Field::MoleculeCount, 77);
  store.SaveStyles();
  EXPECT_TRUE(std::filesystem::is_symlink(file()));
  EXPECT_EQ(ReadBytes(kept)[0], 77);

  // A folder link of nobody's in nobody's own folder, as the kernel follows it; the
  // file there stays nobody's.
  const std::filesystem::path home = dir / "home";
  NobodysFolder(home);
  NobodysFolder(home / "real");
  NobodysLink("real", home / "styles");
  WriteBytes(home / "real/QuvaneStyles.dat", FileOf({Style("", 50)}));
  ASSERT_EQ(::chown((home / "real/QuvaneStyles.dat").c_str(), kNobody, kNobody), 0);
  ScopedEnv configDir("VELMORA_CONFIG_DIR", (home / "styles").string());
  session.StartEngine();
  state().CurrentSettings.Set(Field::MoleculeCount, 66);
  store.SaveStyles();
  EXPECT_EQ(ReadBytes(home / "real/QuvaneStyles.dat")[0], 66);
  EXPECT_EQ(Owner(home / "real/QuvaneStyles.dat"), kNobody) << "root's save leaves nobody's file nobody's";
  EXPECT_EQ(Owner(home / "real/QuvaneStyles.dat.lock"), kNobody) << "and its lock nobody's to take";
}

}  // namespace
}  // namespace velmora::test
