// The options dialog as a user sees it: the window, where its parts stand, the
// sheets' texts, readable and in their order, the track bars over their fields'
// ranges, the lists' entries and the window icon.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QtTest>

#include "editable_combo.h"
#include "options_dialog_fixture.h"
#include "program_icon.h"
#include "scene_viewer.h"

using namespace velmora;
using namespace velmora::test;

namespace {

QString Describe(const QRect& r) {
  return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where a widget stands in the coordinates of page.
QRect On(const QWidget* page, const QWidget* w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); }

// The widgets a user reads or works on a sheet: the group boxes' and the sheet's own.
QList<QWidget*> SheetItems(QWidget* page) {
  QList<QWidget*> items = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (const QGroupBox* group : page->findChildren<QGroupBox*>())
    items += group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  items.removeIf([](const QWidget* w) { return qobject_cast<const QGroupBox*>(w) != nullptr || w->isHidden(); });
  return items;
}

// Whether a label's, box's or button's text shows whole: its room is the
// widget less its frame, or a check box's beside the indicator.
bool TextShowsWhole(const QWidget* w) {
  int room = w->contentsRect().width();
  if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
    QStyleOptionButton option;
    option.initFrom(box);
    room = box->width() - box->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, box);
  }
  return w->fontMetrics().horizontalAdvance(w->property("text").toString()) <= room &&
         w->fontMetrics().height() <= w->height();
}

}  // namespace

class OptionsDialogLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { s_ = std::make_unique<Screens>(); }
  void cleanup() { s_.reset(); }

  void windowOfTheDialog();
  void partsStandSideBySide();
  void previewShowsBesideTheControls();
  void opensOnStylesSheet();
  void sheetTexts_data();
  void sheetTexts();
  void sheetsAreReadableAndInOrder_data();
  void sheetsAreReadableAndInOrder();
  void trackBarsHoldTheirFieldsRange_data();
  void trackBarsHoldTheirFieldsRange();
  void listItems_data();
  void listItems();
  void programIconIsDrawn();

 private:
  std::unique_ptr<Screens> s_;
};

// A fixed window with a close box only; the preview, whose size sets the
// scene's view, fills its right side from top to bottom.
void OptionsDialogLayoutTest::windowOfTheDialog() {
  StartDialog(*s_, {});
  OptionsDialog& f = s_->optionsDialog;
  QCOMPARE(f.windowTitle(), QStringLiteral("Velmora ScreenSaver options"));
  QCOMPARE(f.size(), QSize(792, 446));
  QCOMPARE(f.minimumSize(), f.maximumSize());
  QVERIFY(!(f.windowFlags() & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(f.windowFlags() & Qt::WindowCloseButtonHint);
  QCOMPARE(f.sceneViewer->size(), QSize(335, 446));
  QCOMPARE(f.sceneViewer->geometry().topRight(), f.rect().topRight());
}

// The page control, the preview and the two buttons lie inside the window
// without meeting: the buttons on one row under the page control, OK first,
// the preview right of them all; the buttons' captions fit.
void OptionsDialogLayoutTest::partsStandSideBySide() {
  StartDialog(*s_, {});
  OptionsDialog& f = s_->optionsDialog;
  const std::pair<const char*, QWidget*> parts[] = {
      {"page control", f.sheets}, {"preview", f.sceneViewer}, {"OK", f.okButton}, {"Apply", f.applyButton}};
  for (std::size_t i = 0; i < std::size(parts); ++i) {
    const QRect r = parts[i].second->geometry();
    QVERIFY2(f.rect().contains(r), qPrintable(QString::fromLatin1(parts[i].first) + Describe(r)));
    for (std::size_t j = 0; j < i; ++j)
      QVERIFY2(!r.intersects(parts[j].second->geometry()),
               qPrintable(QString::fromLatin1(parts[i].first) + " meets " + QString::fromLatin1(parts[j].first)));
  }
  const QRect pages = f.sheets->geometry(), ok = f.okButton->geometry(), apply = f.applyButton->geometry();
  QVERIFY(ok.top() > pages.bottom());
  QCOMPARE(apply.top(), ok.top());
  QVERIFY(ok.right() < apply.left());
  QVERIFY(qMax(pages.right(), apply.right()) < f.sceneViewer->geometry().left());
  for (const QPushButton* button : {f.okButton, f.applyButton}) {
    QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) < button->width());
    QVERIFY(button->fontMetrics().height() < button->height());
  }
}

