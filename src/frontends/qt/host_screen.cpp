#include "host_screen.h"

#include "engine.h"
#include "fps_overlay.h"
#include "program_icon.h"

namespace velmora {

namespace {

constexpr QSize kOwnWindowSize(800, 600);

}  // namespace

HostScreen::HostScreen(Engine& engine, Session& session, SaverHost& host, bool showFps)
    : SceneScreen(engine.scene()), animationTimer(session, this), embedding_(*this, host) {
  setObjectName(QStringLiteral("HostScreen"));
  setWindowTitle(ProgramTitle());
  if (showFps) new FpsOverlay(*Viewer());
  connect(&embedding_, &WindowEmbedding::WindowGone, this, &HostScreen::HostWindowGone);
}

bool HostScreen::EnterHostWindow(NativeWindow window) { return embedding_.Embed(window); }

void HostScreen::EnterOwnWindow() { resize(kOwnWindowSize); }

}  // namespace velmora
