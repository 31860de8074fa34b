#include "scene_viewer.h"

#include <QOpenGLContext>

#include "gl_renderer.h"
#include "scene.h"

namespace velmora {

SceneViewer::SceneViewer(Scene& scene, const Camera& camera, QWidget* parent)
    : QOpenGLWidget(parent), scene_(scene), camera_(camera) {
  // update() only schedules a paint, so many changes in one tick give one frame.
  listener_id_ = scene_.AddListener([this] { update(); });
  // Key presses belong to the form around the viewer.
  setFocusPolicy(Qt::NoFocus);
}

SceneViewer::~SceneViewer() {
  scene_.RemoveListener(listener_id_);
  // The context outlives this part of the object; it must not call back into it.
  if (QOpenGLContext* ctx = context()) disconnect(ctx, nullptr, this, nullptr);
  cleanup();
}

void SceneViewer::initializeGL() {
  QOpenGLContext* ctx = context();
  connect(ctx, &QOpenGLContext::aboutToBeDestroyed, this, &SceneViewer::cleanup);
  try {
    renderer_ = std::make_unique<GlRenderer>(
        [ctx](const char* name) { return reinterpret_cast<void*>(ctx->getProcAddress(name)); });
  } catch (const std::exception& e) {
    // A driver without the entry points we draw with: the viewer stays black.
    qWarning("Velmora cannot draw here: %s", e.what());
  }
}

void SceneViewer::paintGL() {
  if (!renderer_) return;
  const qreal ratio = devicePixelRatioF();
  renderer_->Render(scene_, camera_, static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
  emit Drawn();
}

void SceneViewer::cleanup() {
  if (!renderer_) return;
  makeCurrent();
  renderer_.reset();
  doneCurrent();
}

}  // namespace velmora
