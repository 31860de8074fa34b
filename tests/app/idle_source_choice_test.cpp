// What the idle watcher says where it cannot watch, and how it starts the saver.

#include "idle_source_choice.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(IdleSourceChoiceTest, WaylandProtocolsComeFirstAndX11Last) {
  EXPECT_EQ(kIdleSourceOrder.front(), IdleSourceKind::ExtIdleNotifier);
  EXPECT_EQ(kIdleSourceOrder.back(), IdleSourceKind::X11IdleTime);
}

TEST(IdleSourceChoiceTest, NoSourceIsOneLineNamingWhatIsMissing) {
  struct Case {
    bool wayland, x11, bus;
    const char* line;
  };
  const Case cases[] = {
      {false, false, true, "velmora: --idle needs a graphical session, and neither WAYLAND_DISPLAY nor DISPLAY is set"},
      {true, false, true,
       "velmora: no idle time to watch here: the compositor offers neither ext_idle_notifier_v1 nor org_kde_kwin_idle, "
       "no org.gnome.Mutter.IdleMonitor on the session bus, no X display (DISPLAY is not set)"},
      {false, true, false,
       "velmora: no idle time to watch here: no session bus for org.gnome.Mutter.IdleMonitor, "
       "the X server has no IDLETIME counter (SYNC extension)"},
  };
  for (const Case& c : cases) {
    const std::string line = NoIdleSourceMessage(c.wayland, c.x11, c.bus);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(line.find('\n'), std::string::npos);
  }
}

TEST(IdleSourceChoiceTest, BesideXScreenSaverItPointsToItsList) {
  EXPECT_NE(SaverDaemonRefusal("XScreenSaver").find("XScreenSaver runs in this session and starts the screen saver itself"),
            std::string::npos);
  EXPECT_NE(SaverDaemonRefusal("XScreenSaver").find("--add-to-xscreensaver"), std::string::npos);
  EXPECT_EQ(SaverDaemonRefusal("a screen-saver daemon").find("--add-to-xscreensaver"), std::string::npos);
}

TEST(IdleSourceChoiceTest, TheLayerShellWhereOfferedElseTheSaverMode) {
  EXPECT_EQ(SaverChildArguments(true), std::vector<std::string>{"--layer"});
  EXPECT_EQ(SaverChildArguments(false), std::vector<std::string>{"/s"});
}

}  // namespace
}  // namespace velmora
