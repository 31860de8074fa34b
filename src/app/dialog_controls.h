#pragma once
// The options dialog, described once for every front end: the control that
// edits each settings field, its name, the order in which the dialog fills its
// controls from the settings and reads them back, and the entries of its
// lists. What a field stores (offset, encoding, default, range) is the
// engine's table (record_fields.h); each toolkit keys its controls by Field.

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "builtin_background_names.h"
#include "record_fields.h"

namespace velmora {

// The kind of control that edits a field:
//   TrackBar       the field's value is the bar's position, over the field's range
//   CheckBox       ticked = 1, clear = 0
//   ComboBox       the field holds the item index + 1; 0 when no item is chosen
//   ColorSelector  the field holds the selector's colour, 0x00BBGGRR
//   Edit           the field holds the edit box's text
enum class Control { None, TrackBar, CheckBox, ComboBox, ColorSelector, Edit };

struct DialogControl {
  Field field;
  Control kind = Control::None;
  // The control's name, after the field it edits ("moleculeCountSlider"): a
  // toolkit may give it to the control so that it can be found by it.
  std::string_view name = {};
  // Position in which the dialog fills its controls from the settings and reads
  // them back (1 first); 0 for a field the dialog does not copy with the settings.
  int order = 0;
  // A ComboBox's entries, item 0 first: the stored values 1, 2, 3, ... in turn.
  std::span<const std::string_view> items = {};
};

inline constexpr std::array<std::string_view, 3> kBehaviorItems{"Type 1", "Type 2", "Random"};
inline constexpr std::array<std::string_view, 3> kBackgroundMotionItems{"Turn", "Roll", "Pitch"};

// One row per field, in the order of Field.
inline constexpr std::array<DialogControl, kFields.size()> kDialogControls{{
    {Field::MoleculeCount, Control::TrackBar, "moleculeCountSlider", 11},
    {Field::MoleculeSize, Control::TrackBar, "moleculeSizeSlider", 1},
    {Field::AtomsPerMolecule, Control::TrackBar, "atomsPerMoleculeSlider", 2},
    {Field::AtomRadius, Control::TrackBar, "atomRadiusSlider", 3},
    {Field::RandomRadius, Control::CheckBox, "randomRadiusCheckBox", 4},
    {Field::RandomColor, Control::CheckBox, "randomColorCheckBox", 5},
    {Field::AtomColor, Control::ColorSelector, "atomColorSelector", 6},
    {Field::Distribute, Control::CheckBox, "distributeCheckBox", 7},
    {Field::BackgroundIndex, Control::ComboBox, "backgroundList", 8, kBuiltInBackgroundNames},
    {Field::UseCustomImage, Control::CheckBox, "useCustomImageCheckBox", 9},
    {Field::CustomImagePath, Control::Edit, "customImagePathEdit", 10},
    {Field::MovingSpeed, Control::TrackBar, "movingSpeedSlider", 12},
    {Field::Behavior, Control::ComboBox, "behaviorList", 13, kBehaviorItems},
    {Field::BackgroundFixed, Control::CheckBox, "backgroundFixedCheckBox", 14},
    {Field::BackgroundMotion, Control::ComboBox, "backgroundMotionList", 15, kBackgroundMotionItems},
    {Field::BackgroundSpeed, Control::TrackBar, "backgroundSpeedSlider", 16},
    {Field::LightIntensity, Control::TrackBar, "lightIntensitySlider", 17},
    {Field::LightAttenuation, Control::TrackBar, "lightAttenuationSlider", 18},
    {Field::DynamicLighting, Control::CheckBox, "dynamicLightingCheckBox", 20},
    {Field::LightColor, Control::ColorSelector, "lightColorSelector", 19},
    {Field::LightAffectsBackground, Control::CheckBox, "lightAffectsBackgroundCheckBox", 21},
    {Field::CameraTracking, Control::CheckBox, "cameraTrackingCheckBox", 22},
    {Field::CameraUpdateFrequency, Control::TrackBar, "cameraUpdateFrequencySlider", 23},
    {Field::CameraZ, Control::TrackBar, "cameraZSlider", 24},
    {Field::StyleName},
    {Field::SelectedStyleIndex},
    // The dialog copies it on its own, from element 0 of the style table.
    {Field::PreviewOnStyleChange, Control::CheckBox, "previewOnStyleChangeCheckBox"},
}};

constexpr const DialogControl& ControlOf(Field f) { return kDialogControls[static_cast<std::size_t>(f)]; }
constexpr Control ControlKind(Field f) { return ControlOf(f).kind; }
constexpr std::string_view ControlName(Field f) { return ControlOf(f).name; }
constexpr std::span<const std::string_view> ListItems(Field f) { return ControlOf(f).items; }

namespace detail {

constexpr std::size_t DialogFieldCount() {
  return static_cast<std::size_t>(std::count_if(kDialogControls.begin(), kDialogControls.end(),
                                                [](const DialogControl& c) { return c.order > 0; }));
}

template <std::size_t N>
constexpr std::array<Field, N> DialogFieldOrder() {
  std::array<Field, N> order{};
  for (const DialogControl& c : kDialogControls)
    if (c.order > 0) order[static_cast<std::size_t>(c.order - 1)] = c.field;
  return order;
}

// One row per field in the order of Field; every field that the dialog copies
// has a control, each field its own, and the order counts 1, 2, 3, ... without
// gaps; a list holds one entry per value of its field's range, from 1.
constexpr bool DialogControlsAreWhole() {
  for (std::size_t i = 0; i < kDialogControls.size(); ++i) {
    const DialogControl& c = kDialogControls[i];
    if (c.field != static_cast<Field>(i)) return false;
    if (c.order < 0 || c.order > static_cast<int>(DialogFieldCount())) return false;
    if (c.order > 0 && c.kind == Control::None) return false;
    if ((c.kind == Control::None) != c.name.empty()) return false;
    if ((c.kind == Control::ComboBox) != !c.items.empty()) return false;
    if (c.kind == Control::ComboBox &&
        (Info(c.field).min != 1 || Info(c.field).max != static_cast<std::int64_t>(c.items.size())))
      return false;
    for (std::size_t j = 0; j < i; ++j) {
      const DialogControl& d = kDialogControls[j];
      if (c.order > 0 && c.order == d.order) return false;
      if (c.kind != Control::None && c.name == d.name) return false;
    }
  }
  return true;
}

// The settings that the saver reads from the record: every one has a control.
constexpr bool EverySettingHasAControl() {
  for (const FieldInfo& f : kFields)
    if (f.hasDefault && ControlKind(f.field) == Control::None) return false;
  return true;
}

}  // namespace detail

static_assert(detail::DialogControlsAreWhole(), "a dialog field without its own control, or a gap in the dialog order");
static_assert(detail::EverySettingHasAControl(), "a setting that no dialog control edits");

// The fields that the options dialog edits, in the order in which it fills its controls.
inline constexpr std::array<Field, detail::DialogFieldCount()> kDialogFieldOrder =
    detail::DialogFieldOrder<detail::DialogFieldCount()>();

}  // namespace velmora
