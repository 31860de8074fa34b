#pragma once
// A black window that one viewer of the saver's scene fills: the saver
// screen, the saver's other monitors and the screen of host runs.

#include <QWidget>

namespace velmora {

class SceneViewer;
struct SaverScene;

class SceneScreen : public QWidget {
  Q_OBJECT

 public:
  explicit SceneScreen(SaverScene& scene, QWidget* parent = nullptr);

  SceneViewer* Viewer() const { return viewer_; }

 private:
  SceneViewer* viewer_;
};

}  // namespace velmora
