#include "scene_dump.h"

#include <nlohmann/json.hpp>

namespace velmora {

namespace {

using json = nlohmann::ordered_json;

json Vector(Vec3 v) { return json::array({v.x, v.y, v.z}); }
json Colour(Color4 c) { return json::array({c.r, c.g, c.b, c.a}); }

json Settings(const StyleRecord& record) {
  json out = json::object();
  for (const FieldInfo& f : kFields) {
    switch (f.encoding) {
      case Encoding::Int32:
      case Encoding::UInt8:
        out[std::string(f.name)] = record.Get(f.field);
        break;
      case Encoding::Flag:
        out[std::string(f.name)] = record.Flag(f.field);
        break;
      case Encoding::Colour:
        out[std::string(f.name)] = record.Colour(f.field);
        break;
      case Encoding::Text256:
        out[std::string(f.name)] = record.Text(f.field);
        break;
    }
  }
  return out;
}

json Styles(const EngineState& state) {
  json names = json::array({"Custom"});
  for (int i = 1; i < state.StyleCount && i < kStyleTableSize; ++i)
    names.push_back(state.StyleTable[static_cast<std::size_t>(i)].Text(Field::StyleName));
  return {{"count", state.StyleCount}, {"selected", state.SelectedStyle}, {"names", names}};
}

// Position, axes and the three rotation angles of an object.
void Frame(json& out, const SceneObject& o, bool withPosition) {
  if (withPosition) out["position"] = Vector(o.Position());
  out["direction"] = Vector(o.Direction());
  out["up"] = Vector(o.Up());
  out["turn"] = o.TurnAngle();
  out["roll"] = o.RollAngle();
  out["pitch"] = o.PitchAngle();
}

json Molecules(const MoleculeTable& table) {
  json out = json::array();
  for (int i = 1; i <= kMoleculeSlots; ++i) {
    const MoleculeSlot& slot = table.At(i);
    if (!slot.Group) continue;
    json m = {{"slot", i}};
    Frame(m, *slot.Group, true);
    json atoms = json::array();
    for (int k = 0; k < slot.AtomCount; ++k) {
      const Sphere& atom = *slot.Atoms[static_cast<std::size_t>(k)];
      atoms.push_back(
          {{"position", Vector(atom.Position())}, {"radius", atom.Radius()}, {"color", Colour(atom.material().diffuse)}});
    }
    m["atoms"] = std::move(atoms);
    out.push_back(std::move(m));
  }
  return out;
}

json Target(const Camera& camera, const MoleculeTable& table) {
  const SceneObject* target = camera.TargetObject();
  if (!target) return nullptr;
  for (int i = 1; i <= kMoleculeSlots; ++i) {
    const MoleculeSlot& slot = table.At(i);
    if (!slot.Group) continue;
    for (int k = 0; k < slot.AtomCount; ++k)
      if (slot.Atoms[static_cast<std::size_t>(k)] == target) return {{"slot", i}, {"atom", k + 1}};
  }
  return nullptr;
}

}  // namespace

std::string SceneDumpJson(const Engine& engine) {
  const SaverScene& scene = engine.scene();
  const Camera& camera = *scene.camera;
  const LightSource& light = *scene.light;
  const Sphere& sphere = *scene.backgroundSphere;
  const Texture& texture = sphere.material().texture;

  json cameraJson = {{"target", Target(camera, engine.molecules())}};
  cameraJson["position"] = Vector(camera.Position());
  cameraJson["direction"] = Vector(camera.Direction());
  cameraJson["up"] = Vector(camera.Up());

  json background = {
      {"textureMode", texture.mode == TextureMode::Modulate ? "modulate" : "decal"},
      {"picture", engine.BackgroundLabel() ? json(*engine.BackgroundLabel()) : json(nullptr)},
      {"width", texture.picture ? json(texture.picture->width()) : json(nullptr)},
      {"height", texture.picture ? json(texture.picture->height()) : json(nullptr)},
  };
  Frame(background, sphere, false);

  const json out = {
      {"settings", Settings(engine.state().CurrentSettings)},
      {"styles", Styles(engine.state())},
      {"molecules", Molecules(engine.molecules())},
      {"camera", cameraJson},
      {"light", {{"diffuse", Colour(light.Diffuse())}, {"linearAttenuation", light.LinearAttenuation()}}},
      {"background", background},
  };
  return out.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace velmora
