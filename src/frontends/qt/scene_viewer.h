#pragma once
// A viewer of the saver screen's scene: the widget the forms place, showing the
// scene through the given camera in a native OpenGL window of its own, drawn
// when a scene object has changed and the window system asks for a paint.
// Serves the saver screen and the options dialog alike. Where the platform
// allows, its own native window lets a native child widget (the frame rate)
// stand above the picture.

#include <QImage>
#include <QWidget>

namespace velmora {

class Camera;
class Scene;
class SceneSurface;

class SceneViewer : public QWidget {
  Q_OBJECT

 public:
  SceneViewer(Scene& scene, const Camera& camera, QWidget* parent = nullptr);
  ~SceneViewer() override;

  // Whether the picture's window sits in a native window of the viewer's own,
  // and so native children of the viewer stand above it. On X11 this spares
  // the toolkit a composition of every frame; Qt's Wayland plugin shows a GL
  // window inside a native container once or twice and then never exposes it
  // again, so there (and on any platform not known to work) it is left out.
  static bool HasNativeWindow();

  // Whether an OpenGL context could be made to draw with.
  bool HasContext() const;
  // The frame the viewer shows now, at its device-pixel size; null before it
  // is first shown or without a context.
  QImage Picture();

 signals:
  // A frame of the scene has been drawn.
  void Drawn();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  SceneSurface* surface_;  // owned by the container
  QWidget* container_;     // the surface's native window among the widgets
};

}  // namespace velmora
