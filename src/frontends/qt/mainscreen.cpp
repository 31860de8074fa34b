#include "mainscreen.h"

#include <QKeyEvent>

#include "engine.h"
#include "error_handler.h"
#include "options.h"
#include "scene_viewer.h"
#include "session.h"

namespace velmora {

namespace {

constexpr QSize kDesignedSize(696, 370);  // never seen: every mode sets the bounds

}  // namespace

SaverScreen::SaverScreen(Engine& engine, Session& session, SaverHost& host, DialogMaker optionsDialog)
    : SceneScreen(engine.scene()),
      sceneViewer(Viewer()),
      animationTimer(engine, this),
      screenSaver(*this, host, [&engine] { return std::make_unique<SceneScreen>(engine.scene()); }),
      session_(session),
      options_dialog_(std::move(optionsDialog)) {
  session_.SetSaverTimer(&animationTimer);
  setWindowTitle(QStringLiteral("Form1"));
  setObjectName(QStringLiteral("SaverScreen"));
  sceneViewer->setObjectName(QStringLiteral("sceneViewer"));
  setFocusPolicy(Qt::StrongFocus);
  resize(kDesignedSize);
}

SaverScreen::~SaverScreen() { session_.SetSaverTimer(nullptr); }

bool SaverScreen::RunConfiguration() {
  OptionsDialog& dialog = options_dialog_();
  const bool started = RunHandler(nullptr, [this] { session_.StartConfiguration(); });
  dialog.exec();
  return started;
}

void SaverScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The window system's own show events (after a restore) are no new showing.
  if (!event->spontaneous()) FormShow();
}

void SaverScreen::keyPressEvent(QKeyEvent* event) {
  if (screenSaver.HooksKeys())
    screenSaver.KeyHook(*event);
  else if (!event->text().isEmpty())
    FormKeyPress(event->text().front());
}

void SaverScreen::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

void SaverScreen::FormShow() {
  RunHandler(this, [this] { session_.ShowSaver(); });
}

void SaverScreen::FormKeyPress(QChar key) {
  if (key != QLatin1Char(' ')) return;
  OptionsDialog& dialog = options_dialog_();
  session_.OpenOptionsOverSaver();
  dialog.show();
  sceneViewer->hide();
}

void SaverScreen::FormClose() {
  RunHandler(this, [this] { session_.CloseSaver(); });
}

}  // namespace velmora
