#include "scene_surface.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPlatformSurfaceEvent>
#include <algorithm>

#include "gl_renderer.h"
#include "scene.h"

namespace velmora {

namespace {

// The program's default format, with what the renderer cannot do without
// whatever the defaults say: a depth buffer, and a back buffer to draw into
// unseen.
QSurfaceFormat DrawingFormat() {
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  format.setDepthBufferSize(std::max(format.depthBufferSize(), 24));
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  return format;
}

}  // namespace

SceneSurface::SceneSurface(Scene& scene, const Camera& camera) : scene_(scene), camera_(camera) {
  setSurfaceType(QSurface::OpenGLSurface);
  setFormat(DrawingFormat());
  // Key presses and the mouse belong to the form around the picture.
  setFlags(Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
  // requestUpdate() only schedules a frame, so many changes in one tick give one frame.
  listener_id_ = scene_.AddListener([this] {
    stale_ = true;
    requestUpdate();
  });
}

SceneSurface::~SceneSurface() {
  scene_.RemoveListener(listener_id_);
  cleanup();
}

bool SceneSurface::HasContext() const { return context_ && context_->isValid(); }

QImage SceneSurface::Picture() {
  if (!MakeCurrent()) return {};
  const QSize pixels = PixelSize();
  DrawFrame(pixels);
  QImage picture(pixels, QImage::Format_RGBA8888);
  QOpenGLFunctions* gl = context_->functions();
  gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
  gl->glReadPixels(0, 0, pixels.width(), pixels.height(), GL_RGBA, GL_UNSIGNED_BYTE, picture.bits());
  // GL's rows run bottom up; the alpha of a window's pixels means nothing.
  return picture.mirrored().convertToFormat(QImage::Format_RGB32);
}

bool SceneSurface::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::UpdateRequest:
      if (stale_) ShowFrame();
      break;
    case QEvent::PlatformSurface:
      if (static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
          QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
        cleanup();
      break;
    default:
      break;
  }
  return QWindow::event(event);
}

void SceneSurface::exposeEvent(QExposeEvent*) { ShowFrame(); }

void SceneSurface::resizeEvent(QResizeEvent*) {
  stale_ = true;
  requestUpdate();
}

bool SceneSurface::MakeCurrent() {
  if (!handle()) return false;
  if (!context_) {
    context_ = std::make_unique<QOpenGLContext>();
    context_->setFormat(requestedFormat());
    if (!context_->create()) qWarning("Velmora cannot draw here: no OpenGL context");
  }
  if (!context_->isValid() || !context_->makeCurrent(this)) return false;
  if (!renderer_tried_) {
    renderer_tried_ = true;
    QOpenGLContext* ctx = context_.get();
    try {
      renderer_ = std::make_unique<GlRenderer>(
          [ctx](const char* name) { return reinterpret_cast<void*>(ctx->getProcAddress(name)); });
    } catch (const std::exception& e) {
      // A driver without the entry points we draw with: the window stays black.
      qWarning("Velmora cannot draw here: %s", e.what());
    }
  }
  return true;
}

QSize SceneSurface::PixelSize() const { return size() * devicePixelRatio(); }

void SceneSurface::DrawFrame(QSize pixels) {
  if (renderer_) {
    renderer_->Render(scene_, camera_, pixels.width(), pixels.height());
    return;
  }
  QOpenGLFunctions* gl = context_->functions();
  gl->glViewport(0, 0, pixels.width(), pixels.height());
  gl->glClearColor(0, 0, 0, 1);
  gl->glClear(GL_COLOR_BUFFER_BIT);
}

void SceneSurface::ShowFrame() {
  // Hidden or covered: the next exposure draws the scene as it is then. A
  // window just hidden counts as exposed until the X server has unmapped it.
  if (!isVisible() || !isExposed() || !MakeCurrent()) return;
  DrawFrame(PixelSize());
  context_->swapBuffers(this);
  stale_ = false;
  if (renderer_) emit Drawn();
}

void SceneSurface::cleanup() {
  // The next window made for this one starts a renderer of its own.
  renderer_tried_ = false;
  if (!renderer_) return;
  context_->makeCurrent(this);
  renderer_.reset();
  context_->doneCurrent();
}

}  // namespace velmora
