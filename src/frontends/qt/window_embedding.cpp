#include "window_embedding.h"

#include <QWidget>
#include <QWindow>
#include <cmath>

namespace velmora {

QSize CoveringSize(WindowSize pixels, double devicePixelRatio) {
  const auto units = [devicePixelRatio](int length) {
    return static_cast<int>(std::ceil(length / devicePixelRatio));
  };
  return {units(pixels.width), units(pixels.height)};
}

WindowEmbedding::WindowEmbedding(QWidget& widget, SaverHost& host) : widget_(widget), host_(host), watch_(*this) {
  connect(&watch_timer_, &QTimer::timeout, this, [this] { watch_.Tick(); });
}

WindowEmbedding::~WindowEmbedding() {
  if (!window_) return;
  // Deleting a window deletes its child windows: the widget's must leave first,
  // unmapped, so that it does not show up on the desktop on its way out.
  widget_.hide();
  if (QWindow* own = widget_.windowHandle()) own->setParent(nullptr);
  delete window_;
}

bool WindowEmbedding::Embed(NativeWindow window) {
  const std::optional<WindowSize> size = host_.WindowBounds(window);
  if (!size) return false;
  widget_.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  widget_.winId();  // the widget needs its own native window to be given a parent
  window_ = QWindow::fromWinId(static_cast<WId>(window));
  widget_.windowHandle()->setParent(window_);
  FitToHostWindow(*size);
  widget_.setCursor(Qt::BlankCursor);
  window_id_ = window;
  watch_.Start();
  return true;
}

void WindowEmbedding::StartHostWatch(int intervalMs) { watch_timer_.start(intervalMs); }

void WindowEmbedding::StopHostWatch() { watch_timer_.stop(); }

std::optional<WindowSize> WindowEmbedding::HostWindowSize() { return host_.WindowBounds(window_id_); }

void WindowEmbedding::EndWithHostWindow() { emit WindowGone(); }

void WindowEmbedding::FitToHostWindow(WindowSize pixels) {
  const QRect covering(QPoint(0, 0), CoveringSize(pixels, widget_.devicePixelRatioF()));
  if (widget_.geometry() != covering) widget_.setGeometry(covering);
}

}  // namespace velmora
