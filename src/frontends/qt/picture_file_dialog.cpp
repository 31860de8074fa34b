#include "picture_file_dialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QStringList>

#include "options_rules.h"

namespace velmora {

namespace {

constexpr int kPreviewSide = 160;  // pixels; the picture is scaled to fit, keeping its shape

// Qt reads a filter's patterns from the parentheses of its text.
QString NameFilters() {
  QStringList filters;
  for (const PictureFilter& f : kPictureFilters) {
    QString text = QString::fromUtf8(f.name.data(), static_cast<qsizetype>(f.name.size()));
    if (!text.contains(QLatin1Char('(')))
      text += QStringLiteral(" (%1)").arg(QString::fromUtf8(f.patterns.data(), static_cast<qsizetype>(f.patterns.size()))
                                              .replace(QLatin1Char(';'), QLatin1Char(' ')));
    filters.append(text);
  }
  return filters.join(QStringLiteral(";;"));
}

}  // namespace

PictureFileDialog::PictureFileDialog(QWidget* parent) : QFileDialog(parent), preview_(new QLabel(this)) {
  // The native dialogs offer no place for the preview.
  setOption(QFileDialog::DontUseNativeDialog);
  setFileMode(QFileDialog::ExistingFile);
  setAcceptMode(QFileDialog::AcceptOpen);
  setNameFilter(NameFilters());
  preview_->setFixedSize(kPreviewSide, kPreviewSide);
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setFrameShape(QFrame::StyledPanel);
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) grid->addWidget(preview_, 0, grid->columnCount(), grid->rowCount(), 1);
  connect(this, &QFileDialog::currentChanged, this, &PictureFileDialog::ShowPreview);
}

std::optional<QString> PictureFileDialog::Execute() {
  preview_->clear();
  if (exec() != QDialog::Accepted || selectedFiles().isEmpty()) return std::nullopt;
  return selectedFiles().constFirst();
}

void PictureFileDialog::ShowPreview(const QString& path) {
  // Reading a pipe or a device would hang the dialog.
  if (!QFileInfo(path).isFile()) {
    preview_->setText(tr("(no preview)"));
    return;
  }
  QImageReader reader(path);
  const QImage image = reader.read();
  if (image.isNull()) {
    preview_->setText(tr("(no preview)"));
    return;
  }
  preview_->setPixmap(QPixmap::fromImage(image.scaled(preview_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

}  // namespace velmora
