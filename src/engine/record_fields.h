#pragma once
// The fields of the 656-byte settings record: one table that drives reading,
// writing, the dialog's controls and copies, the command-line overrides, the
// scene dump and the tests.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "builtin_background_names.h"
#include "motion_choices.h"

namespace velmora {

enum class Encoding { Int32, UInt8, Flag, Colour, Text256 };

enum class Field {
  MoleculeCount,
  MoleculeSize,
  AtomsPerMolecule,
  AtomRadius,
  RandomRadius,
  RandomColor,
  AtomColor,
  Distribute,
  BackgroundIndex,
  UseCustomImage,
  CustomImagePath,
  MovingSpeed,
  Behavior,
  BackgroundFixed,
  BackgroundMotion,
  BackgroundSpeed,
  LightIntensity,
  LightAttenuation,
  DynamicLighting,
  LightColor,
  LightAffectsBackground,
  CameraTracking,
  CameraUpdateFrequency,
  CameraZ,
  StyleName,
  SelectedStyleIndex,
  PreviewOnStyleChange,
};

// The kind of options-dialog control that edits a field. Toolkit-neutral: each
// front end finds its own control by the name the table gives it.
//   TrackBar       the field's value is the bar's position, min..max
//   CheckBox       ticked = 1, clear = 0
//   ComboBox       the field holds the item index + 1; 0 when no item is chosen
//   ColorSelector  the field holds the selector's TColor
//   Edit           the field holds the edit box's text
enum class Control { None, TrackBar, CheckBox, ComboBox, ColorSelector, Edit };

struct ControlRef {
  Control kind = Control::None;
  // The control's name in every front end, after the field it edits
  // ("moleculeCountSlider").
  std::string_view name;
};

inline constexpr std::array<std::string_view, 3> kBehaviorItems{"Type 1", "Type 2", "Random"};
inline constexpr std::array<std::string_view, 3> kBackgroundMotionItems{"Turn", "Roll", "Pitch"};

struct FieldInfo {
  Field field;
  std::string_view name;
  std::size_t offset;
  Encoding encoding;
  bool hasDefault;
  std::int64_t defaultValue;  // numbers, flags and colours; texts default to empty
  // The editing control's range; min == max == 0 where the control has none.
  std::int64_t min;
  std::int64_t max;
  ControlRef control;
  // Position in which the dialog fills its controls from the settings and reads
  // them back (1 first); 0 for fields the dialog does not copy with the settings.
  int dialogOrder;
  // The entries of a ComboBox, item 0 first.
  std::span<const std::string_view> items;
  // The command-line option that overrides the field for one run ("" for none)
  // and its line in --help. A flag's option has its "no-" twin.
  std::string_view option;
  std::string_view optionText;
};

// The stored value of a choice of motion_choices.h.
template <typename Choice>
constexpr std::int64_t StoredValue(Choice c) {
  return static_cast<std::int64_t>(c);
}

constexpr std::size_t kStyleRecordSize = 656;
constexpr std::size_t kTextCapacity = 255;

inline constexpr std::array<FieldInfo, 27> kFields{{
    {Field::MoleculeCount, "MoleculeCount", 0, Encoding::Int32, true, 120, 40, 200,
     {Control::TrackBar, "moleculeCountSlider"}, 11, {}, "molecules", "number of molecules"},
    {Field::MoleculeSize, "MoleculeSize", 4, Encoding::Int32, true, 5, 0, 20,
     {Control::TrackBar, "moleculeSizeSlider"}, 1, {}, "", ""},
    {Field::AtomsPerMolecule, "AtomsPerMolecule", 8, Encoding::Int32, true, 30, 5, 30,
     {Control::TrackBar, "atomsPerMoleculeSlider"}, 2, {}, "atoms", "atoms per molecule"},
    {Field::AtomRadius, "AtomRadius", 16, Encoding::Int32, true, 4, 0, 10,
     {Control::TrackBar, "atomRadiusSlider"}, 3, {}, "radius", "atom radius, in scene units"},
    {Field::RandomRadius, "RandomRadius", 20, Encoding::Flag, true, 0, 0, 1,
     {Control::CheckBox, "randomRadiusCheckBox"}, 4, {}, "", ""},
    {Field::RandomColor, "RandomColor", 21, Encoding::Flag, true, 0, 0, 1,
     {Control::CheckBox, "randomColorCheckBox"}, 5, {}, "random-color", "give every atom a random colour"},
    {Field::AtomColor, "AtomColor", 24, Encoding::Colour, true, 0x00C0C0C0, 0, 0,
     {Control::ColorSelector, "atomColorSelector"}, 6, {}, "", ""},
    {Field::Distribute, "Distribute", 28, Encoding::Flag, true, 0, 0, 1,
     {Control::CheckBox, "distributeCheckBox"}, 7, {}, "", ""},
    {Field::BackgroundIndex, "BackgroundIndex", 32, Encoding::Int32, true, 1, 1, kBuiltInBackgroundCount,
     {Control::ComboBox, "backgroundList"}, 8, kBuiltInBackgroundNames, "background", "built-in background picture"},
    {Field::UseCustomImage, "UseCustomImage", 36, Encoding::Flag, true, 0, 0, 1,
     {Control::CheckBox, "useCustomImageCheckBox"}, 9, {}, "", ""},
    {Field::CustomImagePath, "CustomImagePath", 37, Encoding::Text256, true, 0, 0, 0,
     {Control::Edit, "customImagePathEdit"}, 10, {}, "", ""},
    {Field::MovingSpeed, "MovingSpeed", 296, Encoding::Int32, true, 5, 0, 10,
     {Control::TrackBar, "movingSpeedSlider"}, 12, {}, "speed", "moving speed of the molecules"},
    {Field::Behavior, "Behavior", 300, Encoding::UInt8, true, StoredValue(Behavior::Roll), StoredValue(Behavior::Roll),
     StoredValue(Behavior::Random), {Control::ComboBox, "behaviorList"}, 13, kBehaviorItems, "behavior", "molecule motion"},
    {Field::BackgroundFixed, "BackgroundFixed", 301, Encoding::Flag, true, 0, 0, 1,
     {Control::CheckBox, "backgroundFixedCheckBox"}, 14, {}, "", ""},
    {Field::BackgroundMotion, "BackgroundMotion", 302, Encoding::UInt8, true, StoredValue(BackgroundMotion::Turn),
     StoredValue(BackgroundMotion::Turn), StoredValue(BackgroundMotion::Pitch), {Control::ComboBox, "backgroundMotionList"}, 15, kBackgroundMotionItems, "background-motion",
     "background rotation; none keeps the background still"},
    {Field::BackgroundSpeed, "BackgroundSpeed", 304, Encoding::Int32, true, 5, 0, 10,
     {Control::TrackBar, "backgroundSpeedSlider"}, 16, {}, "background-speed", "rotation speed of the background"},
    {Field::LightIntensity, "LightIntensity", 308, Encoding::Int32, true, 5, 0, 40,
     {Control::TrackBar, "lightIntensitySlider"}, 17, {}, "light-intensity", "light intensity; 5 is the colour as chosen"},
    {Field::LightAttenuation, "LightAttenuation", 312, Encoding::Int32, true, 0, 0, 10,
     {Control::TrackBar, "lightAttenuationSlider"}, 18, {}, "", ""},
    {Field::DynamicLighting, "DynamicLighting", 316, Encoding::Flag, true, 0, 0, 1,
     {Control::CheckBox, "dynamicLightingCheckBox"}, 20, {}, "", ""},
    {Field::LightColor, "LightColor", 320, Encoding::Colour, true, 0x00FFFFFF, 0, 0,
     {Control::ColorSelector, "lightColorSelector"}, 19, {}, "light-color", "colour of the light"},
    {Field::LightAffectsBackground, "LightAffectsBackground", 324, Encoding::Flag, true, 0, 0, 1,
     {Control::CheckBox, "lightAffectsBackgroundCheckBox"}, 21, {}, "", ""},
    {Field::CameraTracking, "CameraTracking", 325, Encoding::Flag, true, 0, 0, 1,
     {Control::CheckBox, "cameraTrackingCheckBox"}, 22, {}, "tracking", "let the camera follow a molecule"},
    {Field::CameraUpdateFrequency, "CameraUpdateFrequency", 328, Encoding::Int32, true, 40, 10, 150,
     {Control::TrackBar, "cameraUpdateFrequencySlider"}, 23, {}, "", ""},
    {Field::CameraZ, "CameraZ", 332, Encoding::Int32, true, 0, 0, 10,
     {Control::TrackBar, "cameraZSlider"}, 24, {}, "", ""},
    {Field::StyleName, "StyleName", 336, Encoding::Text256, false, 0, 0, 0, {}, 0, {}, "", ""},
    {Field::SelectedStyleIndex, "SelectedStyleIndex", 592, Encoding::UInt8, false, 0, 0, 255, {}, 0, {}, "", ""},
    // Kept in element 0 of the style table, not in the settings: the dialog
    // copies it on its own.
    {Field::PreviewOnStyleChange, "PreviewOnStyleChange", 593, Encoding::Flag, true, 1, 0, 1,
     {Control::CheckBox, "previewOnStyleChangeCheckBox"}, 0, {}, "", ""},
}};

constexpr const FieldInfo& Info(Field f) { return kFields[static_cast<std::size_t>(f)]; }

constexpr std::size_t EncodedSize(Encoding e) {
  switch (e) {
    case Encoding::Int32:
    case Encoding::Colour:
      return 4;
    case Encoding::UInt8:
    case Encoding::Flag:
      return 1;
    case Encoding::Text256:
      return 256;
  }
  return 0;
}

namespace detail {

constexpr std::size_t DialogFieldCount() {
  return static_cast<std::size_t>(
      std::count_if(kFields.begin(), kFields.end(), [](const FieldInfo& f) { return f.dialogOrder > 0; }));
}

template <std::size_t N>
constexpr std::array<Field, N> DialogFieldOrder() {
  std::array<Field, N> order{};
  for (const FieldInfo& f : kFields)
    if (f.dialogOrder > 0) order[static_cast<std::size_t>(f.dialogOrder - 1)] = f.field;
  return order;
}

// Every field that the dialog copies has a control that edits it, each field
// its own control, and the dialog's order counts 1, 2, 3, ... without gaps.
constexpr bool DialogBindingsAreWhole() {
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    if (kFields[i].field != static_cast<Field>(i)) return false;
    const FieldInfo& f = kFields[i];
    if (f.dialogOrder < 0 || f.dialogOrder > static_cast<int>(DialogFieldCount())) return false;
    if (f.dialogOrder > 0 && f.control.kind == Control::None) return false;
    if ((f.control.kind == Control::ComboBox) != !f.items.empty()) return false;
    if (f.control.kind == Control::ComboBox && f.max != static_cast<std::int64_t>(f.items.size())) return false;
    for (std::size_t j = 0; j < i; ++j) {
      const FieldInfo& g = kFields[j];
      if (f.dialogOrder > 0 && f.dialogOrder == g.dialogOrder) return false;
      if (f.control.kind != Control::None && f.control.name == g.control.name)
        return false;
    }
  }
  return true;
}

// The settings that the saver reads from the record: every one has a control.
constexpr bool EverySettingHasAControl() {
  for (const FieldInfo& f : kFields)
    if (f.hasDefault && f.control.kind == Control::None) return false;
  return true;
}

}  // namespace detail

static_assert(detail::DialogBindingsAreWhole(), "a dialog field without its own control, or a gap in the dialog order");
static_assert(detail::EverySettingHasAControl(), "a setting that no dialog control edits");

// The fields that the options dialog edits, in the order in which it fills its controls.
inline constexpr std::array<Field, detail::DialogFieldCount()> kDialogFieldOrder =
    detail::DialogFieldOrder<detail::DialogFieldCount()>();

}  // namespace velmora