// On the screen itself: the preview shows the scene's picture in its place, and
// the controls beside it show as they draw themselves.
void OptionsDialogLayoutTest::previewShowsBesideTheControls() {
  StartDialog(*s_, {});
  OptionsDialog& f = s_->optionsDialog;
  s_->optionsTimer.SetEnabled(false);
  QTest::qWait(200);  // the frames asked for before are drawn
  const QImage picture = f.sceneViewer->Picture();
  if (!f.sceneViewer->HasContext()) QSKIP("needs an OpenGL context, and none could be made here");
  QTRY_COMPARE(DifferingPixels(ShownOnScreen(*f.sceneViewer), picture), 0);
  for (QWidget* control : std::initializer_list<QWidget*>{f.sheets, f.okButton, f.applyButton})
    QTRY_COMPARE(DifferingPixels(ShownOnScreen(*control), control->grab().toImage()), 0);
}

void OptionsDialogLayoutTest::opensOnStylesSheet() {
  StartDialog(*s_, {});
  QTabWidget* pages = s_->optionsDialog.sheets;
  const QStringList expected{"General", "Dynamics", "Lighting", "Camera", "Styles"};
  QCOMPARE(pages->count(), expected.size());
  for (int i = 0; i < pages->count(); ++i) QCOMPARE(pages->tabText(i), expected[i]);
  QCOMPARE(pages->tabText(pages->currentIndex()), QStringLiteral("Styles"));
}

void OptionsDialogLayoutTest::sheetTexts_data() {
  QTest::addColumn<int>("sheet");
  QTest::addColumn<QStringList>("groups");
  QTest::addColumn<QStringList>("labels");
  QTest::newRow("General") << 0 << QStringList{"Molecule", "Atoms", "Background"}
                           << QStringList{"Size", "Number of atoms", "Radius", "Color", "Background image"};
  QTest::newRow("Dynamics") << 1 << QStringList{"Molecules", "Background"}
                            << QStringList{"Number of molecular species", "Moving speed", "Behavior",
                                           "Background movement type:", "Background movement speed:"};
  QTest::newRow("Lighting") << 2 << QStringList{"Intensity", "Color"}
                            << QStringList{"Intesity", "Attenuation", "Light color"};
  QTest::newRow("Camera") << 3 << QStringList{"Camera tracking", "Camera properties"}
                          << QStringList{"Update frequency", "Z-Position"};
  QTest::newRow("Styles") << 4 << QStringList{"Screensaver style"} << QStringList{};
}

void OptionsDialogLayoutTest::sheetTexts() {
  QFETCH(int, sheet);
  QFETCH(QStringList, groups);
  QFETCH(QStringList, labels);
  QWidget* page = s_->optionsDialog.sheets->widget(sheet);
  QStringList foundGroups;
  for (const QGroupBox* g : page->findChildren<QGroupBox*>()) foundGroups << g->title();
  QCOMPARE(foundGroups, groups);
  QStringList foundLabels;
  for (const QLabel* l : page->findChildren<QLabel*>()) foundLabels << l->text();
  QCOMPARE(foundLabels, labels);
}

// Every text of a sheet shows whole, inside the sheet; no two of its labels and
// controls meet; a label stands left of the control it names, on its row; the
// settings stand from top to bottom in the order given.
void OptionsDialogLayoutTest::sheetsAreReadableAndInOrder_data() {
  QTest::addColumn<int>("sheet");
  QTest::addColumn<QStringList>("topToBottom");
  QTest::newRow("General") << 0
                           << QStringList{"moleculeSizeSlider", "atomsPerMoleculeSlider", "atomRadiusSlider",
                                          "atomColorSelector", "distributeCheckBox", "backgroundList",
                                          "useCustomImageCheckBox", "customImagePathEdit"};
  QTest::newRow("Dynamics") << 1
                            << QStringList{"moleculeCountSlider", "movingSpeedSlider", "behaviorList",
                                           "backgroundFixedCheckBox", "backgroundMotionList", "backgroundSpeedSlider"};
  QTest::newRow("Lighting") << 2
                            << QStringList{"lightIntensitySlider", "lightAttenuationSlider", "dynamicLightingCheckBox",
                                           "lightColorSelector", "lightAffectsBackgroundCheckBox"};
  QTest::newRow("Camera") << 3 << QStringList{"cameraTrackingCheckBox", "cameraUpdateFrequencySlider", "cameraZSlider"};
  QTest::newRow("Styles") << 4
                          << QStringList{"styleList", "saveStyleButton", "deleteStyleButton",
                                         "previewOnStyleChangeCheckBox"};
}

