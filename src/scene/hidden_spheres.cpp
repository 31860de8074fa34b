#include "hidden_spheres.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace velmora {

namespace {

double ColumnLength(const Mat4& m, int c) {
  return std::sqrt(static_cast<double>(m.at(0, c)) * m.at(0, c) + static_cast<double>(m.at(1, c)) * m.at(1, c) +
                   static_cast<double>(m.at(2, c)) * m.at(2, c));
}

double Distance(Vec3 c) { return std::sqrt(static_cast<double>(c.x) * c.x + static_cast<double>(c.y) * c.y + static_cast<double>(c.z) * c.z); }

// How far in front of a sphere (eye-frame centre c, at depth, bounding
// radius reach) a surface must lie along a ray to hide it for certain: the
// depth difference, gap * cos(angle off the view axis), must move the window
// depth (by near / depth^2 a unit) far more than rounding can. Infinite when
// part of the sphere is beside or behind the eye.
double SafeGap(Vec3 c, double depth, double reach, const ViewSetup& v) {
  constexpr double kSafeWindowDepth = 1e-6;  // about 17 steps of a 24-bit depth buffer
  if (depth - reach <= 0) return std::numeric_limits<double>::infinity();
  const double cosOffAxis = (depth - reach) / (Distance(c) + reach);
  const double farthest = depth + reach;
  return kSafeWindowDepth * farthest * farthest / (v.near_plane * cosOffAxis);
}

// Pixel rows and columns whose centres may see the ball (eye-frame centre c,
// radius r, wholly in front of the eye).
struct PixelRange {
  int x0, x1, y0, y1;  // inclusive
};

PixelRange BallPixels(Vec3 c, double r, const ViewSetup& v, int width, int height) {
  const double depth = -c.z;
  // The outline ends where a plane through the eye touches the ball.
  auto extent = [&](double side, double half, int size) {
    const double mid = std::atan2(side, depth);
    const double spread = std::asin(std::min(1.0, r / std::sqrt(side * side + depth * depth)));
    const double lo = half + v.focal_px * std::tan(mid - spread), hi = half + v.focal_px * std::tan(mid + spread);
    return std::pair{std::max(0, static_cast<int>(std::floor(std::max(lo, -1.0)))),
                     std::min(size - 1, static_cast<int>(std::ceil(std::min(hi, size + 1.0))))};
  };
  const auto [x0, x1] = extent(c.x, width / 2.0, width);
  const auto [y0, y1] = extent(c.y, height / 2.0, height);
  return {x0, x1, y0, y1};
}

// Calls f(pixel, depth where the pixel centre's ray enters the ball) for each
// pixel of the range whose ray meets the ball, until f returns false.
template <class F>
bool ForEachEntry(Vec3 c, double r, const PixelRange& p, const ViewSetup& v, int width, int height, F f) {
  // The ray (x, y, -1) enters at depth t: t^2 |ray|^2 - 2 t (ray . c) + |c|^2 - r^2 = 0.
  const double far2 = static_cast<double>(c.x) * c.x + static_cast<double>(c.y) * c.y +
                      static_cast<double>(c.z) * c.z - r * r;
  for (int y = p.y0; y <= p.y1; ++y) {
    const double ry = (y + 0.5 - height / 2.0) / v.focal_px;
    for (int x = p.x0; x <= p.x1; ++x) {
      const double rx = (x + 0.5 - width / 2.0) / v.focal_px;
      const double a = rx * rx + ry * ry + 1.0, b = rx * c.x + ry * c.y - c.z;
      const double disc = b * b - a * far2;
      if (disc < 0 || b <= 0) continue;  // the ray misses the ball
      if (!f(static_cast<std::size_t>(y) * width + x, (b - std::sqrt(disc)) / a)) return false;
    }
  }
  return true;
}

// An inside-out sphere round the eye whose nearest face lies clearly beyond
// the near plane everywhere in view.
bool EnclosesEye(const EyeSphere& s, const ViewSetup& v) {
  if (s.normals != NormalDirection::Inside || s.inner_radius <= 0 || !s.Round()) return false;
  const double cornerCos =
      1.0 / std::sqrt(1.0 + v.half_width_slope * v.half_width_slope + v.half_height_slope * v.half_height_slope);
  return (s.inner_radius * s.smallest_scale - Distance(s.centre)) * cornerCos >=
         2.0 * v.near_plane + 1e-3 * s.smallest_scale;
}

}  // namespace

bool EyeSphere::Round() const { return largest_scale - smallest_scale <= 1e-4 * smallest_scale; }

EyeSphere MakeEyeSphere(const Mat4& modelview, double innerRadius, NormalDirection normals) {
  const double x = ColumnLength(modelview, 0), y = ColumnLength(modelview, 1), z = ColumnLength(modelview, 2);
  EyeSphere s;
  s.centre = {modelview.at(0, 3), modelview.at(1, 3), modelview.at(2, 3)};
  s.largest_scale = std::max({x, y, z});
  s.smallest_scale = std::min({x, y, z});
  s.inner_radius = innerRadius;
  s.normals = normals;
  return s;
}

