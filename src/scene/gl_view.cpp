#include "gl_view.h"

#include <algorithm>

namespace velmora {

double FocalLengthPixels(const Camera& camera) {
  // FocalLength is in millimetres of a 25.4 mm inch, doubled as the viewer does.
  return static_cast<double>(camera.FocalLength()) * 2.0 * kViewerDpi / 25.4;
}

ViewSetup ComputeView(const Camera& camera, int width, int height) {
  ViewSetup v;
  const Mat4 world = camera.WorldMatrix();
  v.eye = TransformPoint(world, {0, 0, 0});
  const DVec3 eye = Widened(v.eye);
  const DVec3 up = Normalized(Widened(TransformVector(world, {0, 1, 0})));
  DVec3 forward = Normalized(Widened(TransformVector(world, {0, 0, 1})));
  if (const SceneObject* target = camera.TargetObject()) {
    const DVec3 to = Widened(target->WorldPosition()) - eye;
    if (Length(to) > 0) forward = Normalized(to);
  }
  DVec3 side = Cross(forward, up);
  // Looking straight along up leaves no side: borrow a scene axis instead.
  if (Length(side) < 1e-9) side = Cross(forward, {0, 0, 1});
  if (Length(side) < 1e-9) side = Cross(forward, {1, 0, 0});
  side = Normalized(side);
  const DVec3 trueUp = Cross(side, forward);

  const DVec3 rows[3] = {side, trueUp, -forward};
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
