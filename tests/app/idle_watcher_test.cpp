// The idle watcher over fakes of the idle source, the child process, the
// inhibitions, the login manager's lock and the timers.

#include "idle_watcher.h"

#include <gtest/gtest.h>

#include <map>

namespace velmora {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

struct FakeLauncher : ChildLauncher {
  int starts = 0;
  int askedToEnd = 0;
  int kills = 0;
  bool running = false;
  bool fails = false;
  std::vector<std::string> arguments;
  bool Start(const std::vector<std::string>& args, std::string& error) override {
    if (fails) {
      error = "no such file";
      return false;
    }
    EXPECT_FALSE(running) << "a second child while one runs";
    ++starts;
    running = true;
    arguments = args;
    return true;
  }
  void AskToEnd() override { ++askedToEnd; }
  void Kill() override { ++kills; }
};

struct FakeInhibitions : Inhibitions {
  bool inhibited = false;
  bool Inhibited() override { return inhibited; }
};

struct FakeLocker : SessionLocker {
  int locks = 0;
  bool fails = false;
  bool Lock(std::string& error) override {
    if (fails) {
      error = "no session";
      return false;
    }
    ++locks;
    return true;
  }
};

struct FakeTimers : WatchTimers {
  std::map<WatchTimer, milliseconds> running;
  void Start(WatchTimer timer, milliseconds after) override { running[timer] = after; }
  void Stop(WatchTimer timer) override { running.erase(timer); }
};

struct FakeReport : WatchReport {
  std::vector<std::string> lines;
  std::optional<int> finished;
  void Say(const std::string& line) override { lines.push_back(line); }
  void Finish(int status) override {
    EXPECT_FALSE(finished) << "finished twice";
    finished = status;
  }
};

class IdleWatcherTest : public ::testing::Test {
 protected:
  FakeLauncher launcher;
  FakeInhibitions inhibitions;
  FakeLocker locker;
  FakeTimers timers;
  FakeReport report;

