#pragma once
// The fields of the 656-byte settings record: one table that drives reading,
// writing, the dialog's copies, the scene dump and the tests.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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
  // The editing control's range; min == max == 0 where the control has none.
  std::int64_t min;
  std::int64_t max;
};

constexpr std::size_t kStyleRecordSize = 656;
constexpr std::size_t kTextCapacity = 255;

inline constexpr std::array<FieldInfo, 27> kFields{{
    {Field::MoleculeCount, "MoleculeCount", 0, Encoding::Int32, true, 120, 40, 200},
    {Field::MoleculeSize, "MoleculeSize", 4, Encoding::Int32, true, 5, 0, 20},
    {Field::AtomsPerMolecule, "AtomsPerMolecule", 8, Encoding::Int32, true, 30, 5, 30},
    {Field::AtomRadius, "AtomRadius", 16, Encoding::Int32, true, 4, 0, 10},
    {Field::RandomRadius, "RandomRadius", 20, Encoding::Flag, true, 0, 0, 1},
    {Field::RandomColor, "RandomColor", 21, Encoding::Flag, true, 0, 0, 1},
    {Field::AtomColor, "AtomColor", 24, Encoding::Colour, true, 0x00C0C0C0, 0, 0},
    {Field::Distribute, "Distribute", 28, Encoding::Flag, true, 0, 0, 1},
    {Field::BackgroundIndex, "BackgroundIndex", 32, Encoding::Int32, true, 1, 1, 5},
    {Field::UseCustomImage, "UseCustomImage", 36, Encoding::Flag, true, 0, 0, 1},
    {Field::CustomImagePath, "CustomImagePath", 37, Encoding::Text256, true, 0, 0, 0},
    {Field::MovingSpeed, "MovingSpeed", 296, Encoding::Int32, true, 5, 0, 10},
    {Field::Behavior, "Behavior", 300, Encoding::UInt8, true, 1, 1, 3},
    {Field::BackgroundFixed, "BackgroundFixed", 301, Encoding::Flag, true, 0, 0, 1},
    {Field::BackgroundMotion, "BackgroundMotion", 302, Encoding::UInt8, true, 1, 1, 3},
    {Field::BackgroundSpeed, "BackgroundSpeed", 304, Encoding::Int32, true, 5, 0, 10},
    {Field::LightIntensity, "LightIntensity", 308, Encoding::Int32, true, 5, 0, 40},
    {Field::LightAttenuation, "LightAttenuation", 312, Encoding::Int32, true, 0, 0, 10},
    {Field::DynamicLighting, "DynamicLighting", 316, Encoding::Flag, true, 0, 0, 1},
    {Field::LightColor, "LightColor", 320, Encoding::Colour, true, 0x00FFFFFF, 0, 0},
    {Field::LightAffectsBackground, "LightAffectsBackground", 324, Encoding::Flag, true, 0, 0, 1},
    {Field::CameraTracking, "CameraTracking", 325, Encoding::Flag, true, 0, 0, 1},
    {Field::CameraUpdateFrequency, "CameraUpdateFrequency", 328, Encoding::Int32, true, 40, 10, 150},
    {Field::CameraZ, "CameraZ", 332, Encoding::Int32, true, 0, 0, 10},
    {Field::StyleName, "StyleName", 336, Encoding::Text256, false, 0, 0, 0},
    {Field::SelectedStyleIndex, "SelectedStyleIndex", 592, Encoding::UInt8, false, 0, 0, 255},
    {Field::PreviewOnStyleChange, "PreviewOnStyleChange", 593, Encoding::Flag, true, 1, 0, 1},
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

// The fields that the options dialog edits, in the order in which it fills its controls.
inline constexpr std::array<Field, 24> kDialogFieldOrder{
    Field::MoleculeSize,     Field::AtomsPerMolecule, Field::AtomRadius,
    Field::RandomRadius,     Field::RandomColor,      Field::AtomColor,
    Field::Distribute,       Field::BackgroundIndex,  Field::UseCustomImage,
    Field::CustomImagePath,  Field::MoleculeCount,    Field::MovingSpeed,
    Field::Behavior,         Field::BackgroundFixed,  Field::BackgroundMotion,
    Field::BackgroundSpeed,  Field::LightIntensity,   Field::LightAttenuation,
    Field::LightColor,       Field::DynamicLighting,  Field::LightAffectsBackground,
    Field::CameraTracking,   Field::CameraUpdateFrequency, Field::CameraZ,
};

}  // namespace velmora
