#pragma once
// A viewer of the saver screen's scene: the widget the forms place, showing the
// scene through the given camera, drawn when a scene object has changed and
// the window system asks for a paint. Serves the saver screen and the options
// dialog alike. On X11 the picture is a native OpenGL window of its own, which
// spares the toolkit a composition of every frame and lets a native child
// widget (the frame rate) stand above it; elsewhere it is a widget that the
// toolkit composes into its window.

#include <QImage>
#include <QWidget>

namespace velmora {

class Camera;
class Scene;
class SceneSurface;
class SceneWidget;

class SceneViewer : public QWidget {
  Q_OBJECT

 public:
  SceneViewer(Scene& scene, const Camera& camera, QWidget* parent = nullptr);
  ~SceneViewer() override;

  // Whether the picture is a native window in a native window of the viewer's
  // own, and so native children of the viewer stand above it. Qt's Wayland
  // plugin makes a GL window inside another a sub-surface, which compositors
  // show never (weston) or only until its first frame (mutter), so there (and
  // on any platform not known to work) the picture is composed instead.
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
  // One of the two ways of showing the picture, the other null.
  SceneSurface* surface_ = nullptr;  // owned by the container
  QWidget* container_ = nullptr;     // the surface's native window among the widgets
  SceneWidget* widget_ = nullptr;
};

}  // namespace velmora
