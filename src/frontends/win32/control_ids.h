#pragma once
// The resource id of the control that edits each settings field. The dialog
// description (dialog_controls.h) says which kind of control edits a field; the
// resource script only places the control, so this is the one link between the two.

#include <array>
#include <optional>

#include "dialog_controls.h"
#include "options_resource.h"

namespace velmora {

struct ControlResource {
  Field field;
  int id;
};

inline constexpr std::array<ControlResource, 25> kControlResources{{
    {Field::LightIntensity, IDC_LIGHT_INTENSITY},
    {Field::MoleculeCount, IDC_MOLECULE_COUNT},
    {Field::MovingSpeed, IDC_MOVING_SPEED},
    {Field::AtomsPerMolecule, IDC_ATOMS_PER_MOLECULE},
    {Field::MoleculeSize, IDC_MOLECULE_SIZE},
    {Field::AtomRadius, IDC_ATOM_RADIUS},
    {Field::BackgroundSpeed, IDC_BACKGROUND_SPEED},
    {Field::LightAttenuation, IDC_LIGHT_ATTENUATION},
    {Field::CameraZ, IDC_CAMERA_Z},
    {Field::CameraUpdateFrequency, IDC_CAMERA_UPDATE_FREQUENCY},
    {Field::LightAffectsBackground, IDC_LIGHT_AFFECTS_BACKGROUND},
    {Field::DynamicLighting, IDC_DYNAMIC_LIGHTING},
    {Field::RandomRadius, IDC_RANDOM_RADIUS},
    {Field::RandomColor, IDC_RANDOM_COLOR},
    {Field::Distribute, IDC_DISTRIBUTE},
    {Field::UseCustomImage, IDC_USE_CUSTOM_IMAGE},
    {Field::BackgroundFixed, IDC_BACKGROUND_FIXED},
    {Field::CameraTracking, IDC_CAMERA_TRACKING},
    {Field::PreviewOnStyleChange, IDC_PREVIEW_ON_STYLE_CHANGE},
    {Field::BackgroundIndex, IDC_BACKGROUND},
    {Field::Behavior, IDC_BEHAVIOR},
    {Field::BackgroundMotion, IDC_BACKGROUND_MOTION},
    {Field::AtomColor, IDC_ATOM_COLOR},
    {Field::LightColor, IDC_LIGHT_COLOR},
    {Field::CustomImagePath, IDC_CUSTOM_IMAGE_PATH},
}};

// The resource id of the control that edits field; 0 for a field without one.
constexpr int ResourceId(Field field) {
  for (const ControlResource& r : kControlResources)
    if (r.field == field) return r.id;
  return 0;
}

// The settings field that the control with this resource id edits, if any.
constexpr std::optional<Field> FieldOfResource(int id) {
  for (const ControlResource& r : kControlResources)
    if (r.id == id) return r.field;
  return std::nullopt;
}

namespace detail {

// Every field that has a control in the description has a resource id, and
// only those.
constexpr bool EveryDialogControlHasAResourceId() {
  for (const FieldInfo& f : kFields)
    if ((ControlKind(f.field) != Control::None) != (ResourceId(f.field) != 0)) return false;
  return true;
}

constexpr bool ResourcesAreDistinct() {
  for (std::size_t i = 0; i < kControlResources.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (kControlResources[i].id == kControlResources[j].id || kControlResources[i].field == kControlResources[j].field)
        return false;
  return true;
}

}  // namespace detail

static_assert(detail::EveryDialogControlHasAResourceId(), "a control of the dialog description that the options dialog lacks");
static_assert(detail::ResourcesAreDistinct(), "two controls of the options dialog share a resource id or a field");

}  // namespace velmora
