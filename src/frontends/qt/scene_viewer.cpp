#include "scene_viewer.h"

#include <QGuiApplication>
#include <QVBoxLayout>

#include "scene_surface.h"
#include "scene_widget.h"

namespace velmora {

SceneViewer::SceneViewer(Scene& scene, const Camera& camera, QWidget* parent) : QWidget(parent) {
  QWidget* picture = nullptr;
  if (HasNativeWindow()) {
    surface_ = new SceneSurface(scene, camera);
    container_ = createWindowContainer(surface_, this);
    // A native window for the container, so that the picture's window is its
    // child and the viewer's native children (made so with it) stack above it;
    // the form and its other controls stay as they are.
    container_->setAttribute(Qt::WA_DontCreateNativeAncestors);
    container_->setAttribute(Qt::WA_NativeWindow);
    connect(surface_, &SceneSurface::Drawn, this, &SceneViewer::Drawn);
    picture = container_;
  } else {
    widget_ = new SceneWidget(scene, camera, this);
    connect(widget_, &SceneWidget::Drawn, this, &SceneViewer::Drawn);
    picture = widget_;
  }
  // Key presses belong to the form around the viewer.
  picture->setFocusPolicy(Qt::NoFocus);
  setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(picture);
}

SceneViewer::~SceneViewer() = default;

bool SceneViewer::HasNativeWindow() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

void SceneViewer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Until its first showing finds itself native, the container places the
  // picture where it stands in the form, which inside its own window is off to
  // the side; from here on it keeps the picture at its own corner.
  if (surface_) surface_->setGeometry(container_->rect());
}

bool SceneViewer::HasContext() const { return surface_ ? surface_->HasContext() : widget_->HasContext(); }

QImage SceneViewer::Picture() { return surface_ ? surface_->Picture() : widget_->Picture(); }

}  // namespace velmora
