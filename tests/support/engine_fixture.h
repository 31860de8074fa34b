#pragma once

#include <gtest/gtest.h>

#include "engine.h"
#include "test_pictures.h"

namespace velmora::test {

// An engine on the defaults with a fixed seed, so that builds repeat.
class EngineFixture : public ::testing::Test {
 protected:
  static constexpr std::uint32_t kSeed = 12345;

  EngineFixture() : engine(SolidPictures(), [] { return 777u; }) {
    engine.SetDefaultSettings();
    engine.random().FixSeed(kSeed);
  }

  StyleRecord& settings() { return engine.state().CurrentSettings; }
  const MoleculeSlot& slot(int i) const { return engine.molecules().At(i); }

  int BuiltMolecules() const {
    int n = 0;
    for (int i = 1; i <= kMoleculeSlots; ++i) n += slot(i).Group != nullptr;
    return n;
  }

  // Scene objects under the root besides the eight fixed ones.
  std::size_t MoleculeGroupsInScene() const {
    return engine.scene().graph.root().children().size() - 8;
  }

  Engine engine;
};

}  // namespace velmora::test
