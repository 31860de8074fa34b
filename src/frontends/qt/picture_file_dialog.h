#pragma once
// The file dialog of "Browse": JPEG and bitmap files, with a small preview of
// the picture under the cursor.

#include <QFileDialog>
#include <optional>

class QLabel;

namespace velmora {

class PictureFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  explicit PictureFileDialog(QWidget* parent = nullptr);

  // Modal; the chosen file's full path, nothing when cancelled.
  std::optional<QString> Execute();

 private:
  void ShowPreview(const QString& path);

  QLabel* preview_;
};

}  // namespace velmora
