#pragma once
// A viewer of the saver screen's scene: draws it through the given camera when a
// scene object has changed and the window system asks for a paint. Serves the
// saver screen and the options dialog alike.

#include <QOpenGLWidget>
#include <memory>

namespace velmora {

class Camera;
class GlRenderer;
class Scene;

class SceneViewer : public QOpenGLWidget {
  Q_OBJECT

 public:
  SceneViewer(Scene& scene, const Camera& camera, QWidget* parent = nullptr);
  ~SceneViewer() override;

 signals:
  // A frame of the scene has been drawn.
  void Drawn();

 protected:
  void initializeGL() override;
  void paintGL() override;

 private:
  void cleanup();

  Scene& scene_;
  const Camera& camera_;
  int listener_id_;
  std::unique_ptr<GlRenderer> renderer_;
};

}  // namespace velmora
