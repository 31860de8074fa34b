#include "qt_front_end.h"

#include <QApplication>
#include <QSurfaceFormat>
#include <iostream>

#include "add_to_xscreensaver_run.h"
#include "animation_timer.h"
#include "gl_heap_tuning.h"
#include "host_run.h"
#include "program_icon.h"
#include "qt_saver_modes.h"
#include "saver_host.h"
#include "scene_run.h"
#include "texture_limit.h"

namespace velmora {

namespace {

// Before any widget exists: depth buffer, double buffering, no wait for the
// vertical retrace, and the fixed-function pipeline the renderer draws with.
void SetSurfaceFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setDepthBufferSize(24);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  format.setSwapInterval(0);
  QSurfaceFormat::setDefaultFormat(format);
}

}  // namespace

QtFrontEnd::QtFrontEnd(char* programName) : argv_{programName, nullptr} {}

bool QtFrontEnd::Shows(RunMode mode) const {
  switch (mode) {
    case RunMode::Configuration:
    case RunMode::Saver:
    case RunMode::Preview:
    case RunMode::Host:
    case RunMode::AddToXScreenSaver:
      return true;
    default:
      return false;
  }
}

int QtFrontEnd::Show(const CommandLine& line) {
  if (line.mode == RunMode::AddToXScreenSaver)
    return RunAddToXScreenSaver(line.host.target == HostTarget::OwnWindow, argc_, argv_);

  SetSurfaceFormat();
  KeepFreedMemoryForRendering();
  QApplication app(argc_, argv_);
  // No application display name: the toolkit would append it to every window's own caption.
  QApplication::setWindowIcon(ProgramIcon());

  SceneRun run(AskLargestTextureSide);
  // The options dialog's timer: it runs also where no dialog is made.
  AnimationTimer optionsTimer(run.session, nullptr);
  run.session.SetOptionsTimer(&optionsTimer);
  const std::unique_ptr<SaverHost> host = CreateSaverHost();
  if (line.mode == RunMode::Host) return RunForHost(line, run.engine, run.session, *host);
  QtSaverModes modes(run.engine, run.session, *host);
  return ShowSaverModes(line, run.session, modes, std::cerr);
}

}  // namespace velmora
