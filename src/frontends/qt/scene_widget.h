#pragma once
// The saver's scene drawn into a widget that the toolkit composes into its
// window: for window systems where a GL window nested in another is not shown
// reliably (Wayland compositors give such a sub-surface no frames, or stop
// after the first). It draws when a scene object has changed and the toolkit
// repaints; never on a timer of its own.

#include <QImage>
#include <QOpenGLWidget>
#include <memory>

namespace velmora {

class Camera;
class GlRenderer;
class Scene;

class SceneWidget : public QOpenGLWidget {
  Q_OBJECT

 public:
  SceneWidget(Scene& scene, const Camera& camera, QWidget* parent = nullptr);
  ~SceneWidget() override;

  // Whether an OpenGL context could be made for the widget.
  bool HasContext() const;
  // The frame as the widget shows it now, at its device-pixel size; null
  // before it is first shown or without a context.
  QImage Picture();

 signals:
  // A frame of the scene has been shown.
  void Drawn();

 protected:
  void initializeGL() override;
  void paintGL() override;

 private:
  // Frees the renderer's GL objects while the context can still be made current.
  void cleanup();

  Scene& scene_;
  const Camera& camera_;
  int listener_id_;
  std::unique_ptr<GlRenderer> renderer_;
};

}  // namespace velmora
