#pragma once
// The frame rate in the top left corner of a viewer: frames the viewer drew,
// over the last second, shown once a second.

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

namespace velmora {

class SceneViewer;

class FpsOverlay : public QLabel {
  Q_OBJECT

 public:
  static constexpr int kUpdateMs = 1000;

  explicit FpsOverlay(SceneViewer& viewer);

 private:
  void ShowRate();

  int frames_ = 0;
  QElapsedTimer since_;
  QTimer update_;
};

}  // namespace velmora
