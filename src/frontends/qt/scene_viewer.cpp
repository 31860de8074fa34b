#include "scene_viewer.h"

#include <QGuiApplication>
#include <QVBoxLayout>

#include "scene_surface.h"

namespace velmora {

SceneViewer::SceneViewer(Scene& scene, const Camera& camera, QWidget* parent)
    : QWidget(parent), surface_(new SceneSurface(scene, camera)), container_(createWindowContainer(surface_, this)) {
  // A native window for the container, so that the picture's window is its
  // child and the viewer's native children (made so with it) stack above it;
  // the form and its other controls stay as they are.
  if (HasNativeWindow()) {
    container_->setAttribute(Qt::WA_DontCreateNativeAncestors);
    container_->setAttribute(Qt::WA_NativeWindow);
  }
  // Key presses belong to the form around the viewer.
  container_->setFocusPolicy(Qt::NoFocus);
  setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(container_);
  connect(surface_, &SceneSurface::Drawn, this, &SceneViewer::Drawn);
}

SceneViewer::~SceneViewer() = default;

bool SceneViewer::HasNativeWindow() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

void SceneViewer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Until its first showing finds itself native, the container places the
  // picture where it stands in the form, which inside its own window is off to
  // the side; from here on it keeps the picture at its own corner.
  surface_->setGeometry(container_->rect());
}

bool SceneViewer::HasContext() const { return surface_->HasContext(); }

QImage SceneViewer::Picture() { return surface_->Picture(); }

}  // namespace velmora
