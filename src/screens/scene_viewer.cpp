#include "scene_viewer.h"

#include <QVBoxLayout>

#include "scene_surface.h"

namespace velmora {

SceneViewer::SceneViewer(Scene& scene, const Camera& camera, QWidget* parent)
    : QWidget(parent), surface_(new SceneSurface(scene, camera)) {
  QWidget* container = createWindowContainer(surface_, this);
  // A native window of its own, under this widget's: the picture stays inside
  // the viewer, and the viewer's native children stack above it.
  container->setAttribute(Qt::WA_NativeWindow);
  // Key presses belong to the form around the viewer.
  container->setFocusPolicy(Qt::NoFocus);
  setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(container);
  connect(surface_, &SceneSurface::Drawn, this, &SceneViewer::Drawn);
}

SceneViewer::~SceneViewer() = default;

bool SceneViewer::HasContext() const { return surface_->HasContext(); }

QImage SceneViewer::Picture() { return surface_->Picture(); }

}  // namespace velmora
