#pragma once
// The vector and matrix maths of the scene, its culling and its meshes.
//
// Coordinates are right-handed with +Y up; lengths in scene units; angles in
// degrees. A frame's local +Z is its direction, +Y its up, +X up x direction.
// Matrices are 4x4, column-major as OpenGL takes them, and act on column
// vectors: TransformPoint(a * b, p) is a applied after b.
//
// Vec3 (float) is what the scene stores and OpenGL is given. DVec3 (double)
// is for geometry whose rounding must stay far below what it decides: the
// view, culling, the faces of a mesh. A float vector widened and worked in
// double gives exactly the sums written out in double: no step rounds to float.

#include <array>
#include <cmath>
#include <cstddef>
#include <type_traits>

namespace velmora {

template <class T>
struct Vector3 {
  T x = 0, y = 0, z = 0;
  friend bool operator==(const Vector3&, const Vector3&) = default;
};

using Vec3 = Vector3<float>;
using DVec3 = Vector3<double>;

// A product's scalar takes the vector's type rather than deciding it.
template <class T>
using Scalar = std::type_identity_t<T>;

template <class T>
Vector3<T> operator+(Vector3<T> a, Vector3<T> b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
template <class T>
Vector3<T> operator-(Vector3<T> a, Vector3<T> b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
template <class T>
Vector3<T> operator-(Vector3<T> a) {
  return {-a.x, -a.y, -a.z};
}
template <class T>
Vector3<T> operator*(Vector3<T> a, Scalar<T> s) {
  return {a.x * s, a.y * s, a.z * s};
}
template <class T>
T Dot(Vector3<T> a, Vector3<T> b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Right-handed: Cross(X, Y) = Z.
template <class T>
Vector3<T> Cross(Vector3<T> a, Vector3<T> b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
template <class T>
T Length(Vector3<T> a) {
  return std::sqrt(Dot(a, a));
}
// Unit length; the zero vector stays zero. Doubles are divided, each
// coordinate rounded once; floats, as the scene stores them, are multiplied
// by the reciprocal.
template <class T>
Vector3<T> Normalized(Vector3<T> a) {
  const T l = Length(a);
  if (!(l > 0)) return a;
  if constexpr (std::is_same_v<T, double>)
    return {a.x / l, a.y / l, a.z / l};
  else
    return a * (T(1) / l);
}

// Exact: every float is a double.
inline DVec3 Widened(Vec3 v) { return {v.x, v.y, v.z}; }

// Turns v right-handedly about the unit axis by degrees (Rodrigues' formula).
Vec3 Rotated(Vec3 v, Vec3 axis, double degrees);

// Brings an angle into -180..180: whole turns first, then one more if needed.
float NormalizeDegrees(float degrees);

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float& at(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
  float at(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }
  // The top three rows of a column: an axis of the frame, or its origin for 3.
  Vec3 Column(int col) const { return {at(0, col), at(1, col), at(2, col)}; }
};

Mat4 operator*(const Mat4& a, const Mat4& b);
Vec3 TransformPoint(const Mat4& m, Vec3 p);
Vec3 TransformVector(const Mat4& m, Vec3 v);

// The frame of an object: columns local X (up x direction), up, direction, position.
Mat4 FrameMatrix(Vec3 position, Vec3 direction, Vec3 up);

}  // namespace velmora
