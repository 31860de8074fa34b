#pragma once
// The options dialog's rules that are not drawing: which controls are enabled,
// which changes mark the style "Custom", which picture files are offered, and
// what text typed into a settings list chooses.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "record_fields.h"

namespace velmora {

struct EnabledControls {
  bool atomRadius;       // the radius bar, unless the radius is random
  bool backgroundList;   // the built-in pictures, unless a custom one is used
  bool customImagePath;  // the path box, when a custom picture is used
  friend bool operator==(const EnabledControls&, const EnabledControls&) = default;
};
EnabledControls EnabledFor(bool randomRadius, bool useCustomImage);
// A change of this field's control changes which controls are enabled.
bool ChangesEnabling(Field field);

// A change of this field's control switches the style list to "Custom". Choosing
// whether the custom picture is used does not, nor does the preview box.
bool ChangeMarksCustom(Field field);

// The picture file chooser's filters, first selected. Every kind the loader reads.
struct PictureFilter {
  std::string_view name;
  std::string_view patterns;  // separated by ';'
};
inline constexpr std::array<PictureFilter, 7> kPictureFilters{{
    {"All supported fromats", "*.jpg;*.jpeg;*.bmp;*.png;*.webp"},
    {"JPEG Image File (*.jpg)", "*.jpg"},
    {"JPEG Image File (*.jpeg)", "*.jpeg"},
    {"Bitmaps (*.bmp)", "*.bmp"},
    {"PNG Image File (*.png)", "*.png"},
    {"WebP Image File (*.webp)", "*.webp"},
    {"All files", "*"},
}};

// A path that does not fit the record is refused; the box keeps the previous one.
inline constexpr const char* kPathTooLongText =
    "This path is longer than 255 bytes, more than the settings can hold; the previous path is kept.";
inline constexpr const char* kPathTooLongCaption = "Path too long";

// What a list of a setting chooses when its edit field reads typed: the entry
// of that name (ignoring ASCII case), else the last valid choice.
int ListChoice(std::span<const std::string_view> items, std::string_view typed, int lastChoice);

}  // namespace velmora
