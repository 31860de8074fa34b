// AnimateStep: one tick of the scene. It keeps no state of its own.

#include <algorithm>

#include "engine.h"
#include "motion_choices.h"

namespace velmora {

void Engine::AnimateStep() {
  const StyleRecord& s = state_.CurrentSettings;
  const int count = std::clamp<std::int32_t>(s.Int(Field::MoleculeCount), 0, kMoleculeSlots);

  if (s.Flag(Field::CameraTracking) && random_.Below(s.Int(Field::CameraUpdateFrequency)) == 5) {
    const int k = 1 + random_.Below(count);
    const MoleculeSlot& slot = molecules_.At(std::max(k, 1));
    // A slot left empty by a failed build has no atom to aim at.
    if (slot.Group && slot.AtomCount >= 1) {
      scene_.camera->SetTargetObject(slot.Atoms[0]);
      scene_.camera->SetPositionZ(static_cast<float>(s.Int(Field::CameraZ)));
    }
  }

  const float moleculeStep = static_cast<float>(s.Int(Field::MovingSpeed)) / 5.0f;
  const auto behavior = static_cast<Behavior>(s.Int(Field::Behavior));
  for (int i = 1; i <= count; ++i) {
    const MoleculeSlot& slot = molecules_.At(i);
    Group* g = slot.Group;
    if (!g) continue;
    const bool mixed = behavior == Behavior::Random;
    const bool roll = behavior == Behavior::Roll || (mixed && slot.RollsWhenRandom);
    const bool turn = behavior == Behavior::Turn || (mixed && !slot.RollsWhenRandom);
    if (roll) g->SetRollAngle(g->RollAngle() + moleculeStep);
    if (turn) g->SetTurnAngle(g->TurnAngle() + moleculeStep);
  }

  if (s.Flag(Field::BackgroundFixed)) return;
  Sphere& sphere = *scene_.backgroundSphere;
  const float backgroundStep = static_cast<float>(s.Int(Field::BackgroundSpeed)) / 10.0f;
  switch (static_cast<BackgroundMotion>(s.Int(Field::BackgroundMotion))) {
    case BackgroundMotion::Turn:
      sphere.SetTurnAngle(sphere.TurnAngle() + backgroundStep);
      break;
    case BackgroundMotion::Roll:
      sphere.SetRollAngle(sphere.RollAngle() + backgroundStep);
      break;
    case BackgroundMotion::Pitch:
      sphere.SetPitchAngle(sphere.PitchAngle() + backgroundStep);
      break;
    default:
      break;
  }
}

}  // namespace velmora
