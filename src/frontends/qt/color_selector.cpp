#include "color_selector.h"

#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <array>

#include "bgr_color.h"

namespace velmora {

namespace {

// The sixteen standard colours as 0x00BBGGRR: black, maroon, green, olive, navy,
// purple, teal, grey, silver, red, lime, yellow, blue, fuchsia, aqua, white.
constexpr std::array<std::uint32_t, 16> kPaletteColors{
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
constexpr int kPaletteColumns = 4;
constexpr int kSwatchSize = 18;  // pixels per side of a palette cell

QIcon SwatchIcon(std::uint32_t color, QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(ToQColor(color));
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
  return QIcon(pixmap);
}

}  // namespace

ColorSelector::ColorSelector(QWidget* parent) : QToolButton(parent), palette_(new QFrame(this, Qt::Popup)) {
  setIconSize(QSize(40, 14));
  setArrowType(Qt::NoArrow);
  palette_->setFrameShape(QFrame::Box);
  auto* grid = new QGridLayout(palette_);
  grid->setSpacing(2);
  grid->setContentsMargins(3, 3, 3, 3);
  for (std::size_t i = 0; i < kPaletteColors.size(); ++i) {
    const std::uint32_t color = kPaletteColors[i];
    auto* cell = new QToolButton(palette_);
    cell->setObjectName(QStringLiteral("swatch%1").arg(color, 6, 16, QLatin1Char('0')));
    cell->setAutoRaise(true);
    cell->setIconSize(QSize(kSwatchSize, kSwatchSize));
    cell->setIcon(SwatchIcon(color, cell->iconSize()));
    connect(cell, &QToolButton::clicked, this, [this, color] { Pick(color); });
    const int index = static_cast<int>(i);
    grid->addWidget(cell, index / kPaletteColumns, index % kPaletteColumns);
  }
  auto* other = new QPushButton(tr("Other..."), palette_);
  other->setObjectName(QStringLiteral("otherColor"));
  connect(other, &QPushButton::clicked, this, &ColorSelector::ChooseOther);
  grid->addWidget(other, static_cast<int>(kPaletteColors.size()) / kPaletteColumns, 0, 1, kPaletteColumns);
  connect(this, &QToolButton::clicked, this, &ColorSelector::DropDown);
  PaintSwatch();
}

void ColorSelector::SetColor(std::uint32_t color) {
  if (color == color_) return;
  color_ = color;
  PaintSwatch();
}

void ColorSelector::DropDown() {
  palette_->adjustSize();
  palette_->move(mapToGlobal(rect().bottomLeft()));
  palette_->show();
}

void ColorSelector::ChooseOther() {
  palette_->hide();
  const QColor chosen = QColorDialog::getColor(ToQColor(color_), this);
  if (chosen.isValid()) Pick(ToBgr(chosen));
}

void ColorSelector::Pick(std::uint32_t color) {
  palette_->hide();
  if (color == color_) return;
  SetColor(color);
  emit ChangeColor();
}

void ColorSelector::PaintSwatch() { setIcon(SwatchIcon(color_, iconSize())); }

}  // namespace velmora
