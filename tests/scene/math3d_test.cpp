// The scene's vector maths: handedness, rotation, frames, matrix order and
// layout, and what the double vectors keep that floats lose.

#include "math3d.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace velmora {
namespace {

template <class T>
void ExpectNear(Vector3<T> actual, Vector3<T> expected, double tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

constexpr Vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

TEST(Math3dTest, CrossIsRightHanded) {
  struct Case {
    const char* name;
    Vec3 a, b, product;
  };
  const Case cases[] = {
      {"X x Y", kX, kY, kZ},           {"Y x Z", kY, kZ, kX},          {"Z x X", kZ, kX, kY},
      {"Y x X", kY, kX, {0, 0, -1}},   {"parallel", kX, kX * 3, {}},   {"scaled", kX * 2, kY * 3, kZ * 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cross(c.a, c.b), c.product) << c.name;
    EXPECT_EQ(Cross(Widened(c.a), Widened(c.b)), Widened(c.product)) << c.name << " in double";
  }
}

TEST(Math3dTest, RotationTurnsRightHandedAboutTheAxis) {
  struct Case {
    const char* name;
    Vec3 v, axis;
    double degrees;
    Vec3 turned;
  };
  const double third = 1 / std::sqrt(3.0);
  const Vec3 diagonal{static_cast<float>(third), static_cast<float>(third), static_cast<float>(third)};
  const Case cases[] = {
      {"X a quarter about Z", kX, kZ, 90, kY},
      {"Y a quarter about X", kY, kX, 90, kZ},
      {"Z a quarter about Y", kZ, kY, 90, kX},
      {"X back a quarter about Z", kX, kZ, -90, {0, -1, 0}},
      {"X a half about Y", kX, kY, 180, {-1, 0, 0}},
      {"along the axis stays", kZ * 2, kZ, 37, kZ * 2},
      {"a whole turn", {0.3f, -0.4f, 0.5f}, kY, 360, {0.3f, -0.4f, 0.5f}},
      {"a third about the diagonal", kX, diagonal, 120, kY},
  };
  for (const Case& c : cases) ExpectNear(Rotated(c.v, c.axis, c.degrees), c.turned, 1e-6, c.name);
}

TEST(Math3dTest, AnglesComeIntoMinus180To180) {
  struct Case {
    float degrees, normalized;
  };
  const Case cases[] = {{0, 0},       {179.5f, 179.5f}, {180, 180},   {-180, -180},   {190, -170},
                        {-190, 170},  {360, 0},         {540, 180},   {-540, -180},   {720.5f, 0.5f},
                        {-1000, 80}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(NormalizeDegrees(c.degrees), c.normalized) << c.degrees;
}

TEST(Math3dTest, NormalizedHasUnitLengthAndLeavesZero) {
  ExpectNear(Normalized(Vec3{3, 0, -4}), {0.6f, 0, -0.8f}, 1e-7, "float");
  ExpectNear(Normalized(DVec3{0, 1e-3, 0}), {0, 1, 0}, 0, "double");
  EXPECT_EQ(Normalized(Vec3{}), Vec3{});
  EXPECT_EQ(Normalized(DVec3{}), DVec3{});
}

// Each coordinate of a double vector is divided by the length, rounded once:
// the view's axes depend on every bit.
TEST(Math3dTest, DoubleCoordinatesAreDividedByTheLength) {
  int seen = 0;
  for (int i = 1; i < 2000; ++i) {
    const DVec3 v{i * 0.37, 1.0 + i * 1e-3, -0.5 * i};
    const double l = Length(v);
    const DVec3 unit = Normalized(v);
    EXPECT_EQ(unit, (DVec3{v.x / l, v.y / l, v.z / l})) << i;
    seen += unit.x != v.x * (1.0 / l) || unit.y != v.y * (1.0 / l) || unit.z != v.z * (1.0 / l);
  }
  EXPECT_GT(seen, 0) << "no vector where the reciprocal rounds otherwise";
}

// What a float loses that its widened copy keeps.
TEST(Math3dTest, WidenedVectorsNeitherOverflowNorUnderflow) {
  struct Case {
    const char* name;
    Vec3 v;
    double length;
  };
  const Case cases[] = {
      {"huge", {3e20f, 4e20f, 0}, 5e20},
      {"tiny", {3e-25f, 0, 4e-25f}, 5e-25},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Length(Widened(c.v)), c.length, c.length * 1e-7) << c.name;
    EXPECT_NE(static_cast<double>(Length(c.v)), Length(Widened(c.v))) << c.name << ": float would have been enough";
    ExpectNear(Normalized(Widened(c.v)), Widened(c.v) * (1 / c.length), 1e-7, c.name);
  }
}

TEST(Math3dTest, MatricesAreColumnMajorAndApplyTheRightFactorFirst) {
  const Mat4 move = FrameMatrix({10, 20, 30}, kZ, kY);
  EXPECT_EQ(move.m[12], 10);
  EXPECT_EQ(move.m[13], 20);
  EXPECT_EQ(move.m[14], 30);
  EXPECT_EQ(move.Column(3), (Vec3{10, 20, 30}));

  // A quarter turn about +Y: direction +X, so local X = up x direction = -Z.
  const Mat4 turn = FrameMatrix({}, kX, kY);
  EXPECT_EQ(turn.Column(0), (Vec3{0, 0, -1}));
  EXPECT_EQ(turn.Column(1), kY);
  EXPECT_EQ(turn.Column(2), kX);

  const Vec3 p{1, 2, 3};
  ExpectNear(TransformPoint(move * turn, p), TransformPoint(move, TransformPoint(turn, p)), 1e-5, "move after turn");
  ExpectNear(TransformPoint(move * turn, p), Vec3{13, 22, 29}, 1e-5, "move after turn, worked by hand");
  ExpectNear(TransformPoint(turn * move, p), Vec3{33, 22, -11}, 1e-5, "turn after move, worked by hand");
  EXPECT_EQ(TransformVector(move, p), p) << "a vector has no position";
}

TEST(Math3dTest, TheDefaultFrameIsTheIdentity) {
  EXPECT_EQ(FrameMatrix({}, kZ, kY).m, Mat4{}.m);
  const Mat4 product = Mat4{} * FrameMatrix({1, 2, 3}, kX, kZ);
  EXPECT_EQ(product.m, FrameMatrix({1, 2, 3}, kX, kZ).m);
}

}  // namespace
}  // namespace velmora
