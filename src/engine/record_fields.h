#pragma once
// The fields of the 656-byte settings record: one table of what is stored
// (offset, encoding, default, range) that drives reading, writing, the clamps,
// the command-line overrides, the scene dump and the tests. Which dialog
// control edits a field is the application's (src/app/dialog_controls.h).

#include <array>
#include <cstddef>
#include <cstdint>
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

struct FieldInfo {
  Field field;
  std::string_view name;
  std::size_t offset;
  Encoding encoding;
  bool hasDefault;
  std::int64_t defaultValue;  // numbers, flags and colours; texts default to empty
  // The values the field may hold, min..max; min == max == 0 for colours and
  // texts, which have no range.
  std::int64_t min;
  std::int64_t max;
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
    {Field::MoleculeCount, "MoleculeCount", 0, Encoding::Int32, true, 120, 40, 200, "molecules", "number of molecules"},
    {Field::MoleculeSize, "MoleculeSize", 4, Encoding::Int32, true, 5, 0, 20, "", ""},
    {Field::AtomsPerMolecule, "AtomsPerMolecule", 8, Encoding::Int32, true, 30, 5, 30, "atoms", "atoms per molecule"},
    {Field::AtomRadius, "AtomRadius", 16, Encoding::Int32, true, 4, 0, 10, "radius", "atom radius, in scene units"},
    {Field::RandomRadius, "RandomRadius", 20, Encoding::Flag, true, 0, 0, 1, "", ""},
    {Field::RandomColor, "RandomColor", 21, Encoding::Flag, true, 0, 0, 1, "random-color", "give every atom a random colour"},
    {Field::AtomColor, "AtomColor", 24, Encoding::Colour, true, 0x00C0C0C0, 0, 0, "", ""},
    {Field::Distribute, "Distribute", 28, Encoding::Flag, true, 0, 0, 1, "", ""},
    {Field::BackgroundIndex, "BackgroundIndex", 32, Encoding::Int32, true, 1, 1, kBuiltInBackgroundCount, "background", "built-in background picture"},
    {Field::UseCustomImage, "UseCustomImage", 36, Encoding::Flag, true, 0, 0, 1, "", ""},
    {Field::CustomImagePath, "CustomImagePath", 37, Encoding::Text256, true, 0, 0, 0, "", ""},
    {Field::MovingSpeed, "MovingSpeed", 296, Encoding::Int32, true, 5, 0, 10, "speed", "moving speed of the molecules"},
    {Field::Behavior, "Behavior", 300, Encoding::UInt8, true, StoredValue(Behavior::Roll), StoredValue(Behavior::Roll),
     StoredValue(Behavior::Random), "behavior", "molecule motion"},
    {Field::BackgroundFixed, "BackgroundFixed", 301, Encoding::Flag, true, 0, 0, 1, "", ""},
    {Field::BackgroundMotion, "BackgroundMotion", 302, Encoding::UInt8, true, StoredValue(BackgroundMotion::Turn),
     StoredValue(BackgroundMotion::Turn), StoredValue(BackgroundMotion::Pitch), "background-motion",
     "background rotation; none keeps the background still"},
    {Field::BackgroundSpeed, "BackgroundSpeed", 304, Encoding::Int32, true, 5, 0, 10, "background-speed", "rotation speed of the background"},
    {Field::LightIntensity, "LightIntensity", 308, Encoding::Int32, true, 5, 0, 40, "light-intensity", "light intensity; 5 is the colour as chosen"},
    {Field::LightAttenuation, "LightAttenuation", 312, Encoding::Int32, true, 0, 0, 10, "", ""},
    {Field::DynamicLighting, "DynamicLighting", 316, Encoding::Flag, true, 0, 0, 1, "", ""},
    {Field::LightColor, "LightColor", 320, Encoding::Colour, true, 0x00FFFFFF, 0, 0, "light-color", "colour of the light"},
    {Field::LightAffectsBackground, "LightAffectsBackground", 324, Encoding::Flag, true, 0, 0, 1, "", ""},
    {Field::CameraTracking, "CameraTracking", 325, Encoding::Flag, true, 0, 0, 1, "tracking", "let the camera follow a molecule"},
    {Field::CameraUpdateFrequency, "CameraUpdateFrequency", 328, Encoding::Int32, true, 40, 10, 150, "", ""},
    {Field::CameraZ, "CameraZ", 332, Encoding::Int32, true, 0, 0, 10, "", ""},
    {Field::StyleName, "StyleName", 336, Encoding::Text256, false, 0, 0, 0, "", ""},
    {Field::SelectedStyleIndex, "SelectedStyleIndex", 592, Encoding::UInt8, false, 0, 0, 255, "", ""},
    // Kept in element 0 of the style table, not in the settings.
    {Field::PreviewOnStyleChange, "PreviewOnStyleChange", 593, Encoding::Flag, true, 1, 0, 1, "", ""},
}};

constexpr const FieldInfo& Info(Field f) { return kFields[static_cast<std::size_t>(f)]; }

namespace detail {

constexpr bool FieldsInTheirOwnPlace() {
  for (std::size_t i = 0; i < kFields.size(); ++i)
    if (kFields[i].field != static_cast<Field>(i)) return false;
  return true;
}

}  // namespace detail

static_assert(detail::FieldsInTheirOwnPlace(), "kFields must list the fields in the order of Field");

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

}  // namespace velmora
