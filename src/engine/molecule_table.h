#pragma once

#include <array>

#include "scene_objects.h"

namespace velmora {

constexpr int kMoleculeSlots = 300;
constexpr int kAtomsPerSlot = 80;

// Refers to one molecule's scene objects; the scene owns them.
struct MoleculeSlot {
  std::array<Sphere*, kAtomsPerSlot> Atoms{};  // valid up to AtomCount while Group exists
  velmora::Group* Group = nullptr;
  int AtomCount = 0;
  // With Behavior 3 ("Random"), whether this molecule rolls (else it turns).
  bool RollsWhenRandom = true;
};

// Slots 1..300; use At(i) with the 1-based index.
class MoleculeTable {
 public:
  MoleculeSlot& At(int i) { return slots_.at(static_cast<std::size_t>(i - 1)); }
  const MoleculeSlot& At(int i) const { return slots_.at(static_cast<std::size_t>(i - 1)); }

 private:
  std::array<MoleculeSlot, kMoleculeSlots> slots_{};
};

}  // namespace velmora
