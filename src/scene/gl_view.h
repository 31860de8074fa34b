#pragma once
// The camera's view and projection for a W x H viewer (no GL calls here).
// The focal length is fixed in pixels: F = FocalLength * 2 * 96 / 25.4, so a
// point at depth d, x right and y up of the line of sight, lands F*x/d pixels
// right of and F*y/d pixels above the viewer's centre, whatever its size.

#include "math3d.h"
#include "scene_objects.h"

namespace velmora {

// Pixels per inch that the viewer always assumes.
inline constexpr double kViewerDpi = 96.0;

struct ViewSetup {
  Mat4 view;        // eye frame <- scene frame; the eye looks along -Z, +Y up
  Mat4 projection;  // clip <- eye
  Vec3 eye;         // camera position in the scene frame
  double focal_px = 0;
  double near_plane = 0;  // F / max(W, H), scene units
  double far_plane = 0;   // near + DepthOfView
  // tan of half the field of view: W / (2F) and H / (2F).
  double half_width_slope = 0;
  double half_height_slope = 0;
};

double FocalLengthPixels(const Camera& camera);

// With a target the camera looks from its scene position at the target's
// current scene position, keeping its up; otherwise along its direction.
ViewSetup ComputeView(const Camera& camera, int width, int height);

}  // namespace velmora
