#pragma once
// Small vector and matrix helpers for the scene layer. Lengths in scene units,
// angles in degrees, matrices column-major 4x4 as OpenGL takes them.

#include <array>
#include <cmath>

namespace velmora {

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Normalized(Vec3 a) {
  const float l = Length(a);
  return l > 0 ? a * (1.0f / l) : a;
}

// Turns v right-handedly about the unit axis by degrees (Rodrigues' formula).
Vec3 Rotated(Vec3 v, Vec3 axis, double degrees);

// Brings an angle into -180..180: whole turns first, then one more if needed.
float NormalizeDegrees(float degrees);

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float& at(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
  float at(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }
};

Mat4 operator*(const Mat4& a, const Mat4& b);
Vec3 TransformPoint(const Mat4& m, Vec3 p);
Vec3 TransformVector(const Mat4& m, Vec3 v);

// The frame of an object: columns local X (up x direction), up, direction, position.
Mat4 FrameMatrix(Vec3 position, Vec3 direction, Vec3 up);

}  // namespace velmora
