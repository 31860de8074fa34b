#pragma once
// Molecule groups in a saver scene: the root's objects besides the fixed
// background sphere, light and camera, so that a stray object counts too.

#include <cstddef>

#include "saver_scene.h"

namespace velmora::test {

inline std::size_t MoleculeGroupsInScene(const SaverScene& scene) {
  constexpr std::size_t kFixedObjects = 3;
  return scene.graph.root().children().size() - kFixedObjects;
}

}  // namespace velmora::test
