#include "scene_screen.h"

#include <QVBoxLayout>

#include "saver_scene.h"
#include "scene_viewer.h"

namespace velmora {

SceneScreen::SceneScreen(SaverScene& scene, QWidget* parent)
    : QWidget(parent), viewer_(new SceneViewer(scene.graph, *scene.camera, this)) {
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(viewer_);
}

}  // namespace velmora
