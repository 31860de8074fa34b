#include "fps_overlay.h"

#include "scene_viewer.h"

namespace velmora {

FpsOverlay::FpsOverlay(SceneViewer& viewer) : QLabel(&viewer) {
  setObjectName(QStringLiteral("FpsOverlay"));
  // Opaque: readable over any picture.
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::black);
  colours.setColor(QPalette::WindowText, Qt::white);
  setPalette(colours);
  setAutoFillBackground(true);
  setContentsMargins(6, 2, 6, 2);
  move(8, 8);
  // Where the picture is a native window, which a plain child widget cannot
  // draw over, the label gets one of its own, above the picture's.
  if (SceneViewer::HasNativeWindow()) setAttribute(Qt::WA_NativeWindow);
  raise();
  hide();  // until there is a rate to show
  connect(&viewer, &SceneViewer::Drawn, this, [this] { ++frames_; });
  update_.setInterval(kUpdateMs);
  connect(&update_, &QTimer::timeout, this, &FpsOverlay::ShowRate);
  update_.start();
  since_.start();
}

void FpsOverlay::ShowRate() {
  const qint64 elapsedMs = since_.restart();
  setText(QStringLiteral("%1 fps").arg(frames_ * 1000.0 / static_cast<double>(elapsedMs), 0, 'f', 1));
  frames_ = 0;
  adjustSize();
  show();
}

}  // namespace velmora
