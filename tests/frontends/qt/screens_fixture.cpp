#include "screens_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "color_selector.h"
#include "scene_counts.h"
#include "test_pictures.h"

namespace velmora::test {

QProcessEnvironment ProgramEnvironment(const QString& configFolder, bool withDisplay) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("VELMORA_CONFIG_DIR"), configFolder);
  if (!withDisplay) {
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  }
  return env;
}

ConfigFolder::ConfigFolder() : configDir_("VELMORA_CONFIG_DIR", dir_.path().toStdString()) {}

QString ConfigFolder::StylesFile() const { return dir_.filePath(QStringLiteral("QuvaneStyles.dat")); }

Screens::Screens()
    : engine(SolidPictures()),
      styles(engine),
      session(engine, styles),
      optionsTimer(session, nullptr),
      optionsDialog(engine, session),
      saverScreen(engine, session, host, [this]() -> OptionsDialog& { return optionsDialog; }) {
  session.SetOptionsTimer(&optionsTimer);
}

int Screens::MoleculesInScene() const {
  return static_cast<int>(MoleculeGroupsInScene(engine.scene()));
}

QImage ShownOnScreen(const QWidget& widget) {
  const QPoint at = widget.mapToGlobal(QPoint(0, 0));
  return widget.screen()
      ->grabWindow(0, at.x(), at.y(), widget.width(), widget.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

int DifferingPixels(const QImage& shown, const QImage& expected, const QRect& spared) {
  if (shown.size() != expected.size()) return shown.width() * shown.height();
  const QImage a = shown.convertToFormat(QImage::Format_RGB32);
  const QImage b = expected.convertToFormat(QImage::Format_RGB32);
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differing += !spared.contains(x, y) && a.pixel(x, y) != b.pixel(x, y);
  return differing;
}

void WriteStylesFile(const QString& file, const std::vector<StyleRecord>& records) {
  QFile out(file);
  QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
  for (const StyleRecord& r : records)
    out.write(reinterpret_cast<const char*>(r.bytes().data()), static_cast<qint64>(r.bytes().size()));
}

std::vector<StyleRecord> ReadStylesFile(const QString& file) {
  QFile in(file);
  std::vector<StyleRecord> records;
  if (!in.open(QIODevice::ReadOnly)) return records;
  const QByteArray bytes = in.readAll();
  for (qsizetype at = 0; at + static_cast<qsizetype>(kStyleRecordSize) <= bytes.size();
       at += static_cast<qsizetype>(kStyleRecordSize)) {
    StyleRecord::Bytes b{};
    std::copy_n(bytes.constData() + at, kStyleRecordSize, b.begin());
    records.emplace_back(b);
  }
  return records;
}

std::shared_ptr<bool> AnswerModal(const char* className, std::function<void(QWidget*)> answer) {
  auto answered = std::make_shared<bool>(false);
  auto* poll = new QTimer(qApp);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, className, answer = std::move(answer), answered] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->inherits(className) || !modal->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    *answered = true;
    answer(modal);
    // An answer that did not take must fail the test, not hang it.
    QTimer::singleShot(10000, modal, [modal] {
      if (!modal->isVisible()) return;
      if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
      } else {
        modal->close();
      }
    });
  });
  // A modal window that never opens must not leave the poll running into other tests.
  QTimer::singleShot(10000, poll, [poll] { poll->deleteLater(); });
  poll->start();
  return answered;
}

void ShowSheetOf(OptionsDialog& form, QWidget* control) {
  for (QWidget* w = control; w; w = w->parentWidget()) {
    if (form.sheets->indexOf(w) >= 0) {
      form.sheets->setCurrentWidget(w);
      return;
    }
  }
  QFAIL("the control is on no sheet");
}

void ChooseEntry(QComboBox* list, int index) {
  list->showPopup();
  QAbstractItemView* view = list->view();
  QVERIFY(QTest::qWaitForWindowExposed(view->window()));
  const QRect item = view->visualRect(view->model()->index(index, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
  QTRY_VERIFY(!view->isVisible());
}

void PickColour(QWidget* selector, std::uint32_t bgr) {
  auto* colours = qobject_cast<ColorSelector*>(selector);
  QVERIFY(colours);
  QTest::mouseClick(colours, Qt::LeftButton);
  QVERIFY(QTest::qWaitForWindowExposed(colours->Palette()));
  auto* swatch = colours->Palette()->findChild<QToolButton*>(QStringLiteral("swatch%1").arg(bgr, 6, 16, QLatin1Char('0')));
  QVERIFY(swatch);
  QTest::mouseClick(swatch, Qt::LeftButton);
  QVERIFY(!colours->Palette()->isVisible());
}

}  // namespace velmora::test
