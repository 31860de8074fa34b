#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine_fixture.h"

namespace velmora {
namespace {

using MoleculesTest = test::EngineFixture;

TEST_F(MoleculesTest, DefaultBuildMakes120MoleculesOf30AtomsWith93DrawsEach) {
  const auto before = engine.random().DrawCount();
  engine.BuildScene();
  EXPECT_EQ(engine.random().DrawCount() - before, 120u * 93u);
  EXPECT_EQ(BuiltMolecules(), 120);
  EXPECT_EQ(MoleculeGroupsInScene(), 120u);
  std::size_t spheres = 0;
  for (int i = 1; i <= 120; ++i) {
    const MoleculeSlot& s = slot(i);
    ASSERT_NE(s.Group, nullptr);
    spheres += s.Group->children().size();
    const Vec3 g = s.Group->Position();
    for (int j = 0; j < 30; ++j) {
      const Sphere& atom = *s.Atoms[static_cast<std::size_t>(j)];
      EXPECT_EQ(atom.Radius(), 4.0f);
      EXPECT_EQ(atom.material().diffuse, ColorFromBgr(0x00C0C0C0));
      // Seen from the origin the atoms cluster around twice the group's position.
      const Vec3 w = atom.WorldPosition();
      for (const auto& [world, group] : {std::pair{w.x, g.x}, {w.y, g.y}, {w.z, g.z}}) {
        EXPECT_GE(world - 2 * group, -5.0f);
        EXPECT_LE(world - 2 * group, 4.0f);
      }
    }
    for (float c : {g.x, g.y, g.z}) {
      EXPECT_GE(c, -300.0f);
      EXPECT_LE(c, 299.0f);
    }
  }
  EXPECT_EQ(spheres, 3600u);
}

// Replays a build's draws on a second generator with the same seed: each
// molecule's place, then each atom's radius, colour and offset, then the
// camera's target.
TEST_F(MoleculesTest, DrawsGoToPlaceThenEachAtomsRadiusColourAndOffsetThenTheTarget) {
  settings().Set(Field::MoleculeCount, 3);
  settings().Set(Field::AtomsPerMolecule, 4);
  settings().Set(Field::RandomRadius, 1);
  settings().Set(Field::RandomColor, 1);
  settings().Set(Field::AtomRadius, 7);
  settings().Set(Field::MoleculeSize, 6);
  settings().Set(Field::CameraTracking, 1);
  engine.BuildScene();

  RandomSource replay([] { return 0u; });
  replay.FixSeed(kSeed);
  replay.Reseed();
  for (int i = 1; i <= 3; ++i) {
    const Vec3 g{static_cast<float>(replay.Between(-300, 300)), static_cast<float>(replay.Between(-300, 300)),
                 static_cast<float>(replay.Between(-300, 300))};
    EXPECT_EQ(slot(i).Group->Position(), g);
    for (int j = 0; j < 4; ++j) {
      const Sphere& atom = *slot(i).Atoms[static_cast<std::size_t>(j)];
      EXPECT_EQ(atom.Radius(), static_cast<float>(replay.Below(7)));
      const float r = static_cast<float>(replay.Below(255)) / 255.0f;
      const float gr = static_cast<float>(replay.Below(255)) / 255.0f;
      const float b = static_cast<float>(replay.Below(255)) / 255.0f;
      EXPECT_EQ(atom.material().diffuse, (Color4{r, gr, b, 1}));
      const Vec3 offset{static_cast<float>(replay.Between(-6, 6)), static_cast<float>(replay.Between(-6, 6)),
                        static_cast<float>(replay.Between(-6, 6))};
      EXPECT_EQ(atom.Position(), g + offset);
    }
  }
  const int k = 1 + replay.Below(3);
  EXPECT_EQ(engine.scene().camera->TargetObject(), slot(k).Atoms[0]);
  EXPECT_EQ(engine.scene().camera->Position().z, 2.0f);
  EXPECT_EQ(engine.random().State(), replay.State()) << "the build made a draw too many or too few";
}

TEST_F(MoleculesTest, ReseedsFromTheClockAtEveryBuild) {
  std::uint32_t tick = 1;
  Engine clocked(test::SolidPictures(), [&tick] { return tick++; });
  clocked.SetDefaultSettings();
  clocked.BuildScene();
  const Vec3 first = clocked.molecules().At(1).Group->Position();
  clocked.FreeMolecules();
  clocked.BuildScene();
  EXPECT_NE(clocked.molecules().At(1).Group->Position(), first);
}

TEST_F(MoleculesTest, SizeZeroWithoutDistributePutsAllAtomsOfAMoleculeAtOnePoint) {
  settings().Set(Field::MoleculeSize, 0);
  engine.BuildScene();
  for (int i = 1; i <= 120; ++i)
    for (int j = 0; j < 30; ++j)
      EXPECT_EQ(slot(i).Atoms[static_cast<std::size_t>(j)]->WorldPosition(), slot(i).Group->Position() * 2);
}

TEST_F(MoleculesTest, DistributeSpreadsFromMinusSizeUpToTheMoleculeCount) {
  settings().Set(Field::Distribute, 1);
  settings().Set(Field::MoleculeSize, 0);
  settings().Set(Field::MoleculeCount, 40);
  engine.BuildScene();
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 1; i <= 40; ++i)
    for (int j = 0; j < 30; ++j) {
      const Vec3 offset = slot(i).Atoms[static_cast<std::size_t>(j)]->Position() - slot(i).Group->Position();
      for (float c : {offset.x, offset.y, offset.z}) {
        lowest = std::min(lowest, c);
        highest = std::max(highest, c);
      }
    }
  EXPECT_EQ(lowest, 0.0f);
  EXPECT_EQ(highest, 39.0f);
}

TEST_F(MoleculesTest, RadiusRules) {
  struct Case {
    const char* name;
    int radius;
    bool random;
    float expectedMax;
  };
  for (const Case c : {Case{"zero", 0, false, 0}, Case{"random below one", 1, true, 0},
                       Case{"random below ten", 10, true, 9}}) {
    engine.FreeMolecules();
    settings().Set(Field::AtomRadius, c.radius);
    settings().Set(Field::RandomRadius, c.random);
    engine.BuildScene();
    float highest = -1;
    for (int i = 1; i <= 120; ++i)
      for (int j = 0; j < 30; ++j) highest = std::max(highest, slot(i).Atoms[static_cast<std::size_t>(j)]->Radius());
    EXPECT_EQ(highest, c.expectedMax) << c.name;
  }
}

TEST_F(MoleculesTest, RandomColourNeverReachesFullIntensity) {
  settings().Set(Field::RandomColor, 1);
  engine.BuildScene();
  for (int i = 1; i <= 120; ++i)
    for (int j = 0; j < 30; ++j) {
      const Color4 c = slot(i).Atoms[static_cast<std::size_t>(j)]->material().diffuse;
      EXPECT_LT(std::max({c.r, c.g, c.b}), 1.0f);
      EXPECT_EQ(c.a, 1.0f);
    }
}

TEST_F(MoleculesTest, FreeMoleculesEmptiesTheTableAndIsHarmlessTwice) {
  engine.FreeMolecules();
  engine.BuildScene();
  engine.FreeMolecules();
  EXPECT_EQ(BuiltMolecules(), 0);
  EXPECT_EQ(MoleculeGroupsInScene(), 0u);
  engine.FreeMolecules();
  EXPECT_EQ(BuiltMolecules(), 0);
  EXPECT_EQ(MoleculeGroupsInScene(), 0u);
}

TEST_F(MoleculesTest, FreeingTheTrackedAtomLeavesTheCameraWithoutTarget) {
  settings().Set(Field::CameraTracking, 1);
  engine.BuildScene();
  ASSERT_NE(engine.scene().camera->TargetObject(), nullptr);
  engine.FreeMolecules();
  EXPECT_EQ(engine.scene().camera->TargetObject(), nullptr);
  settings().Set(Field::CameraTracking, 0);
  engine.BuildScene();
  EXPECT_EQ(engine.scene().camera->TargetObject(), nullptr);
  EXPECT_EQ(engine.scene().camera->ViewDirection(), (Vec3{0, 0, -1}));
}

TEST_F(MoleculesTest, DamagedCountsAreKeptWithinTheTable) {
  struct Case {
    const char* name;
    std::int32_t molecules;
    std::int32_t atoms;
    int builtMolecules;
    int builtAtoms;
  };
  for (const Case c : {Case{"huge", 100000, 100000, 300, 80}, Case{"negative", -5, 30, 0, 0},
                       Case{"no atoms", 10, -1, 10, 0}, Case{"int32 extremes", INT32_MAX, INT32_MIN, 300, 0}}) {
    engine.FreeMolecules();
    engine.scene().camera->SetPositionZ(0);
    settings().Set(Field::MoleculeCount, c.molecules);
    settings().Set(Field::AtomsPerMolecule, c.atoms);
    settings().Set(Field::CameraTracking, 1);
    engine.BuildScene();
    EXPECT_EQ(BuiltMolecules(), c.builtMolecules) << c.name;
    if (c.builtMolecules > 0) {
      EXPECT_EQ(slot(1).AtomCount, c.builtAtoms) << c.name;
    }
    if (c.builtAtoms == 0) {
      EXPECT_EQ(engine.scene().camera->TargetObject(), nullptr) << c.name;
      EXPECT_EQ(engine.scene().camera->Position().z, 0.0f) << c.name << ": no atom, camera untouched";
    }
    for (int step = 0; step < 200; ++step) engine.AnimateStep();
  }
  EXPECT_EQ(settings().Int(Field::MoleculeCount), INT32_MAX) << "the engine never rewrites the record";
}

// Bounds from a damaged record: the range arithmetic is done in 64 bits, so the
// offsets are the generator's draws over the true range, without overflow.
TEST_F(MoleculesTest, ExtremeSizesDrawOverTheWholeRange) {
  struct Case {
    const char* name;
    std::int32_t size;
    bool distribute;
    std::int32_t molecules;
    std::int64_t lo, hi;  // the offsets' range, hi excluded
  };
  const Case cases[] = {
      {"largest size", INT32_MAX, false, 2, -std::int64_t{INT32_MAX}, INT32_MAX},
      {"smallest size: empty range", INT32_MIN, false, 2, std::int64_t{1} << 31, std::int64_t{1} << 31},
      {"distribute to the largest count", 5, true, INT32_MAX, -5, INT32_MAX},
      {"distribute from the smallest size", INT32_MIN, true, 3, std::int64_t{1} << 31, std::int64_t{1} << 31},
      {"distribute from the largest size", INT32_MAX, true, 2, -std::int64_t{INT32_MAX}, 2},
  };
  for (const Case& c : cases) {
    engine.FreeMolecules();
    settings().Set(Field::MoleculeSize, c.size);
    settings().Set(Field::Distribute, c.distribute);
    settings().Set(Field::MoleculeCount, c.molecules);
    settings().Set(Field::AtomsPerMolecule, 3);
    engine.BuildScene();
    // The generator's own steps, replayed: a 32-bit LCG whose draw over a range
    // of n takes the high half of state * n.
    std::uint32_t state = kSeed;
    auto draw = [&state](std::int64_t lo, std::int64_t hi) {
      state = state * 0x08088405u + 1u;
      if (hi <= lo) return lo;
      return lo + static_cast<std::int64_t>((std::uint64_t{state} * static_cast<std::uint64_t>(hi - lo)) >> 32);
    };
    const int built = std::clamp<std::int32_t>(c.molecules, 0, kMoleculeSlots);
    for (int i = 1; i <= std::min(built, 2); ++i) {
      const Vec3 g{static_cast<float>(draw(-300, 300)), static_cast<float>(draw(-300, 300)),
                   static_cast<float>(draw(-300, 300))};
      EXPECT_EQ(slot(i).Group->Position(), g) << c.name;
      for (int j = 0; j < 3; ++j) {
        const Vec3 offset{static_cast<float>(draw(c.lo, c.hi)), static_cast<float>(draw(c.lo, c.hi)),
                          static_cast<float>(draw(c.lo, c.hi))};
        EXPECT_EQ(slot(i).Atoms[static_cast<std::size_t>(j)]->Position(), g + offset) << c.name;
      }
    }
  }
}

// For every range a 32-bit integer holds, the 64-bit draw is the 32-bit one:
// the draws of every valid record stay as they were.
TEST(RandomSourceTest, BetweenIsBelowOverTheRangeWhereItFits) {
  struct Case {
    std::int32_t a, b;
  };
  const Case cases[] = {{-300, 300}, {-6, 6}, {0, 1}, {5, 5}, {7, 3}, {-1000000, 2000000}, {0, INT32_MAX},
                        {INT32_MIN, -1}, {-1, INT32_MAX - 1}};
  for (const Case& c : cases) {
    RandomSource wide([] { return 99u; });
    RandomSource narrow([] { return 99u; });
    wide.Reseed();
    narrow.Reseed();
    for (int k = 0; k < 50; ++k)
      ASSERT_EQ(wide.Between(c.a, c.b), c.a + narrow.Below(c.b - c.a)) << c.a << ".." << c.b;
  }
}

}  // namespace
}  // namespace velmora
