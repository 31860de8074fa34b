#include "math3d.h"

#include <numbers>

namespace velmora {

Vec3 Rotated(Vec3 v, Vec3 axis, double degrees) {
  const double a = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  const double kx = axis.x, ky = axis.y, kz = axis.z;
  const double dot = kx * v.x + ky * v.y + kz * v.z;
  const double cx = ky * v.z - kz * v.y, cy = kz * v.x - kx * v.z, cz = kx * v.y - ky * v.x;
  return {static_cast<float>(v.x * c + cx * s + kx * dot * (1 - c)),
          static_cast<float>(v.y * c + cy * s + ky * dot * (1 - c)),
          static_cast<float>(v.z * c + cz * s + kz * dot * (1 - c))};
}

float NormalizeDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, col);
      r.at(row, col) = sum;
    }
  return r;
}

Vec3 TransformPoint(const Mat4& m, Vec3 p) {
  return {m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3),
          m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3),
          m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3)};
}

Vec3 TransformVector(const Mat4& m, Vec3 v) {
  return {m.at(0, 0) * v.x + m.at(0, 1) * v.y + m.at(0, 2) * v.z,
          m.at(1, 0) * v.x + m.at(1, 1) * v.y + m.at(1, 2) * v.z,
          m.at(2, 0) * v.x + m.at(2, 1) * v.y + m.at(2, 2) * v.z};
}

Mat4 FrameMatrix(Vec3 position, Vec3 direction, Vec3 up) {
  const Vec3 x = Cross(up, direction);
  Mat4 r;
  const Vec3 cols[4] = {x, up, direction, position};
  for (int c = 0; c < 4; ++c) {
    r.at(0, c) = cols[c].x;
    r.at(1, c) = cols[c].y;
    r.at(2, c) = cols[c].z;
  }
  return r;
}

}  // namespace velmora
