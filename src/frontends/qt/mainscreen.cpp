#include "mainscreen.h"

#include <QKeyEvent>

#include "engine.h"
#include "error_handler.h"
#include "options.h"
#include "scene_viewer.h"

namespace velmora {

namespace {

constexpr QSize kDesignedSize(696, 370);  // never seen: every mode sets the bounds

}  // namespace

SaverScreen::SaverScreen(Engine& engine, OptionsDialog& optionsDialog, SaverHost& host)
    : SceneScreen(engine.scene()),
      sceneViewer(Viewer()),
      animationTimer(engine, this),
      screenSaver(*this, host, [&engine] { return std::make_unique<SceneScreen>(engine.scene()); }),
      engine_(engine),
      options_dialog_(optionsDialog) {
  setWindowTitle(QStringLiteral("Form1"));
  setObjectName(QStringLiteral("SaverScreen"));
  sceneViewer->setObjectName(QStringLiteral("sceneViewer"));
  setFocusPolicy(Qt::StrongFocus);
  resize(kDesignedSize);
}

SaverScreen::~SaverScreen() = default;

bool SaverScreen::RunConfiguration() {
  EngineState& state = engine_.state();
  state.StylesReady = false;
  animationTimer.SetEnabled(false);
  const bool started = RunHandler(nullptr, [this] { options_dialog_.Styles().InitEngine(); });
  // The dialog opens after a failed start too: it is where a picture that
  // cannot be loaded is changed. The scene stays without molecules.
  if (!started) options_dialog_.Styles().ShowAfterFailedStart();
  options_dialog_.animationTimer.SetEnabled(true);
  state.StylesReady = true;
  options_dialog_.exec();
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
  animationTimer.SetEnabled(false);
  if (RunHandler(this, [this] { options_dialog_.Styles().InitEngine(); })) animationTimer.SetEnabled(true);
}

void SaverScreen::FormKeyPress(QChar key) {
  if (key != QLatin1Char(' ')) return;
  animationTimer.SetEnabled(false);
  options_dialog_.show();
  options_dialog_.animationTimer.SetEnabled(true);
  sceneViewer->hide();
}

void SaverScreen::FormClose() {
  // After a failed load the file keeps the styles it holds.
  if (!options_dialog_.Styles().MaySaveStyles()) return;
  RunHandler(this, [this] { options_dialog_.Styles().SaveStyles(); });
}

}  // namespace velmora
