#include "mainscreen.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>

#include "engine.h"
#include "error_handler.h"
#include "options.h"
#include "scene_viewer.h"

namespace velmora {

namespace {

constexpr QSize kDesignedSize(696, 370);  // never seen: every mode sets the bounds

}  // namespace

TForm1::TForm1(Engine& engine, TForm2& form2, SaverHost& host)
    : SceneScreen(engine.scene()),
      GLSceneViewer1(Viewer()),
      Timer1(engine, this),
      ScreenSaver1(*this, host, [&engine] { return std::make_unique<SceneScreen>(engine.scene()); }),
      engine_(engine),
      form2_(form2) {
  setWindowTitle(QStringLiteral("Form1"));
  setObjectName(QStringLiteral("TForm1"));
  GLSceneViewer1->setObjectName(QStringLiteral("GLSceneViewer1"));
  setFocusPolicy(Qt::StrongFocus);
  resize(kDesignedSize);
}

TForm1::~TForm1() = default;

bool TForm1::ScreenSaver1PropertiesRequested() {
  EngineState& state = engine_.state();
  state.StylesReady = false;
  Timer1.SetEnabled(false);
  const bool started = RunHandler(nullptr, [this] { form2_.Styles().InitEngine(); });
  // The dialog opens after a failed start too: it is where a picture that
  // cannot be loaded is changed. The scene stays without molecules.
  if (!started) form2_.Styles().ShowAfterFailedStart();
  form2_.Timer1.SetEnabled(true);
  state.StylesReady = true;
  form2_.exec();
  return started;
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The window system's own show events (after a restore) are no new showing.
  if (!event->spontaneous()) FormShow();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  if (ScreenSaver1.HooksKeys())
    ScreenSaver1.KeyHook(*event);
  else if (!event->text().isEmpty())
    FormKeyPress(event->text().front());
}

void TForm1::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

void TForm1::FormShow() {
  Timer1.SetEnabled(false);
  if (RunHandler(this, [this] { form2_.Styles().InitEngine(); })) Timer1.SetEnabled(true);
}

void TForm1::FormKeyPress(QChar key) {
  if (key != QLatin1Char(' ')) return;
  Timer1.SetEnabled(false);
  form2_.show();
  form2_.Timer1.SetEnabled(true);
  GLSceneViewer1->hide();
}

void TForm1::FormClose() {
  // A message box now would close with the saver: ReportCloseSave shows it.
  close_save_ = SaveStylesAtClose(form2_.Styles());
}

int TForm1::ReportCloseSave(int runStatus) const {
  if (!close_save_.message.empty()) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    QString::fromLocal8Bit(close_save_.message), QMessageBox::Ok);
    // Above whatever the saver uncovered.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
  }
  return close_save_.Status(runStatus);
}

}  // namespace velmora
