#include "hidden_spheres.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace velmora {

namespace {

// How far in front of a sphere (eye-frame centre c, at depth, bounding
// radius reach) a surface must lie along a ray to hide it for certain: the
// depth difference, gap * cos(angle off the view axis), must move the window
// depth (by near / depth^2 a unit) far more than rounding can. Infinite when
// part of the sphere is beside or behind the eye.
double SafeGap(Vec3 c, double depth, double reach, const ViewSetup& v) {
  constexpr double kSafeWindowDepth = 1e-6;  // about 17 steps of a 24-bit depth buffer
  if (depth - reach <= 0) return std::numeric_limits<double>::infinity();
  const double cosOffAxis = (depth - reach) / (Length(Widened(c)) + reach);
  const double farthest = depth + reach;
  return kSafeWindowDepth * farthest * farthest / (v.near_plane * cosOffAxis);
}

// Pixel rows and columns whose centres may see the ball (eye-frame centre c,
// radius r, wholly in front of the eye).
struct PixelRange {
  int x0, x1, y0, y1;  // inclusive
};

// The rays (columns[x], rows[y], -1) through the pixel centres of a window.
struct PixelRays {
  const double* columns;
  const double* rows;
  double focal_px;
  int width;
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

// Pixel columns of one row outside of which no ray can meet a ball, rounding
// included, found per row instead of per pixel.
class RowSpans {
 public:
  // A ball of eye-frame centre c, with far2 = |c|^2 - radius^2 as
  // ForEachEntry works it out; rays, p as there.
  RowSpans(Vec3 c, double far2, const PixelRays& rays, const PixelRange& p) : p_(p), focal_(rays.focal_px) {
    const double cx = c.x, cy = c.y, cz = c.z;
    cx_ = cx;
    far2_ = far2;
    // Along a row the ray (x, ry, -1) gives disc = A (x - vertex)^2 + ..., a
    // parabola opening downwards when the ball lies wholly in front of the eye.
    a_ = cx * cx - far2;
    if (p.x1 - p.x0 < kNarrow || !(far2 > 0) || !(a_ < 0) || p.y0 > p.y1) return;
    constexpr double eps = std::numeric_limits<double>::epsilon();
    const double step = 1.0 / focal_;  // one pixel along a row, in ray units
    const double mx = std::max(std::abs(rays.columns[p.x0]), std::abs(rays.columns[p.x1]));
    const double my = std::max(std::abs(rays.rows[p.y0]), std::abs(rays.rows[p.y1]));
    // Largest error of the per-pixel disc: a few roundings of b^2 and a far2.
    const double b = std::abs(cx) * mx + std::abs(cy) * my + std::abs(cz);
    const double discError = 16 * eps * (b * b + (mx * mx + my * my + 1) * far2);
    // Largest error of the vertex and the half-width worked out below.
    const double k = std::abs(cy) * my + std::abs(cz), q = my * my + 1;
    const double vertex = std::abs(cx) * k / -a_, spread = (k * k + q * far2) / -a_;
    const double spanError = 16 * eps * vertex + std::sqrt(64 * eps * (vertex * vertex + spread));
    // A column more than a pixel beyond the span has disc <= A step^2 in exact
    // arithmetic, which no rounding then lifts to 0.
    exact_ = spanError <= 0.25 * step && discError <= 0.5 * -a_ * step * step;
    half_width_ = rays.width / 2.0 - 0.5;
  }

  // Columns [first, second] of the row with ray (x, ry, -1), ryc = ry * cy,
  // cz the centre's z: each column outside surely misses the ball.
  std::pair<int, int> Row(double ry, double ryc, double cz) const {
    if (!exact_) return {p_.x0, p_.x1};
    const double k = ryc - cz;
    const double vertex = cx_ * k / -a_;
    const double width = std::sqrt(std::max(0.0, vertex * vertex + (k * k - (ry * ry + 1) * far2_) / -a_));
    // Four columns of slack on top of the quarter pixel the rounding may move the span.
    const double lo = std::floor((vertex - width) * focal_ + half_width_) - 4;
    const double hi = std::ceil((vertex + width) * focal_ + half_width_) + 4;
    return {static_cast<int>(std::clamp(lo, static_cast<double>(p_.x0), p_.x1 + 1.0)),
            static_cast<int>(std::clamp(hi, p_.x0 - 1.0, static_cast<double>(p_.x1)))};
  }

