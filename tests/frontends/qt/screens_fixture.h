#pragma once
// Test helpers for the screens: an engine on small solid pictures, both windows,
// a host whose password answer and cursor the test sets, the styles file in a
// fresh folder, and ways to drive the controls as a user does.

#include <QImage>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine.h"
#include "options_dialog.h"
#include "saver_screen.h"
#include "saver_host.h"
#include "session.h"
#include "style_files.h"
#include "style_record.h"
#include "styles_store.h"

class QComboBox;
class QWidget;

namespace velmora::test {

class FakeSaverHost : public SaverHost {
 public:
  bool VerifyPassword(NativeWindow) override {
    ++verifications;
    return allow;
  }
  void ChangePassword(NativeWindow) override {}
  std::optional<CursorPoint> CursorPos() override {
    ++cursorReads;
    return cursor;
  }
  // Real windows: the preview goes into a window the test made.
  std::optional<WindowSize> WindowBounds(NativeWindow window) override { return real_->WindowBounds(window); }
  NativeWindow DesktopWindow() override { return real_->DesktopWindow(); }

  bool allow = true;
  CursorPoint cursor{300, 200};
  int verifications = 0;
  int cursorReads = 0;

 private:
  std::unique_ptr<SaverHost> real_ = CreateSaverHost();
};

// The environment the program runs in from a test: its styles file in
// configFolder, with or without the X display.
QProcessEnvironment ProgramEnvironment(const QString& configFolder, bool withDisplay);

// Sets VELMORA_CONFIG_DIR to a fresh folder for as long as it lives.
class ConfigFolder {
 public:
  ConfigFolder();
  QString StylesFile() const;
  QString Path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  ScopedEnv configDir_;
};

// One program's screens, as main makes them, the dialog made at once.
struct Screens {
  Screens();
  ConfigFolder config;
  Engine engine;
  StylesStore styles;
  Session session;
  AnimationTimer optionsTimer;  // the options dialog's, made beside it as the program does
  OptionsDialog optionsDialog;
  FakeSaverHost host;
  SaverScreen saverScreen;

  EngineState& state() { return engine.state(); }
  // Molecule groups in the scene, besides its fixed objects.
  int MoleculesInScene() const;
};

// What the X server shows where the widget is, taken from the screen itself.
QImage ShownOnScreen(const QWidget& widget);

// Pixels of shown that differ from expected, of the same size, outside spared.
int DifferingPixels(const QImage& shown, const QImage& expected, const QRect& spared = {});

void WriteStylesFile(const QString& file, const std::vector<StyleRecord>& records);
// Whole records; empty when there is no file.
std::vector<StyleRecord> ReadStylesFile(const QString& file);

// Once a modal window of type T opens, answer gets it (and must close it).
// The flag turns true when that happened.
std::shared_ptr<bool> AnswerModal(const char* className, std::function<void(QWidget*)> answer);

// Brings the sheet that holds control to the front, as a click on its tab does.
void ShowSheetOf(OptionsDialog& form, QWidget* control);
// Opens the list and clicks the entry.
void ChooseEntry(QComboBox* list, int index);
// Opens the colour selector's palette and clicks the swatch of a colour 0x00BBGGRR.
void PickColour(QWidget* selector, std::uint32_t bgr);

}  // namespace velmora::test
