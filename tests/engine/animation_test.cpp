#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace velmora {
namespace {

using AnimationTest = test::EngineFixture;

TEST_F(AnimationTest, DefaultStepRollsEveryMoleculeOneDegreeAndTurnsTheBackgroundHalf) {
  engine.BuildScene();
  const auto draws = engine.random().DrawCount();
  engine.AnimateStep();
  for (int i = 1; i <= 120; ++i) {
    EXPECT_FLOAT_EQ(slot(i).Group->RollAngle(), 1.0f);
    EXPECT_EQ(slot(i).Group->TurnAngle(), 0.0f);
  }
  EXPECT_FLOAT_EQ(engine.scene().backgroundSphere->TurnAngle(), 0.5f);
  EXPECT_EQ(engine.random().DrawCount(), draws) << "tracking off draws nothing";
}

TEST_F(AnimationTest, MotionChoicesPickTheAxis) {
  struct Case {
    const char* name;
    Behavior behavior;
    BackgroundMotion motion;
    float roll, turn;           // of molecule groups
    float bgTurn, bgRoll, bgPitch;
  };
  const Case cases[] = {
      {"type 1 rolls, turn", Behavior::Roll, BackgroundMotion::Turn, 1, 0, 0.5f, 0, 0},
      {"type 2 turns, roll", Behavior::Turn, BackgroundMotion::Roll, 0, 1, 0, 0.5f, 0},
      {"pitch", Behavior::Roll, BackgroundMotion::Pitch, 1, 0, 0, 0, 0.5f},
      {"unknown motion", Behavior::Roll, static_cast<BackgroundMotion>(7), 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Engine fresh(test::SolidPictures(), [] { return 1u; });
    fresh.SetDefaultSettings();
    fresh.state().CurrentSettings.Set(Field::Behavior, StoredValue(c.behavior));
    fresh.state().CurrentSettings.Set(Field::BackgroundMotion, StoredValue(c.motion));
    fresh.BuildScene();
    fresh.AnimateStep();
    const Group& g = *fresh.molecules().At(1).Group;
    EXPECT_FLOAT_EQ(g.RollAngle(), c.roll) << c.name;
    EXPECT_FLOAT_EQ(g.TurnAngle(), c.turn) << c.name;
    const Sphere& bg = *fresh.scene().backgroundSphere;
    EXPECT_FLOAT_EQ(bg.TurnAngle(), c.bgTurn) << c.name;
    EXPECT_FLOAT_EQ(bg.RollAngle(), c.bgRoll) << c.name;
    EXPECT_FLOAT_EQ(bg.PitchAngle(), c.bgPitch) << c.name;
  }
}

TEST_F(AnimationTest, ZeroSpeedsAndAFixedBackgroundStandStill) {
  settings().Set(Field::MovingSpeed, 0);
  settings().Set(Field::BackgroundSpeed, 0);
  engine.BuildScene();
  engine.AnimateStep();
  EXPECT_EQ(slot(1).Group->Direction(), (Vec3{0, 0, 1}));
  EXPECT_EQ(engine.scene().backgroundSphere->Direction(), (Vec3{0, 0, -1}));

  settings().Set(Field::BackgroundSpeed, 10);
  settings().Set(Field::BackgroundFixed, 1);
  engine.AnimateStep();
  EXPECT_EQ(engine.scene().backgroundSphere->TurnAngle(), 0.0f);
}

TEST_F(AnimationTest, AngleWrapsAt180AndKeepsTurningForward) {
  settings().Set(Field::MoleculeCount, 1);
  engine.BuildScene();
  Group& g = *engine.molecules().At(1).Group;
  g.SetRollAngle(180);
  const Vec3 upAt180 = g.Up();
  engine.AnimateStep();
  EXPECT_FLOAT_EQ(g.RollAngle(), -179.0f);
  // One more degree about +Z from 180, not 359 back.
  const Vec3 expected = Rotated(upAt180, {0, 0, 1}, 1.0);
  EXPECT_NEAR(g.Up().x, expected.x, 1e-5);
  EXPECT_NEAR(g.Up().y, expected.y, 1e-5);
}

TEST_F(AnimationTest, TrackingRetargetsWhenTheDrawIsFive) {
  settings().Set(Field::CameraTracking, 1);
  settings().Set(Field::CameraUpdateFrequency, 10);
  settings().Set(Field::CameraZ, 7);
  engine.BuildScene();

  RandomSource replay([] { return 0u; });
  replay.SetState(engine.random().State());
  int retargets = 0;
  for (int step = 0; step < 1000; ++step) {
    const SceneObject* before = engine.scene().camera->TargetObject();
    const float zBefore = engine.scene().camera->Position().z;
    engine.AnimateStep();
    if (replay.Below(10) == 5) {
      ++retargets;
      const int k = 1 + replay.Below(120);
      EXPECT_EQ(engine.scene().camera->TargetObject(), slot(k).Atoms[0]);
      EXPECT_EQ(engine.scene().camera->Position().z, 7.0f);
    } else {
      EXPECT_EQ(engine.scene().camera->TargetObject(), before);
      EXPECT_EQ(engine.scene().camera->Position().z, zBefore);
    }
  }
  EXPECT_GT(retargets, 50);
  EXPECT_LT(retargets, 150);
}

TEST_F(AnimationTest, LowUpdateFrequenciesNeverRetarget) {
  settings().Set(Field::CameraTracking, 1);
  engine.BuildScene();
  const SceneObject* target = engine.scene().camera->TargetObject();
  for (int frequency : {0, 1, 5}) {
    settings().Set(Field::CameraUpdateFrequency, frequency);
    for (int step = 0; step < 300; ++step) engine.AnimateStep();
    EXPECT_EQ(engine.scene().camera->TargetObject(), target) << frequency;
    EXPECT_EQ(engine.scene().camera->Position().z, 2.0f) << frequency;
  }
}

TEST_F(AnimationTest, MoreMoleculesThanBuiltAreSkipped) {
  settings().Set(Field::MoleculeCount, 40);
  engine.BuildScene();
  settings().Set(Field::MoleculeCount, 200);
  settings().Set(Field::CameraTracking, 1);
  settings().Set(Field::CameraUpdateFrequency, 10);
  for (int step = 0; step < 500; ++step) engine.AnimateStep();
  const SceneObject* target = engine.scene().camera->TargetObject();
  bool targetIsBuilt = target == nullptr;
  for (int i = 1; i <= 40; ++i) targetIsBuilt = targetIsBuilt || target == slot(i).Atoms[0];
  EXPECT_TRUE(targetIsBuilt);
  EXPECT_EQ(slot(41).Group, nullptr);
}

TEST_F(AnimationTest, FewerMoleculesLeaveTheRestStill) {
  engine.BuildScene();
  settings().Set(Field::MoleculeCount, 40);
  engine.AnimateStep();
  EXPECT_FLOAT_EQ(slot(40).Group->RollAngle(), 1.0f);
  EXPECT_EQ(slot(41).Group->RollAngle(), 0.0f);
}

TEST_F(AnimationTest, AStepAfterAFailedBuildTouchesNothingMissing) {
  settings().Set(Field::UseCustomImage, 1);
  settings().Set(Field::CameraTracking, 1);
  settings().Set(Field::CameraUpdateFrequency, 10);
  EXPECT_THROW(engine.BuildScene(), PictureError);
  for (int step = 0; step < 300; ++step) engine.AnimateStep();
  EXPECT_EQ(engine.scene().camera->TargetObject(), nullptr);
  EXPECT_EQ(engine.scene().camera->Position().z, 0.0f);
}

TEST_F(AnimationTest, RandomBehaviourMixesRollAndTurnWithoutExtraSharedDraws) {
  engine.BuildScene();
  const auto draws = engine.random().DrawCount();
  engine.FreeMolecules();
  settings().Set(Field::Behavior, StoredValue(Behavior::Random));
  engine.BuildScene();
  EXPECT_EQ(engine.random().DrawCount() - draws, draws);
  engine.AnimateStep();
  int rolling = 0, turning = 0;
  for (int i = 1; i <= 120; ++i) {
    const Group& g = *slot(i).Group;
    EXPECT_NE(g.RollAngle() == 1.0f, g.TurnAngle() == 1.0f) << "exactly one axis per molecule";
    rolling += g.RollAngle() == 1.0f;
    turning += g.TurnAngle() == 1.0f;
  }
  EXPECT_GT(rolling, 20);
  EXPECT_GT(turning, 20);
}

}  // namespace
}  // namespace velmora
