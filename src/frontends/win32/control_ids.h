#pragma once
// The resource id of every control that the record's field table names. The
// table says which field a control edits, its kind and its range; the resource
// script only places the control, so this is the one link between the two.

#include <array>
#include <optional>

#include "options_resource.h"
#include "record_fields.h"

namespace velmora {

struct ControlResource {
  ControlRef control;
  int id;
};

inline constexpr std::array<ControlResource, 25> kControlResources{{
    {{Control::TrackBar, 1}, IDC_LIGHT_INTENSITY},
    {{Control::TrackBar, 2}, IDC_MOLECULE_COUNT},
    {{Control::TrackBar, 3}, IDC_MOVING_SPEED},
    {{Control::TrackBar, 4}, IDC_ATOMS_PER_MOLECULE},
    {{Control::TrackBar, 5}, IDC_MOLECULE_SIZE},
    {{Control::TrackBar, 6}, IDC_ATOM_RADIUS},
    {{Control::TrackBar, 7}, IDC_BACKGROUND_SPEED},
    {{Control::TrackBar, 8}, IDC_LIGHT_ATTENUATION},
    {{Control::TrackBar, 9}, IDC_CAMERA_Z},
    {{Control::TrackBar, 10}, IDC_CAMERA_UPDATE_FREQUENCY},
    {{Control::CheckBox, 1}, IDC_LIGHT_AFFECTS_BACKGROUND},
    {{Control::CheckBox, 2}, IDC_DYNAMIC_LIGHTING},
    {{Control::CheckBox, 3}, IDC_RANDOM_RADIUS},
    {{Control::CheckBox, 4}, IDC_RANDOM_COLOR},
    {{Control::CheckBox, 5}, IDC_DISTRIBUTE},
    {{Control::CheckBox, 6}, IDC_USE_CUSTOM_IMAGE},
    {{Control::CheckBox, 7}, IDC_BACKGROUND_FIXED},
    {{Control::CheckBox, 8}, IDC_CAMERA_TRACKING},
    {{Control::CheckBox, 9}, IDC_PREVIEW_ON_STYLE_CHANGE},
    {{Control::ComboBox, 1}, IDC_BACKGROUND},
    {{Control::ComboBox, 2}, IDC_BEHAVIOR},
    {{Control::ComboBox, 3}, IDC_BACKGROUND_MOTION},
    {{Control::ColorSelector, 1}, IDC_ATOM_COLOR},
    {{Control::ColorSelector, 2}, IDC_LIGHT_COLOR},
    {{Control::Edit, 1}, IDC_CUSTOM_IMAGE_PATH},
}};

// The resource id of a control the table names; 0 for one the script lacks.
constexpr int ResourceId(ControlRef control) {
  for (const ControlResource& r : kControlResources)
    if (r.control.kind == control.kind && r.control.number == control.number) return r.id;
  return 0;
}

// The settings field that the control with this resource id edits, if any.
constexpr std::optional<Field> FieldOfResource(int id) {
  for (const FieldInfo& f : kFields)
    if (f.control.kind != Control::None && ResourceId(f.control) == id) return f.field;
  return std::nullopt;
}

namespace detail {

constexpr bool EveryTableControlHasAResourceId() {
  for (const FieldInfo& f : kFields)
    if (f.control.kind != Control::None && ResourceId(f.control) == 0) return false;
  return true;
}

constexpr bool ResourceIdsAreDistinct() {
  for (std::size_t i = 0; i < kControlResources.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (kControlResources[i].id == kControlResources[j].id) return false;
  return true;
}

}  // namespace detail

static_assert(detail::EveryTableControlHasAResourceId(), "a control of the field table that the options dialog lacks");
static_assert(detail::ResourceIdsAreDistinct(), "two controls of the options dialog share a resource id");

}  // namespace velmora