void OptionsDialogLayoutTest::sheetsAreReadableAndInOrder() {
  QFETCH(int, sheet);
  QFETCH(QStringList, topToBottom);
  StartDialog(*s_, {});
  QTabWidget* pages = s_->optionsDialog.sheets;
  pages->setCurrentIndex(sheet);
  QWidget* page = pages->widget(sheet);
  QTRY_VERIFY(page->isVisible());

  for (const QGroupBox* group : page->findChildren<QGroupBox*>()) {
    QVERIFY2(page->rect().contains(On(page, group)), qPrintable(group->title()));
    QVERIFY2(group->fontMetrics().horizontalAdvance(group->title()) < group->width(), qPrintable(group->title()));
  }
  const QList<QWidget*> items = SheetItems(page);
  for (qsizetype i = 0; i < items.size(); ++i) {
    const QWidget* w = items[i];
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    QVERIFY2(page->rect().contains(On(page, w)), qPrintable(name + Describe(On(page, w))));
    if (qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w))
      QVERIFY2(TextShowsWhole(w), qPrintable(name));
    for (qsizetype j = 0; j < i; ++j)
      QVERIFY2(!On(page, w).intersects(On(page, items[j])), qPrintable(name + " meets " + items[j]->objectName()));
    if (const auto* label = qobject_cast<const QLabel*>(w); label && label->buddy()) {
      const QRect text = On(page, label), control = On(page, label->buddy());
      QVERIFY2(text.right() < control.left(), qPrintable(label->text()));
      QVERIFY2(text.top() < control.bottom() && control.top() < text.bottom(), qPrintable(label->text()));
    }
  }
  int above = -1;
  for (const QString& name : topToBottom) {
    const QWidget* w = page->findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    QVERIFY2(On(page, w).top() > above, qPrintable(name));
    above = On(page, w).bottom();
  }
}

// A value past either end of a field's range is shown at that end, and OK
// stores the end: every track bar of the dialog spans its field's range.
void OptionsDialogLayoutTest::trackBarsHoldTheirFieldsRange_data() {
  QTest::addColumn<int>("past");
  QTest::newRow("below the range") << -1;
  QTest::newRow("above the range") << 1;
}

void OptionsDialogLayoutTest::trackBarsHoldTheirFieldsRange() {
  QFETCH(int, past);
  std::vector<Field> bars;
  for (const Field field : kDialogFieldOrder)
    if (ControlKind(field) == Control::TrackBar) bars.push_back(field);
  const auto end = [past](Field field) { return past < 0 ? Info(field).min : Info(field).max; };
  StyleRecord custom = Style("", 120);
  for (const Field field : bars) custom.Set(field, end(field) + past);
  StartDialog(*s_, {custom});

  for (const Field field : bars) {
    auto* bar = FieldControl<QSlider>(s_->optionsDialog, field);
    QVERIFY2(bar, Info(field).name.data());
    QCOMPARE(bar->orientation(), Qt::Horizontal);
    QCOMPARE(bar->value(), end(field));
  }
  QTest::mouseClick(s_->optionsDialog.okButton, Qt::LeftButton);
  const std::vector<StyleRecord> file = ReadStylesFile(s_->config.StylesFile());
  QCOMPARE(file.size(), std::size_t{1});
  for (const Field field : bars) QCOMPARE(file[0].Get(field), end(field));
}

void OptionsDialogLayoutTest::listItems_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("items");
  QTest::newRow("backgroundList") << "backgroundList" << QStringList{"Computing", "Inferno", "Chemistry", "Space", "Matrix"};
  QTest::newRow("behaviorList") << "behaviorList" << QStringList{"Type 1", "Type 2", "Random"};
  QTest::newRow("backgroundMotionList") << "backgroundMotionList" << QStringList{"Turn", "Roll", "Pitch"};
  QTest::newRow("styleList before the engine starts") << "styleList" << QStringList{"Custom"};
}

void OptionsDialogLayoutTest::listItems() {
  QFETCH(QString, name);
  QFETCH(QStringList, items);
  auto* list = s_->optionsDialog.findChild<EditableCombo*>(name);
  QVERIFY(list);
  QVERIFY(list->isEditable());
  QStringList found;
  for (int i = 0; i < list->count(); ++i) found << list->itemText(i);
  QCOMPARE(found, items);
  QCOMPARE(list->ItemIndex(), 0);
}

// The window icon comes from the pictures the build draws, in every size asked for.
void OptionsDialogLayoutTest::programIconIsDrawn() {
  const QIcon icon = ProgramIcon();
  for (const int side : {16, 32, 48, 64, 128}) {
    const QImage picture = icon.pixmap(QSize(side, side)).toImage();
    QCOMPARE(picture.size(), QSize(side, side));
    const QColor centre = picture.pixelColor(side / 2, side / 2);
    QVERIFY2(centre.blue() > centre.red() && centre.blue() > centre.green(), qPrintable(centre.name()));  // the blue atom
    QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);  // round, on nothing
  }
}

QTEST_MAIN(OptionsDialogLayoutTest)
#include "options_dialog_layout_test.moc"
