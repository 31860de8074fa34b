#pragma once
// A colour swatch button; a click drops down a palette of fixed colours with a
// button to the colour dialog for any other.

#include <QToolButton>
#include <cstdint>

class QFrame;

namespace velmora {

class ColorSelector : public QToolButton {
  Q_OBJECT

 public:
  explicit ColorSelector(QWidget* parent = nullptr);

  std::uint32_t Color() const { return color_; }  // 0x00BBGGRR
  // From the program: fires nothing.
  void SetColor(std::uint32_t color);

  // The drop-down palette, while shown.
  QFrame* Palette() const { return palette_; }

 signals:
  // The user picked a colour other than the current one.
  void ChangeColor();

 private:
  void DropDown();
  void ChooseOther();
  void Pick(std::uint32_t color);
  void PaintSwatch();

  std::uint32_t color_ = 0;
  QFrame* palette_;
};

}  // namespace velmora
