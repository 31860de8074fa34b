// The watcher's start over fakes of the saver daemon, the session's lock and
// the idle sources: what it refuses, which source it takes, the child it will start.

#include "idle_watch_start.h"

#include <gtest/gtest.h>

#include <set>

namespace velmora {
namespace {

struct FakeDaemons : SaverDaemons {
  std::string running;
  int asked = 0;
  std::string Running() override {
    ++asked;
    return running;
  }
};

struct FakeTurn : WatcherTurn {
  bool held = false;  // by another watcher
  int taken = 0;
  bool Take() override {
    if (held) return false;
    ++taken;
    return true;
  }
};

struct FakeSources : IdleSources {
  std::set<IdleSourceKind> offered;
  bool layerShell = false;
  std::vector<IdleSourceKind> opened;  // in the order asked
  bool Open(IdleSourceKind kind) override {
    opened.push_back(kind);
    return offered.contains(kind);
  }
  bool LayerShellOffered() override { return layerShell; }
};

constexpr WatchSessionKinds kEverySession{.wayland = true, .x11 = true, .sessionBus = true};

class IdleWatchStartTest : public ::testing::Test {
 protected:
  FakeDaemons daemons;
  FakeTurn turn;
  FakeSources sources;

  WatchStart Start(const WatchSessionKinds& session = kEverySession) {
    return StartIdleWatch(session, daemons, turn, sources);
  }
};

TEST_F(IdleWatchStartTest, BesideAnX11SaverDaemonItRefusesBeforeAnythingElse) {
  daemons.running = "XScreenSaver";
  sources.offered = {IdleSourceKind::X11IdleTime};
  const WatchStart start = Start();
  EXPECT_EQ(start.exitStatus, 2);
  EXPECT_EQ(start.line, SaverDaemonRefusal("XScreenSaver"));
  EXPECT_EQ(turn.taken, 0) << "the session's turn taken from a watcher that may start later";
  EXPECT_TRUE(sources.opened.empty());
}

TEST_F(IdleWatchStartTest, WithoutAnX11DisplayNoDaemonIsAsked) {
  daemons.running = "XScreenSaver";
  sources.offered = {IdleSourceKind::ExtIdleNotifier};
  const WatchStart start = Start({.wayland = true, .x11 = false, .sessionBus = true});
  EXPECT_FALSE(start.exitStatus);
  EXPECT_EQ(daemons.asked, 0);
}

TEST_F(IdleWatchStartTest, ASecondWatcherLeavesTheFirstBe) {
  turn.held = true;
  sources.offered = {IdleSourceKind::X11IdleTime};
  const WatchStart start = Start();
  EXPECT_EQ(start.exitStatus, 0);
  EXPECT_EQ(start.line, "velmora: another idle watcher already runs in this session");
  EXPECT_TRUE(sources.opened.empty()) << "a second watcher opened an idle source";
}

TEST_F(IdleWatchStartTest, TheFirstOfferedSourceInTheOrderWins) {
  struct Case {
    std::set<IdleSourceKind> offered;
    WatchSessionKinds session;
    IdleSourceKind watched;
    std::vector<IdleSourceKind> opened;
  };
  using enum IdleSourceKind;
  const Case cases[] = {
      {{ExtIdleNotifier, KdeIdle, MutterIdleMonitor, X11IdleTime}, kEverySession, ExtIdleNotifier, {ExtIdleNotifier}},
      {{KdeIdle, X11IdleTime}, kEverySession, KdeIdle, {ExtIdleNotifier, KdeIdle}},
      {{MutterIdleMonitor, X11IdleTime}, kEverySession, MutterIdleMonitor, {ExtIdleNotifier, KdeIdle, MutterIdleMonitor}},
      {{X11IdleTime}, kEverySession, X11IdleTime, {ExtIdleNotifier, KdeIdle, MutterIdleMonitor, X11IdleTime}},
      // The compositor is not asked without WAYLAND_DISPLAY, nor the X server without DISPLAY.
      {{ExtIdleNotifier, X11IdleTime}, {.wayland = false, .x11 = true, .sessionBus = true}, X11IdleTime,
       {MutterIdleMonitor, X11IdleTime}},
      {{MutterIdleMonitor}, {.wayland = true, .x11 = false, .sessionBus = true}, MutterIdleMonitor,
       {ExtIdleNotifier, KdeIdle, MutterIdleMonitor}},
  };
  for (const Case& c : cases) {
    sources = FakeSources{};
    sources.offered = c.offered;
    const WatchStart start = Start(c.session);
    EXPECT_FALSE(start.exitStatus) << IdleSourceName(c.watched);
    EXPECT_EQ(start.source, c.watched) << IdleSourceName(c.watched);
    EXPECT_EQ(sources.opened, c.opened) << IdleSourceName(c.watched);
  }
}

TEST_F(IdleWatchStartTest, NoSourceOfferedEndsWithTheLineThatSaysWhy) {
  struct Case {
    WatchSessionKinds session;
    // What would open if asked: a compositor or X server the session does not name is not asked.
    std::set<IdleSourceKind> offered;
  };
  using enum IdleSourceKind;
  const Case cases[] = {
      {kEverySession, {}},
      {{.wayland = false, .x11 = true, .sessionBus = false}, {ExtIdleNotifier, KdeIdle}},
      {{.wayland = true, .x11 = false, .sessionBus = true}, {X11IdleTime}},
      {{.wayland = false, .x11 = false, .sessionBus = true}, {ExtIdleNotifier, KdeIdle, X11IdleTime}},
  };
  for (const Case& c : cases) {
    sources = FakeSources{};
    sources.offered = c.offered;
    const WatchStart start = Start(c.session);
    EXPECT_EQ(start.exitStatus, 2);
    EXPECT_EQ(start.line, NoIdleSourceMessage(c.session.wayland, c.session.x11, c.session.sessionBus));
  }
}

TEST_F(IdleWatchStartTest, TheChildTakesTheLayerShellWhereTheCompositorOffersIt) {
  sources.offered = {IdleSourceKind::MutterIdleMonitor};
  for (const bool layerShell : {true, false}) {
    sources.layerShell = layerShell;
    const WatchStart start = Start();
    EXPECT_EQ(start.saverArguments, SaverChildArguments(layerShell)) << layerShell;
    EXPECT_FALSE(start.saverArguments.empty());
  }
}

}  // namespace
}  // namespace velmora
