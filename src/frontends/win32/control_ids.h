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
    {{Control::TrackBar, 1}, IDC_TrackBar1},
    {{Control::TrackBar, 2}, IDC_TrackBar2},
    {{Control::TrackBar, 3}, IDC_TrackBar3},
    {{Control::TrackBar, 4}, IDC_TrackBar4},
    {{Control::TrackBar, 5}, IDC_TrackBar5},
    {{Control::TrackBar, 6}, IDC_TrackBar6},
    {{Control::TrackBar, 7}, IDC_TrackBar7},
    {{Control::TrackBar, 8}, IDC_TrackBar8},
    {{Control::TrackBar, 9}, IDC_TrackBar9},
    {{Control::TrackBar, 10}, IDC_TrackBar10},
    {{Control::CheckBox, 1}, IDC_CheckBox1},
    {{Control::CheckBox, 2}, IDC_CheckBox2},
    {{Control::CheckBox, 3}, IDC_CheckBox3},
    {{Control::CheckBox, 4}, IDC_CheckBox4},
    {{Control::CheckBox, 5}, IDC_CheckBox5},
    {{Control::CheckBox, 6}, IDC_CheckBox6},
    {{Control::CheckBox, 7}, IDC_CheckBox7},
    {{Control::CheckBox, 8}, IDC_CheckBox8},
    {{Control::CheckBox, 9}, IDC_CheckBox9},
    {{Control::ComboBox, 1}, IDC_ComboBox1},
    {{Control::ComboBox, 2}, IDC_ComboBox2},
    {{Control::ComboBox, 3}, IDC_ComboBox3},
    {{Control::ColorSelector, 1}, IDC_ColorSelector1},
    {{Control::ColorSelector, 2}, IDC_ColorSelector2},
    {{Control::Edit, 1}, IDC_Edit1},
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
