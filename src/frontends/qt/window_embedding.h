#pragma once
// Drawing inside a native window of another program: the preview area of a
// screen-saver host, or the window an X screen-saver host made for a run. The
// widget becomes a frameless child of that window without a cursor; as view
// code of the host-window watch it measures that window, keeps to its size and
// says when the watch finds it gone.

#include <QObject>
#include <QSize>
#include <QTimer>

#include "host_window_watch.h"
#include "saver_host.h"

class QWidget;
class QWindow;

namespace velmora {

// The size in Qt's units of a widget that covers a window of the given pixels
// on a screen with the given device pixel ratio; rounded up, so that no pixel
// of the window stays uncovered.
QSize CoveringSize(WindowSize pixels, double devicePixelRatio);

class WindowEmbedding : public QObject, private HostWindowView {
  Q_OBJECT

 public:
  WindowEmbedding(QWidget& widget, SaverHost& host);
  ~WindowEmbedding() override;

  // Before the widget is shown. False when no such window exists.
  bool Embed(NativeWindow window);

 signals:
  // The run ends with the host's window.
  void WindowGone();

 private:
  void StartHostWatch(int intervalMs) override;
  void StopHostWatch() override;
  std::optional<WindowSize> HostWindowSize() override;
  void FitToHostWindow(WindowSize pixels) override;
  void EndWithHostWindow() override;

  QWidget& widget_;
  SaverHost& host_;
  HostWindowWatch watch_;
  QTimer watch_timer_;
  NativeWindow window_id_ = 0;
  QWindow* window_ = nullptr;
};

}  // namespace velmora
