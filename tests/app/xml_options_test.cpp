// The settings page that XScreenSaver builds from packaging/velmora.xml: every
// command line it can write must be one that Velmora accepts, with the
// options dialog's ranges and defaults.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <map>
#include <set>

#include "command_line.h"

namespace velmora {
namespace {

struct Number {
  QString id, arg;
  long low = 0, high = 0, def = 0;
};
struct Boolean {
  QString id, argSet, argUnset;
};
struct Select {
  QString id;
  std::vector<QString> argSets;  // empty for the option that emits nothing
};
struct Page {
  QString name, label, command;
  std::vector<Number> numbers;
  std::vector<Boolean> booleans;
  std::vector<Select> selects;
  std::vector<QString> strings;  // their arg templates
  bool updater = false;
  QString description;
};

long ToLong(const QString& text) {
  bool ok = false;
  const long v = text.toLong(&ok);
  EXPECT_TRUE(ok) << text.toStdString();
  return v;
}

Page ReadPage() {
  Page page;
  QFile file(QStringLiteral(VELMORA_XML_PATH));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << VELMORA_XML_PATH;
  QXmlStreamReader xml(&file);
  Select* select = nullptr;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isEndElement() && xml.name() == u"select") select = nullptr;
    if (!xml.isStartElement()) continue;
    const auto a = xml.attributes();
    const auto name = xml.name();
    if (name == u"screensaver") {
      page.name = a.value("name").toString();
      page.label = a.value("_label").toString();
    } else if (name == u"command") {
      page.command = a.value("arg").toString();
    } else if (name == u"number") {
      page.numbers.push_back({a.value("id").toString(), a.value("arg").toString(), ToLong(a.value("low").toString()),
                              ToLong(a.value("high").toString()), ToLong(a.value("default").toString())});
    } else if (name == u"boolean") {
      page.booleans.push_back({a.value("id").toString(), a.value("arg-set").toString(), a.value("arg-unset").toString()});
    } else if (name == u"select") {
      page.selects.push_back({a.value("id").toString(), {}});
      select = &page.selects.back();
    } else if (name == u"option") {
      EXPECT_NE(select, nullptr) << "option outside a select";
      if (select) select->argSets.push_back(a.value("arg-set").toString());
    } else if (name == u"string") {
      page.strings.push_back(a.value("arg").toString());
    } else if (name == u"xscreensaver-updater") {
      page.updater = true;
    } else if (name == u"_description") {
      page.description = xml.readElementText().trimmed();
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();
  return page;
}

std::vector<std::string> Words(const QString& text) {
  std::vector<std::string> out;
  for (const QString& w : text.split(u' ', Qt::SkipEmptyParts)) out.push_back(w.toStdString());
  return out;
}

// The host starts "<command> <switches>"; parse that as Velmora will.
CommandLine ParseWithCommand(const Page& page, const std::vector<std::string>& switches) {
  std::vector<std::string> args = Words(page.command);
  args.insert(args.end(), switches.begin(), switches.end());
  return ParseCommandLine(Program::Velmora, args, "0x2c00007");
}

std::string Show(const std::vector<std::string>& args) {
  std::string s;
  for (const auto& a : args) s += " " + a;
  return s;
}

class XmlOptionsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { page_ = new Page(ReadPage()); }
  static void TearDownTestSuite() { delete page_; }
  static Page* page_;
};
Page* XmlOptionsTest::page_ = nullptr;

TEST_F(XmlOptionsTest, NamesTheProgramAndDrawsIntoTheHostWindow) {
  EXPECT_EQ(page_->name, "velmora");
  EXPECT_EQ(page_->label, "Velmora");
  EXPECT_EQ(page_->command, "--root");
  EXPECT_FALSE(page_->updater) << "the host's own update check is for its bundled modes";
  EXPECT_FALSE(page_->description.isEmpty());
  const CommandLine r = ParseWithCommand(*page_, {});
  ASSERT_EQ(r.mode, RunMode::Host) << r.message;
  EXPECT_EQ(r.host.target, HostTarget::WindowId);
  EXPECT_EQ(r.host.windowId, 0x2c00007u);
}

TEST_F(XmlOptionsTest, SlidersCoverTheDialogRangesWithItsDefaults) {
  ASSERT_FALSE(page_->numbers.empty());
  for (const Number& n : page_->numbers) {
    SCOPED_TRACE(n.id.toStdString());
    ASSERT_TRUE(n.arg.contains(u'%'));
    std::optional<Field> field;
    for (const long value : {n.low, n.high, n.def}) {
      QString arg = n.arg;
      const auto switches = Words(arg.replace(u'%', QString::number(value)));
      const CommandLine r = ParseWithCommand(*page_, switches);
      ASSERT_EQ(r.mode, RunMode::Host) << Show(switches) << ": " << r.message;
      ASSERT_EQ(r.overrides.fields.size(), 1u) << Show(switches);
      EXPECT_EQ(r.overrides.fields[0].value, value) << Show(switches);
      if (field) {
        EXPECT_EQ(r.overrides.fields[0].field, *field);
      }
      field = r.overrides.fields[0].field;
    }
    const FieldInfo& info = Info(*field);
    EXPECT_EQ(n.low, info.min) << info.name;
    EXPECT_EQ(n.high, info.max) << info.name;
    EXPECT_EQ(n.def, info.defaultValue) << info.name;
  }
}

TEST_F(XmlOptionsTest, CheckBoxesAreAcceptedAndStartAtTheDefaults) {
  ASSERT_FALSE(page_->booleans.empty());
  for (const Boolean& b : page_->booleans) {
    SCOPED_TRACE(b.id.toStdString());
    // A box with only arg-set starts unticked, with only arg-unset ticked.
    ASSERT_NE(b.argSet.isEmpty(), b.argUnset.isEmpty());
    const QString& arg = b.argSet.isEmpty() ? b.argUnset : b.argSet;
    const bool startsTicked = b.argSet.isEmpty();
    const CommandLine r = ParseWithCommand(*page_, Words(arg));
    ASSERT_EQ(r.mode, RunMode::Host) << arg.toStdString() << ": " << r.message;
    for (const FieldOverride& o : r.overrides.fields) {
      const FieldInfo& info = Info(o.field);
      ASSERT_EQ(info.encoding, Encoding::Flag) << info.name;
      // Ticking changes the flag away from the dialog's default.
      EXPECT_EQ(o.value, startsTicked ? 0 : 1) << info.name;
      EXPECT_EQ(info.defaultValue, startsTicked ? 1 : 0) << info.name;
    }
  }
}

TEST_F(XmlOptionsTest, ListsOfferEveryEntryAndOneChoiceThatKeepsTheSavedSetting) {
  ASSERT_FALSE(page_->selects.empty());
  for (const Select& s : page_->selects) {
    SCOPED_TRACE(s.id.toStdString());
    int silent = 0;
    std::map<Field, std::multiset<std::int64_t>> values;
    for (const QString& arg : s.argSets) {
      if (arg.isEmpty()) {
        ++silent;
        continue;
      }
      const CommandLine r = ParseWithCommand(*page_, Words(arg));
      ASSERT_EQ(r.mode, RunMode::Host) << arg.toStdString() << ": " << r.message;
      ASSERT_FALSE(r.overrides.fields.empty()) << arg.toStdString();
      const FieldOverride& main = r.overrides.fields.front();
      values[main.field].insert(main.value);
    }
    EXPECT_EQ(silent, 1) << "one entry must leave the saved setting alone";
    for (const auto& [field, seen] : values) {
      const FieldInfo& info = Info(field);
      if (info.encoding != Encoding::Int32 && info.encoding != Encoding::UInt8) continue;
      // A list field: each of the dialog's entries once.
      std::multiset<std::int64_t> all;
      for (std::int64_t v = info.min; v <= info.max; ++v) all.insert(v);
      EXPECT_EQ(seen, all) << info.name;
    }
  }
}

TEST_F(XmlOptionsTest, TextFieldsAreAccepted) {
  for (const QString& arg : page_->strings) {
    QString filled = arg;
    const auto switches = Words(filled.replace(u'%', QStringLiteral("Night")));
    const CommandLine r = ParseWithCommand(*page_, switches);
    ASSERT_EQ(r.mode, RunMode::Host) << Show(switches) << ": " << r.message;
  }
}

// Every setting Velmora takes from a host is offered on the page (the "no-"
// switches are the unticked side of a check box).
TEST_F(XmlOptionsTest, EverySettingIsOffered) {
  std::set<std::string> offered;
  auto note = [&](const QString& arg) {
    for (const std::string& w : Words(arg))
      if (w.starts_with("--")) offered.insert(w.substr(2));
  };
  for (const Number& n : page_->numbers) note(n.arg);
  for (const Boolean& b : page_->booleans) {
    note(b.argSet);
    note(b.argUnset);
  }
  for (const Select& s : page_->selects)
    for (const QString& a : s.argSets) note(a);
  for (const QString& a : page_->strings) note(a);
  // Where to draw is the host's business; the display-free commands, the list
  // command, the Wayland layer surfaces and the idle watcher are no
  // XScreenSaver host's.
  const std::set<std::string_view> notOnThePage{
      "root",  "window", "window-id",           "help",  "version", "snapshot",   "dump-scene",       "size",
      "steps", "seed",   "add-to-xscreensaver", "layer", "idle",    "lock-after", "add-to-autostart", "remove-from-autostart"};
  for (const OptionHelp& o : OptionList(Program::Velmora)) {
    const std::string name(o.name);
    if (notOnThePage.count(o.name) || name.starts_with("no-")) continue;
    EXPECT_TRUE(offered.count(name)) << "--" << name << " is not on the settings page";
  }
}

}  // namespace
}  // namespace velmora
