#pragma once
// Drawing inside a native window of another program: the preview area of a
// screen-saver host, or the window an X screen-saver host made for a run. The
// widget becomes a frameless child of that window without a cursor, keeps to
// that window's size as it changes, and hears when that window is gone.

#include <QObject>
#include <QSize>
#include <QTimer>

#include "saver_host.h"

class QWidget;
class QWindow;

namespace velmora {

// The size in Qt's units of a widget that covers a window of the given pixels
// on a screen with the given device pixel ratio; rounded up, so that no pixel
// of the window stays uncovered.
QSize CoveringSize(WindowSize pixels, double devicePixelRatio);

class WindowEmbedding : public QObject {
  Q_OBJECT

 public:
  // How often the window is looked at, for its size and whether it is still there.
  static constexpr int kWatchMs = 500;

  WindowEmbedding(QWidget& widget, SaverHost& host);
  ~WindowEmbedding() override;

  // Before the widget is shown. False when no such window exists.
  bool Embed(NativeWindow window);

 signals:
  void WindowGone();

 private:
  void Watch();
  void Fit(WindowSize pixels);

  QWidget& widget_;
  SaverHost& host_;
  QTimer watch_;
  NativeWindow window_id_ = 0;
  QWindow* window_ = nullptr;
};

}  // namespace velmora
