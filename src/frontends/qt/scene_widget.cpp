#include "scene_widget.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <algorithm>

#include "gl_renderer.h"
#include "scene.h"

namespace velmora {

SceneWidget::SceneWidget(Scene& scene, const Camera& camera, QWidget* parent)
    : QOpenGLWidget(parent), scene_(scene), camera_(camera) {
  QSurfaceFormat drawing = QSurfaceFormat::defaultFormat();
  drawing.setDepthBufferSize(std::max(drawing.depthBufferSize(), 24));
  setFormat(drawing);
  // Key presses and the mouse belong to the form around the picture.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  // update() only schedules a repaint, so many changes in one tick give one frame.
  listener_id_ = scene_.AddListener([this] { update(); });
  connect(this, &QOpenGLWidget::frameSwapped, this, [this] {
    if (renderer_) emit Drawn();
  });
}

SceneWidget::~SceneWidget() {
  scene_.RemoveListener(listener_id_);
  cleanup();
}

bool SceneWidget::HasContext() const { return context() && context()->isValid(); }

QImage SceneWidget::Picture() {
  if (!HasContext()) return {};
  return grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

void SceneWidget::initializeGL() {
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &SceneWidget::cleanup);
  QOpenGLContext* ctx = context();
  try {
    renderer_ = std::make_unique<GlRenderer>(
        [ctx](const char* name) { return reinterpret_cast<void*>(ctx->getProcAddress(name)); });
  } catch (const std::exception& e) {
    // A driver without the entry points we draw with: the widget stays black.
    qWarning("Velmora cannot draw here: %s", e.what());
  }
}

void SceneWidget::paintGL() {
  const QSize pixels = size() * devicePixelRatioF();
  if (renderer_) {
    renderer_->Render(scene_, camera_, pixels.width(), pixels.height());
    return;
  }
  QOpenGLFunctions* gl = context()->functions();
  gl->glClearColor(0, 0, 0, 1);
  gl->glClear(GL_COLOR_BUFFER_BIT);
}

void SceneWidget::cleanup() {
  if (!renderer_) return;
  makeCurrent();
  renderer_.reset();
  doneCurrent();
}

}  // namespace velmora