// An inside-out sphere drawn around the eye hides what lies wholly outside
// it: every ray from the eye meets its faces first.
void HiddenSpheres::AddEnclosure(const EyeSphere& s, const ViewSetup& v) {
  if (EnclosesEye(s, v)) enclosures_.push_back({s.centre, s.largest_scale * (1.0 + 1e-5)});
}

SphereFate HiddenSpheres::Fate(const EyeSphere& s, const ViewSetup& v) const {
  const double r = s.largest_scale;
  if (!(r > 0)) return SphereFate::Empty;  // a point: every triangle has no area
  const Vec3 c = s.centre;
  const double depth = -c.z;
  // A little slack so that rounding never drops a sphere that shows.
  const double reach = r + r * 1e-3 + 1e-4 * (std::abs(depth) + 1.0);
  if (depth + reach < v.near_plane || depth - reach > v.far_plane) return SphereFate::OutsideView;
  const double sx = v.half_width_slope, sy = v.half_height_slope;
  const double nx = 1.0 / std::sqrt(1.0 + sx * sx), ny = 1.0 / std::sqrt(1.0 + sy * sy);
  if ((std::abs(c.x) - sx * depth) * nx > reach || (std::abs(c.y) - sy * depth) * ny > reach)
    return SphereFate::OutsideView;
  // Along any ray the two surfaces are then at least gap apart.
  for (const Enclosure& e : enclosures_) {
    const double gap = Distance(c - e.centre) - reach - e.outer_radius;
    if (gap > 0 && gap > SafeGap(c, depth, reach, v)) return SphereFate::BehindBackground;
  }
  return SphereFate::Draw;
}

// Per pixel, a depth within which a drawn sphere surely shows on the pixel
// centre's ray: a sphere whose mesh holds the ball of radius rho covers every
// ray through that ball, its front faces no deeper than where the ray enters
// the ball. Every sphere drawn enters; the nearest one at a pixel can never be
// found hidden itself, so each cover is really drawn.
void HiddenSpheres::AddCover(const EyeSphere& s, const ViewSetup& v, int width, int height) {
  if (s.normals != NormalDirection::Outside || s.inner_radius <= 0 || !s.Round()) return;
  const Vec3 c = s.centre;
  const double depth = -c.z, largest = s.largest_scale;
  // Whole front faces only: nothing cut by the near or far plane, eye well outside.
  if (depth - largest * 1.001 <= v.near_plane * 1.01 || depth + largest * 1.001 >= v.far_plane) return;
  if (Distance(c) <= largest * 1.01) return;
  // A little inside the ball, so rounding of the vertices cannot open a gap.
  const double rho = s.inner_radius * s.smallest_scale * (1.0 - 1e-3);
  ForEachEntry(c, rho, BallPixels(c, rho, v, width, height), v, width, height, [&](std::size_t k, double entryDepth) {
    // Above entryDepth * (1 + 1e-6) after rounding to float (half a step: 6e-8).
    const float bound = static_cast<float>(entryDepth * (1.0 + 1.2e-6));
    if (cover_[k] == std::numeric_limits<float>::infinity()) touched_.push_back(static_cast<std::uint32_t>(k));
    cover_[k] = std::min(cover_[k], bound);
    return true;
  });
}

double HiddenSpheres::HidingGap(const EyeSphere& s, const ViewSetup& v) const {
  const double reach = s.largest_scale * (1.0 + 1e-3) + 1e-4;
  const Vec3 c = s.centre;
  const double depth = -c.z, distance = Distance(c);
  const double gap = SafeGap(c, depth, reach, v);
  if (!std::isfinite(gap) || distance <= reach) return std::numeric_limits<double>::infinity();
  // SafeGap is along the ray; in depth it is at least this much.
  return gap * (depth - reach) / (distance + reach);
}

bool HiddenSpheres::CoveredPixels(int x0, int x1, int y0, int y1, double depth) const {
  for (int y = y0; y <= y1; ++y) {
    const float* row = &cover_[static_cast<std::size_t>(y) * static_cast<std::size_t>(cover_width_)];
    for (int x = x0; x <= x1; ++x)
      if (!(row[x] < depth)) return false;
  }
  return true;
}

bool HiddenSpheres::Covered(const EyeSphere& s, const ViewSetup& v, int width, int height) const {
  const double reach = s.largest_scale * (1.0 + 1e-3) + 1e-4;
  const Vec3 c = s.centre;
  const double depthGap = HidingGap(s, v);
  if (!std::isfinite(depthGap)) return false;
  // Where a ray enters the bounding ball no point of the sphere on it is nearer.
  return ForEachEntry(c, reach, BallPixels(c, reach, v, width, height), v, width, height,
                      [&](std::size_t k, double entryDepth) { return cover_[k] < entryDepth - depthGap; });
}

void HiddenSpheres::StartCover(int width, int height) {
  EndCover();
  cover_width_ = std::max(width, 0);
  const std::size_t pixels = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
  if (cover_.size() != pixels) cover_.assign(pixels, std::numeric_limits<float>::infinity());
}

void HiddenSpheres::EndCover() {
  for (std::uint32_t k : touched_) cover_[k] = std::numeric_limits<float>::infinity();
  touched_.clear();
}

}  // namespace velmora