  IdleWatcher Make(std::optional<seconds> lockAfter = std::nullopt) {
    return IdleWatcher({seconds(60), lockAfter, {"/s"}}, launcher, inhibitions, locker, timers, report);
  }
  // A timer fires only when it runs, as a real one would.
  void Fire(IdleWatcher& watcher, WatchTimer timer) {
    ASSERT_TRUE(timers.running.count(timer)) << "timer " << static_cast<int>(timer) << " does not run";
    timers.running.erase(timer);
    watcher.TimerFired(timer);
  }
  void ChildGone(IdleWatcher& watcher, ChildEnd end = {}) {
    launcher.running = false;
    watcher.ChildEnded(end);
  }
};

TEST_F(IdleWatcherTest, ShowsOnIdleAndWaitsAgainAfterTheSaverEnds) {
  IdleWatcher watcher = Make();
  EXPECT_EQ(launcher.starts, 0);
  watcher.Idle();
  EXPECT_EQ(launcher.starts, 1);
  EXPECT_EQ(launcher.arguments, std::vector<std::string>{"/s"});
  // Input: the saver ends itself; the watcher neither ends it nor starts another.
  watcher.Active();
  EXPECT_EQ(launcher.askedToEnd, 0);
  ChildGone(watcher);
  EXPECT_FALSE(watcher.ChildRuns());
  watcher.Idle();
  EXPECT_EQ(launcher.starts, 2);
  EXPECT_TRUE(report.lines.empty());
  EXPECT_FALSE(report.finished);
}

TEST_F(IdleWatcherTest, NeverASecondChildWhileOneRuns) {
  IdleWatcher watcher = Make();
  watcher.Idle();
  // Shift alone: input that the saver does not end on, then another idle time.
  watcher.Active();
  watcher.Idle();
  watcher.Idle();
  EXPECT_EQ(launcher.starts, 1);
}

TEST_F(IdleWatcherTest, AnInhibitionKeepsTheSaverAwayUntilItEnds) {
  IdleWatcher watcher = Make();
  inhibitions.inhibited = true;
  watcher.Idle();
  EXPECT_EQ(launcher.starts, 0);
  // Asked again an idle time later, not in a loop.
  ASSERT_EQ(timers.running.at(WatchTimer::InhibitedRecheck), seconds(60));
  Fire(watcher, WatchTimer::InhibitedRecheck);
  EXPECT_EQ(launcher.starts, 0);
  inhibitions.inhibited = false;
  Fire(watcher, WatchTimer::InhibitedRecheck);
  EXPECT_EQ(launcher.starts, 1);
}

TEST_F(IdleWatcherTest, InputWhileHeldStopsAskingAgain) {
  IdleWatcher watcher = Make();
  inhibitions.inhibited = true;
  watcher.Idle();
  watcher.Active();
  EXPECT_FALSE(timers.running.count(WatchTimer::InhibitedRecheck));
  inhibitions.inhibited = false;
  // A recheck that was already on its way starts nothing for a session in use.
  watcher.TimerFired(WatchTimer::InhibitedRecheck);
  EXPECT_EQ(launcher.starts, 0);
  watcher.Idle();
  EXPECT_EQ(launcher.starts, 1);
}

TEST_F(IdleWatcherTest, AChildThatFailsIsToldAndTheNextIdleTimeTriesAgain) {
  struct Case {
    const char* name;
    ChildEnd end;
    const char* line;  // expected on standard error; empty for none
  };
  const Case cases[] = {
      {"ended by input", {false, 0}, ""},
      {"crashed", {true, 11}, "velmora: the saver crashed (signal 11); waiting for the next idle time"},
      {"failed", {false, 1}, "velmora: the saver ended with status 1; waiting for the next idle time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    report.lines.clear();
    launcher.starts = 0;
    IdleWatcher watcher = Make();
    watcher.Idle();
    ChildGone(watcher, c.end);
    if (*c.line) {
      EXPECT_EQ(report.lines, std::vector<std::string>{c.line});
    } else {
      EXPECT_TRUE(report.lines.empty());
    }
    // Still idle: nothing starts until the source tells of the next idle time.
    EXPECT_EQ(launcher.starts, 1);
    watcher.Active();
    watcher.Idle();
    EXPECT_EQ(launcher.starts, 2);
    EXPECT_FALSE(report.finished);
    ChildGone(watcher);
  }
}

TEST_F(IdleWatcherTest, AChildThatCannotStartIsToldAndTheWatcherGoesOn) {
  IdleWatcher watcher = Make();
  launcher.fails = true;
  watcher.Idle();
  ASSERT_EQ(report.lines.size(), 1u);
  EXPECT_NE(report.lines[0].find("could not start (no such file)"), std::string::npos) << report.lines[0];
  EXPECT_FALSE(watcher.ChildRuns());
  launcher.fails = false;
  watcher.Active();
  watcher.Idle();
  EXPECT_EQ(launcher.starts, 1);
}

TEST_F(IdleWatcherTest, AnEndRequestWhileWaitingEndsTheWatcher) {
  IdleWatcher watcher = Make();
  inhibitions.inhibited = true;
  watcher.Idle();
  watcher.EndRequested();
  EXPECT_EQ(report.finished, 0);
  EXPECT_TRUE(timers.running.empty());
}

TEST_F(IdleWatcherTest, AnEndRequestEndsTheChildFirst) {
  IdleWatcher watcher = Make();
  watcher.Idle();
  watcher.EndRequested();
  EXPECT_EQ(launcher.askedToEnd, 1);
  EXPECT_FALSE(report.finished);
  // Ended by our SIGTERM: no crash to tell.
  ChildGone(watcher, {true, 15});
  EXPECT_EQ(report.finished, 0);
  EXPECT_TRUE(report.lines.empty());
  EXPECT_TRUE(timers.running.empty());
}

// The session is over: told once, the saver ended first, status 1.
TEST_F(IdleWatcherTest, ALostSourceEndsTheWatcherAfterItsChild) {
  IdleWatcher watcher = Make();
  watcher.Idle();
  watcher.SourceLost("the compositor's connection");
  EXPECT_EQ(launcher.askedToEnd, 1);
  EXPECT_FALSE(report.finished);
  ChildGone(watcher, {true, 15});
  EXPECT_EQ(report.finished, 1);
  EXPECT_EQ(report.lines, std::vector<std::string>{"velmora: the compositor's connection is gone; the idle watcher ends"});

  IdleWatcher waiting = Make();
  report.finished.reset();
  waiting.SourceLost("the compositor's connection");
  EXPECT_EQ(report.finished, 1);
}

TEST_F(IdleWatcherTest, AChildThatHangsIsKilledAfterTheGraceTime) {
  IdleWatcher watcher = Make();
  watcher.Idle();
  watcher.EndRequested();
  ASSERT_EQ(timers.running.at(WatchTimer::KillGrace), milliseconds(5000));
  EXPECT_EQ(launcher.kills, 0);
  Fire(watcher, WatchTimer::KillGrace);
  EXPECT_EQ(launcher.kills, 1);
  ChildGone(watcher, {true, 9});
  EXPECT_EQ(report.finished, 0);
  EXPECT_TRUE(report.lines.empty());
}

TEST_F(IdleWatcherTest, ASecondEndRequestKillsAtOnce) {
  IdleWatcher watcher = Make();
  watcher.Idle();
  watcher.EndRequested();
  watcher.EndRequested();
  EXPECT_EQ(launcher.kills, 1);
}

TEST_F(IdleWatcherTest, LockAfterLocksTheSessionAndEndsTheSaver) {
  IdleWatcher watcher = Make(seconds(300));
  watcher.Idle();
  ASSERT_EQ(timers.running.at(WatchTimer::LockAfter), seconds(300));
  Fire(watcher, WatchTimer::LockAfter);
  EXPECT_EQ(locker.locks, 1);
  EXPECT_EQ(launcher.askedToEnd, 1);
  ChildGone(watcher, {true, 15});
  EXPECT_TRUE(report.lines.empty());
  EXPECT_FALSE(report.finished);
  // The next idle time shows the saver again, and locks again after as long.
  watcher.Active();
  watcher.Idle();
  EXPECT_EQ(launcher.starts, 2);
  EXPECT_TRUE(timers.running.count(WatchTimer::LockAfter));
}

TEST_F(IdleWatcherTest, LockAfterIsOffByDefaultAndStopsWithTheSaver) {
  IdleWatcher unlocked = Make();
  unlocked.Idle();
  EXPECT_FALSE(timers.running.count(WatchTimer::LockAfter));
  ChildGone(unlocked);

  IdleWatcher watcher = Make(seconds(300));
  watcher.Idle();
  ChildGone(watcher);
  EXPECT_FALSE(timers.running.count(WatchTimer::LockAfter));
  watcher.TimerFired(WatchTimer::LockAfter);
  EXPECT_EQ(locker.locks, 0);
}

TEST_F(IdleWatcherTest, ASessionThatCannotLockKeepsTheSaver) {
  IdleWatcher watcher = Make(seconds(300));
  locker.fails = true;
  watcher.Idle();
  Fire(watcher, WatchTimer::LockAfter);
  EXPECT_EQ(launcher.askedToEnd, 0);
  ASSERT_EQ(report.lines.size(), 1u);
  EXPECT_NE(report.lines[0].find("could not be locked (no session)"), std::string::npos) << report.lines[0];
}

}  // namespace
}  // namespace velmora