 private:
  static constexpr int kNarrow = 8;  // rows this short are cheaper scanned whole
  PixelRange p_;
  double focal_;
  double cx_ = 0, far2_ = 0, a_ = 0, half_width_ = 0;
  bool exact_ = false;
};

// How far, as a share of the centre's distance from the eye, an entry depth
// worked out by ForEachEntry may come out nearer than the ball's nearest
// depth: the rounding of disc, whose square root moves it, is far below this.
constexpr double kEntrySlack = 1e-5;

// Calls f(pixel, entry) for each pixel of the range whose centre's ray meets
// the ball, until f returns false; entry() gives the depth where the ray
// enters the ball, only worked out when asked for.
template <class F>
bool ForEachEntry(Vec3 c, double r, const PixelRange& p, const PixelRays& rays, F f) {
  // The ray (x, y, -1) enters at depth t: t^2 |ray|^2 - 2 t (ray . c) + |c|^2 - r^2 = 0.
  const double cx = c.x, cy = c.y, cz = c.z;
  const double far2 = cx * cx + cy * cy + cz * cz - r * r;
  const RowSpans spans(c, far2, rays, p);
  for (int y = p.y0; y <= p.y1; ++y) {
    const double ry = rays.rows[y];
    const double ry2 = ry * ry, ryc = ry * cy;
    const auto [x0, x1] = spans.Row(ry, ryc, cz);
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(rays.width);
    for (int x = x0; x <= x1; ++x) {
      const double rx = rays.columns[x];
      const double a = rx * rx + ry2 + 1.0, b = rx * cx + ryc - cz;
      const double disc = b * b - a * far2;
      if (disc < 0 || b <= 0) continue;  // the ray misses the ball
      if (!f(row + static_cast<std::size_t>(x), [&] { return (b - std::sqrt(disc)) / a; })) return false;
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
  return (s.inner_radius * s.smallest_scale - Length(Widened(s.centre))) * cornerCos >=
         2.0 * v.near_plane + 1e-3 * s.smallest_scale;
}

}  // namespace

bool EyeSphere::Round() const { return largest_scale - smallest_scale <= 1e-4 * smallest_scale; }

EyeSphere MakeEyeSphere(const Mat4& modelview, double innerRadius, NormalDirection normals) {
  // The unit sphere's axes as drawn.
  const double x = Length(Widened(modelview.Column(0)));
  const double y = Length(Widened(modelview.Column(1)));
  const double z = Length(Widened(modelview.Column(2)));
  EyeSphere s;
  s.centre = modelview.Column(3);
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
    const double gap = Length(Widened(c - e.centre)) - reach - e.outer_radius;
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
  if (Length(Widened(c)) <= largest * 1.01) return;
  // A little inside the ball, so rounding of the vertices cannot open a gap.
  const double rho = s.inner_radius * s.smallest_scale * (1.0 - 1e-3);
  // No entry depth worked out below, rounding and all, is nearer than this;
  // a pixel covered at least as near keeps its cover.
  const float sureCovered = static_cast<float>(depth - rho - kEntrySlack * Length(Widened(c)));
  ForEachEntry(c, rho, BallPixels(c, rho, v, width, height), {column_rays_.data(), row_rays_.data(), v.focal_px, width}, [&](std::size_t k, auto entry) {
    if (cover_[k] <= sureCovered) return true;
    // Above entry * (1 + 1e-6) after rounding to float (half a step: 6e-8).
    const float bound = static_cast<float>(entry() * (1.0 + 1.2e-6));
    if (cover_[k] == std::numeric_limits<float>::infinity()) touched_.push_back(static_cast<std::uint32_t>(k));
    cover_[k] = std::min(cover_[k], bound);
    return true;
  });
}

double HiddenSpheres::HidingGap(const EyeSphere& s, const ViewSetup& v) const {
  const double reach = s.largest_scale * (1.0 + 1e-3) + 1e-4;
  const Vec3 c = s.centre;
  const double depth = -c.z, distance = Length(Widened(c));
  const double gap = SafeGap(c, depth, reach, v);
  if (!std::isfinite(gap) || distance <= reach) return std::numeric_limits<double>::infinity();
  // SafeGap is along the ray; in depth it is at least this much.
  return gap * (depth - reach) / (distance + reach);
}

bool HiddenSpheres::Covered(const EyeSphere& s, const ViewSetup& v, int width, int height) const {
  const double reach = s.largest_scale * (1.0 + 1e-3) + 1e-4;
  const Vec3 c = s.centre;
  const double depthGap = HidingGap(s, v);
  if (!std::isfinite(depthGap)) return false;
  // Covers nearer than this hide the pixel whatever its entry depth comes to.
  const double sureHidden = (-c.z - reach - kEntrySlack * Length(Widened(c))) - depthGap;
  // Where a ray enters the bounding ball no point of the sphere on it is nearer.
  return ForEachEntry(c, reach, BallPixels(c, reach, v, width, height), {column_rays_.data(), row_rays_.data(), v.focal_px, width}, [&](std::size_t k, auto entry) {
    return cover_[k] < sureHidden || cover_[k] < entry() - depthGap;
  });
}

void HiddenSpheres::StartCover(const ViewSetup& v, int width, int height) {
  EndCover();
  cover_width_ = std::max(width, 0);
  const std::size_t pixels = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
  if (cover_.size() != pixels) cover_.assign(pixels, std::numeric_limits<float>::infinity());
  column_rays_.resize(static_cast<std::size_t>(cover_width_));
  for (int x = 0; x < width; ++x) column_rays_[static_cast<std::size_t>(x)] = (x + 0.5 - width / 2.0) / v.focal_px;
  row_rays_.resize(static_cast<std::size_t>(std::max(height, 0)));
  for (int y = 0; y < height; ++y) row_rays_[static_cast<std::size_t>(y)] = (y + 0.5 - height / 2.0) / v.focal_px;
}

void HiddenSpheres::EndCover() {
  for (std::uint32_t k : touched_) cover_[k] = std::numeric_limits<float>::infinity();
  touched_.clear();
}

}  // namespace velmora
