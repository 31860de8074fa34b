#pragma once
// A native OpenGL window that shows the saver's scene through a camera: a frame
// is the renderer drawing into the window's back buffer, then one swap. It
// draws when a scene object has changed and the window system can show it, and
// when the window system asks (exposure, a new size); never on a timer of its
// own. Input passes through it to the window beneath, and it takes no focus.

#include <QImage>
#include <QWindow>
#include <memory>

class QOpenGLContext;

namespace velmora {

class Camera;
class GlRenderer;
class Scene;

class SceneSurface : public QWindow {
  Q_OBJECT

 public:
  SceneSurface(Scene& scene, const Camera& camera);
  ~SceneSurface() override;

  // Whether an OpenGL context could be made for the window.
  bool HasContext() const;

  // The frame the window shows now, at its device-pixel size, drawn into the
  // back buffer and read back without being shown; null before the window
  // exists or without a context.
  QImage Picture();

 signals:
  // A frame of the scene has been shown.
  void Drawn();

 protected:
  bool event(QEvent* event) override;
  void exposeEvent(QExposeEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Makes the context current on the window, making the context and the
  // renderer the first time.
  bool MakeCurrent();
  QSize PixelSize() const;
  // Draws into the back buffer with the context current: the scene, or black
  // where the renderer could not be made.
  void DrawFrame(QSize pixels);
  // Draws and shows a frame where the window can be seen.
  void ShowFrame();
  // Frees the renderer's GL objects while the window can still take the context.
  void cleanup();

  Scene& scene_;
  const Camera& camera_;
  int listener_id_;
  std::unique_ptr<QOpenGLContext> context_;
  std::unique_ptr<GlRenderer> renderer_;
  bool renderer_tried_ = false;  // per window: a failed start is not repeated every frame
  bool stale_ = true;            // the scene or the size changed since the last frame shown
};

}  // namespace velmora
