// The screen-saver host's command line and the mode it picks.

#include <QtTest>
#include <string>
#include <vector>

#include "mode_choice.h"

using velmora::ChooseMode;
using velmora::ModeChoice;
using velmora::SaverMode;

Q_DECLARE_METATYPE(SaverMode)

class ModeChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void picksTheMode_data();
  void picksTheMode();
};

void ModeChoiceTest::picksTheMode_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<SaverMode>("mode");
  QTest::addColumn<qint64>("window");

  const auto row = [](const char* name, QStringList args, SaverMode mode, qint64 window) {
    QTest::newRow(name) << args << mode << window;
  };
  row("no argument", {}, SaverMode::Configuration, 0);
  row("/c", {"/c"}, SaverMode::Configuration, 0);
  row("/C", {"/C"}, SaverMode::Configuration, 0);
  row("-c", {"-c"}, SaverMode::Configuration, 0);
  row("/c:1234 names no window", {"/c:1234"}, SaverMode::Configuration, 0);
  row("/c with a second argument", {"/c", "1234"}, SaverMode::Configuration, 0);
  row("/s", {"/s"}, SaverMode::Saver, 0);
  row("/S", {"/S"}, SaverMode::Saver, 0);
  row("-s", {"-s"}, SaverMode::Saver, 0);
  row("/x", {"/x"}, SaverMode::Saver, 0);
  row("one character", {"s"}, SaverMode::Saver, 0);
  row("one character c is no /c", {"c"}, SaverMode::Saver, 0);
  row("empty argument", {""}, SaverMode::Saver, 0);
  row("/p alone", {"/p"}, SaverMode::Saver, 0);
  row("/p:1234 is one argument", {"/p:1234"}, SaverMode::Saver, 0);
  row("/a alone", {"/a"}, SaverMode::Saver, 0);
  row("/p 1234", {"/p", "1234"}, SaverMode::Preview, 1234);
  row("/P 1234", {"/P", "1234"}, SaverMode::Preview, 1234);
  row("-p with a third argument", {"-p", "77", "x"}, SaverMode::Preview, 77);
  row("/a 1234", {"/a", "1234"}, SaverMode::PasswordChange, 1234);
  row("/A 99", {"/A", "99"}, SaverMode::PasswordChange, 99);
  row("handle that is no number", {"/p", "abc"}, SaverMode::Preview, 0);
  row("handle with trailing text", {"/p", "12ab"}, SaverMode::Preview, 0);
  row("empty handle", {"/a", ""}, SaverMode::PasswordChange, 0);
  row("negative handle", {"/p", "-5"}, SaverMode::Preview, -5);
  row("/s with a second argument", {"/s", "1234"}, SaverMode::Saver, 0);
  row("/x with a second argument", {"/x", "1234"}, SaverMode::Saver, 0);
  row("only the second character counts", {"/spc", "5"}, SaverMode::Saver, 0);
  row("/pa counts as p", {"/pa", "5"}, SaverMode::Preview, 5);
}

void ModeChoiceTest::picksTheMode() {
  QFETCH(QStringList, args);
  QFETCH(SaverMode, mode);
  QFETCH(qint64, window);

  std::vector<std::string> list;
  for (const QString& arg : args) list.push_back(arg.toStdString());
  const ModeChoice choice = ChooseMode(list);
  QCOMPARE(static_cast<int>(choice.mode), static_cast<int>(mode));
  QCOMPARE(choice.window, window);
}

QTEST_APPLESS_MAIN(ModeChoiceTest)
#include "mode_choice_test.moc"
