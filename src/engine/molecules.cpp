// BuildScene and FreeMolecules: the molecules that the settings describe.

#include <algorithm>

#include "engine.h"

namespace velmora {

namespace {

// A damaged record may ask for more than the table holds.
int ClampToCapacity(std::int32_t value, int capacity) { return std::clamp<std::int32_t>(value, 0, capacity); }

}  // namespace

void Engine::BuildScene() {
  SetBackgroundPicture();
  SetBackgroundMode();
  BuildMolecules();
}

void Engine::BuildSceneOnBuiltInBackground() {
  SetBuiltInBackground();
  SetBackgroundMode();
  BuildMolecules();
}

void Engine::SetBackgroundMode() {
  scene_.backgroundSphere->EditMaterial().texture.mode = state_.CurrentSettings.Flag(Field::LightAffectsBackground)
                                                    ? TextureMode::Modulate
                                                    : TextureMode::Decal;
}

void Engine::BuildMolecules() {
  random_.Reseed();
  behavior_random_.SetState(random_.State() ^ 0x9E3779B9u);

  const StyleRecord& s = state_.CurrentSettings;
  const int count = ClampToCapacity(s.Int(Field::MoleculeCount), kMoleculeSlots);
  const int atoms = ClampToCapacity(s.Int(Field::AtomsPerMolecule), kAtomsPerSlot);
  for (int i = 1; i <= count; ++i) BuildMolecule(i, atoms);

  if (s.Flag(Field::CameraTracking) && count >= 1 && atoms >= 1) {
    AimCameraAt(1 + random_.Below(count));
    scene_.camera->SetPositionZ(2.0f);
  }
}

void Engine::BuildMolecule(int i, int atoms) {
  const StyleRecord& s = state_.CurrentSettings;
  const std::int32_t radius = s.Int(Field::AtomRadius);
  // 64 bits: a damaged record's size may be INT32_MIN, whose negation 32 bits cannot hold.
  const std::int64_t size = s.Int(Field::MoleculeSize);
  // Distributed atoms spread from -size up to the molecule count, not the size.
  const std::int64_t upper = s.Flag(Field::Distribute) ? s.Int(Field::MoleculeCount) : size;
  const Color4 atomColor = ColorFromBgr(s.Colour(Field::AtomColor));

  MoleculeSlot& slot = molecules_.At(i);
  Group& group = scene_.graph.root().AddChild<Group>();
  slot.Group = &group;
  slot.AtomCount = atoms;
  slot.RollsWhenRandom = behavior_random_.Below(2) == 0;

  const float gx = static_cast<float>(random_.Between(-300, 300));
  const float gy = static_cast<float>(random_.Between(-300, 300));
  const float gz = static_cast<float>(random_.Between(-300, 300));
  group.SetPosition({gx, gy, gz});

  for (int j = 1; j <= atoms; ++j) {
    Sphere& atom = group.AddChild<Sphere>();
    slot.Atoms[static_cast<std::size_t>(j - 1)] = &atom;

    atom.SetRadius(static_cast<float>(radius));
    if (s.Flag(Field::RandomRadius)) atom.SetRadius(static_cast<float>(random_.Below(radius)));

    Material& material = atom.EditMaterial();
    if (s.Flag(Field::RandomColor)) {
      material.diffuse.r = static_cast<float>(random_.Below(255)) / 255.0f;
      material.diffuse.g = static_cast<float>(random_.Below(255)) / 255.0f;
      material.diffuse.b = static_cast<float>(random_.Below(255)) / 255.0f;
    } else {
      material.diffuse = atomColor;
    }

    const auto ox = static_cast<float>(random_.Between(-size, upper));
    const auto oy = static_cast<float>(random_.Between(-size, upper));
    const auto oz = static_cast<float>(random_.Between(-size, upper));
    // In the group's frame, yet offset from the group's position: the group's
    // position is the pivot the molecule swings around, not its centre.
    atom.SetPosition({gx + ox, gy + oy, gz + oz});
  }
}

void Engine::AimCameraAt(int slotIndex) {
  const MoleculeSlot& slot = molecules_.At(slotIndex);
  if (!slot.Group || slot.AtomCount < 1) return;
  scene_.camera->SetTargetObject(slot.Atoms[0]);
}

void Engine::FreeMolecules() {
  for (int i = 1; i <= kMoleculeSlots; ++i) {
    MoleculeSlot& slot = molecules_.At(i);
    if (!slot.Group) continue;
    scene_.graph.root().DestroyChild(*slot.Group);
    slot.Group = nullptr;
  }
}

}  // namespace velmora
