#include <gtest/gtest.h>

#include "scene.h"

namespace velmora {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5) << what;
}

TEST(SceneObjectTest, AnglesTurnAboutTheObjectsOwnAxesRightHanded) {
  struct Case {
    const char* name;
    void (SceneObject::*set)(float);
    Vec3 direction, up;
  };
  // A fresh object: direction +Z, up +Y, local X = up x direction = +X.
  const Case cases[] = {
      {"roll about +Z", &SceneObject::SetRollAngle, {0, 0, 1}, {-1, 0, 0}},
      {"turn about +Y", &SceneObject::SetTurnAngle, {1, 0, 0}, {0, 1, 0}},
      {"pitch about direction x up = -X", &SceneObject::SetPitchAngle, {0, 1, 0}, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    Scene scene;
    Group& g = scene.root().AddChild<Group>();
    (g.*c.set)(90);
    ExpectNear(g.Direction(), c.direction, c.name);
    ExpectNear(g.Up(), c.up, c.name);
  }
}

TEST(SceneObjectTest, AxesAreTakenAsTheyLieWhenTheAngleIsSet) {
  Scene scene;
  Group& g = scene.root().AddChild<Group>();
  g.SetTurnAngle(90);  // direction now +X
  g.SetRollAngle(90);  // so this roll is about +X: up goes to +Z
  ExpectNear(g.Up(), {0, 0, 1}, "up after turn then roll");
  ExpectNear(g.Direction(), {1, 0, 0}, "direction after turn then roll");
}

TEST(SceneObjectTest, StoredAnglesAreNormalised) {
  struct Case {
    float set, read;
  };
  for (const Case c : {Case{190, -170}, Case{-190, 170}, Case{540, 180}, Case{-725, -5}, Case{180, 180}}) {
    Scene scene;
    Group& g = scene.root().AddChild<Group>();
    g.SetTurnAngle(c.set);
    EXPECT_FLOAT_EQ(g.TurnAngle(), c.read) << c.set;
  }
}

TEST(SceneObjectTest, SettingTheSameValueChangesNothing) {
  Scene scene;
  Group& g = scene.root().AddChild<Group>();
  g.SetRollAngle(30);
  const auto changes = scene.ChangeCount();
  const Vec3 up = g.Up();
  g.SetRollAngle(30);
  g.SetPosition(g.Position());
  EXPECT_EQ(scene.ChangeCount(), changes);
  EXPECT_EQ(g.Up(), up);
}

TEST(SceneObjectTest, ChildrenFollowTheirParent) {
  Scene scene;
  Group& g = scene.root().AddChild<Group>();
  g.SetPosition({10, 0, 0});
  Sphere& atom = g.AddChild<Sphere>();
  atom.SetPosition({0, 0, 5});
  ExpectNear(atom.WorldPosition(), {10, 0, 5}, "unturned");
  g.SetTurnAngle(90);  // local +Z now lies on world +X
  ExpectNear(atom.WorldPosition(), {15, 0, 0}, "turned with its group");
}

TEST(SceneObjectTest, DestroyingAGroupDestroysItsAtomsAndClearsACameraAimingAtThem) {
  Scene scene;
  Camera& camera = scene.root().AddChild<Camera>();
  Group& g = scene.root().AddChild<Group>();
  Sphere& atom = g.AddChild<Sphere>();
  camera.SetTargetObject(&atom);
  scene.root().DestroyChild(g);
  EXPECT_EQ(camera.TargetObject(), nullptr);
  EXPECT_EQ(scene.root().children().size(), 1u);
}

TEST(SceneObjectTest, CameraLooksAtItsTargetsCurrentPosition) {
  Scene scene;
  Camera& camera = scene.root().AddChild<Camera>();
  EXPECT_EQ(camera.ViewDirection(), (Vec3{0, 0, -1}));
  Group& g = scene.root().AddChild<Group>();
  g.SetPosition({0, 0, 10});
  Sphere& atom = g.AddChild<Sphere>();
  atom.SetPosition({0, 0, 0});
  camera.SetTargetObject(&atom);
  ExpectNear(camera.ViewDirection(), {0, 0, 1}, "towards the target");
  g.SetPosition({10, 0, 0});
  ExpectNear(camera.ViewDirection(), {1, 0, 0}, "follows the target");
}

TEST(SceneTest, ListenersHearEveryChangeUntilRemoved) {
  Scene scene;
  int heard = 0;
  const int id = scene.AddListener([&heard] { ++heard; });
  Sphere& s = scene.root().AddChild<Sphere>();
  s.SetRadius(3);
  EXPECT_EQ(heard, 2);
  scene.RemoveListener(id);
  s.SetRadius(4);
  EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace velmora
