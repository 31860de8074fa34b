#include "gl_view.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

struct DVec {
  double x, y, z;
};
DVec D(Vec3 v) { return {v.x, v.y, v.z}; }
double Dot(DVec a, DVec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
DVec Cross(DVec a, DVec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Len(DVec a) { return std::sqrt(Dot(a, a)); }
DVec Unit(DVec a) {
  const double l = Len(a);
  return l > 0 ? DVec{a.x / l, a.y / l, a.z / l} : a;
}

}  // namespace

double FocalLengthPixels(const Camera& camera) {
  // FocalLength is in millimetres of a 25.4 mm inch, doubled as the viewer does.
  return static_cast<double>(camera.FocalLength()) * 2.0 * kViewerDpi / 25.4;
}

ViewSetup ComputeView(const Camera& camera, int width, int height) {
  ViewSetup v;
  const Mat4 world = camera.WorldMatrix();
  v.eye = TransformPoint(world, {0, 0, 0});
  const DVec eye = D(v.eye);
  const DVec up = Unit(D(TransformVector(world, {0, 1, 0})));
  DVec forward = Unit(D(TransformVector(world, {0, 0, 1})));
  if (const SceneObject* target = camera.TargetObject()) {
    const DVec t = D(target->WorldPosition());
    const DVec to{t.x - eye.x, t.y - eye.y, t.z - eye.z};
    if (Len(to) > 0) forward = Unit(to);
  }
  DVec side = Cross(forward, up);
  // Looking straight along up leaves no side: borrow a scene axis instead.
  if (Len(side) < 1e-9) side = Cross(forward, DVec{0, 0, 1});
  if (Len(side) < 1e-9) side = Cross(forward, DVec{1, 0, 0});
  side = Unit(side);
  const DVec trueUp = Cross(side, forward);

  const DVec rows[3] = {side, trueUp, {-forward.x, -forward.y, -forward.z}};
  for (int r = 0; r < 3; ++r) {
    v.view.at(r, 0) = static_cast<float>(rows[r].x);
    v.view.at(r, 1) = static_cast<float>(rows[r].y);
    v.view.at(r, 2) = static_cast<float>(rows[r].z);
    v.view.at(r, 3) = static_cast<float>(-Dot(rows[r], eye));
  }

  const double w = std::max(width, 1), h = std::max(height, 1);
  v.focal_px = FocalLengthPixels(camera);
  v.near_plane = v.focal_px / std::max(w, h);
  v.far_plane = v.near_plane + static_cast<double>(camera.DepthOfView());
  v.half_width_slope = w / (2.0 * v.focal_px);
  v.half_height_slope = h / (2.0 * v.focal_px);

  const double n = v.near_plane, f = v.far_plane;
  Mat4 p;
  p.m.fill(0);
  p.at(0, 0) = static_cast<float>(2.0 * v.focal_px / w);
  p.at(1, 1) = static_cast<float>(2.0 * v.focal_px / h);
  p.at(2, 2) = static_cast<float>(-(f + n) / (f - n));
  p.at(2, 3) = static_cast<float>(-2.0 * f * n / (f - n));
  p.at(3, 2) = -1.0f;
  v.projection = p;
  return v;
}

}  // namespace velmora
