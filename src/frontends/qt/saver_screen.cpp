#include "saver_screen.h"

#include <QKeyEvent>
#include <QMessageBox>

#include <iostream>

#include "engine.h"
#include "error_handler.h"
#include "options_dialog.h"
#include "program_icon.h"
#include "scene_viewer.h"
#include "session.h"

namespace velmora {

namespace {

constexpr QSize kDesignedSize(696, 370);  // never seen: every mode sets the bounds

}  // namespace

SaverScreen::SaverScreen(Engine& engine, Session& session, SaverHost& host, DialogMaker optionsDialog)
    : SceneScreen(engine.scene()),
      sceneViewer(Viewer()),
      animationTimer(session, this),
      screenSaver(*this, host, [&engine] { return std::make_unique<SceneScreen>(engine.scene()); }),
      session_(session),
      options_dialog_(std::move(optionsDialog)) {
  session_.SetSaverTimer(&animationTimer);
  setWindowTitle(ProgramTitle());
  setObjectName(QStringLiteral("SaverScreen"));
  sceneViewer->setObjectName(QStringLiteral("sceneViewer"));
  setFocusPolicy(Qt::StrongFocus);
  resize(kDesignedSize);
}

SaverScreen::~SaverScreen() { session_.SetSaverTimer(nullptr); }

void SaverScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The window system's own show events (after a restore) are no new showing.
  if (!event->spontaneous()) StartSaver();
}

void SaverScreen::keyPressEvent(QKeyEvent* event) {
  if (screenSaver.KeyPressed(*event) == KeyOutcome::OpenOptions) OpenOptions();
}

void SaverScreen::closeEvent(QCloseEvent* event) {
  // A message box now would close with the saver: ReportCloseSave shows it.
  close_save_ = session_.CloseSaver(screenSaver.Policy());
  QWidget::closeEvent(event);
}

void SaverScreen::StartSaver() {
  RunHandler(this, [this] {
    // The log of a run without a box: the terminal or the session's log.
    if (const auto missing = session_.ShowSaver()) std::cerr << "velmora: " << missing->what() << "\n";
  }, ErrorPlace::SaverScreen);
}

void SaverScreen::OpenOptions() {
  OptionsDialog& dialog = options_dialog_();
  // However it closes: OK, Cancel or its close box.
  connect(&dialog, &QDialog::finished, this, &SaverScreen::OptionsClosed, Qt::UniqueConnection);
  session_.OpenOptionsOverSaver();
  dialog.show();
  sceneViewer->hide();
}

void SaverScreen::OptionsClosed() {
  bool showScene = true;  // also after an error: the scene as far as it was built
  RunHandler(this, [&] { showScene = session_.CloseOptionsOverSaver(); }, ErrorPlace::SaverScreen);
  if (showScene) sceneViewer->show();
}

int SaverScreen::ReportCloseSave(int runStatus) const {
  if (!close_save_.message.empty()) {
    QMessageBox box(QMessageBox::Critical, ProgramTitle(),
                    QString::fromStdString(close_save_.message), QMessageBox::Ok);
    // Above whatever the saver uncovered.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
  }
  return close_save_.Status(runStatus);
}

}  // namespace velmora
