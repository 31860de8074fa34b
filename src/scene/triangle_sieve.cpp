#include "triangle_sieve.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

bool SamePosition(const SphereVertex& a, const SphereVertex& b) {
  return a.position[0] == b.position[0] && a.position[1] == b.position[1] && a.position[2] == b.position[2];
}

// Window coordinates stay within a few viewports of the origin (see
// SieveMargin): shifted positive, truncation rounds down.
constexpr double kShift = 1 << 20;
int Floor(double x) { return static_cast<int>(x + kShift) - static_cast<int>(kShift); }

// Eye depth of a window depth (0 at the near plane, 1 at the far one).
double EyeDepth(double windowDepth, const ViewSetup& v) {
  return v.near_plane / (1.0 - windowDepth * (v.far_plane - v.near_plane) / v.far_plane);
}

// The nearest eye depth a fragment of the triangle (twice its signed area
// given) can get. The rasteriser takes window depth from the plane through
// the corners, at pixel centres that may lie up to margin outside them: on a
// thin sliver that plane is steep, and the depth found there may lie well in
// front of every corner.
double NearestFragmentDepth(const WindowVertex& a, const WindowVertex& b, const WindowVertex& c, double area,
                            double margin, const ViewSetup& v) {
  if (std::abs(area) < 1e-9) return 0;
  const double za = a.window_depth, zb = b.window_depth, zc = c.window_depth;
  const double dzdx = ((zb - za) * (c.y - a.y) - (zc - za) * (b.y - a.y)) / area;
  const double dzdy = ((b.x - a.x) * (zc - za) - (c.x - a.x) * (zb - za)) / area;
  const double nearest = std::min({za, zb, zc}) - (std::abs(dzdx) + std::abs(dzdy)) * margin * 1.01;
  return nearest > 0 ? EyeDepth(nearest, v) : 0;
}

}  // namespace

std::vector<std::uint32_t> StripTriangles(const SphereMesh& mesh) {
  std::vector<std::uint32_t> triangles;
  const int len = mesh.StripLength();
  for (int j = 0; j < mesh.stacks; ++j) {
    const std::uint32_t* strip = &mesh.strip_indices[static_cast<std::size_t>(j * len)];
    for (int k = 0; k + 2 < len; ++k) {
      const bool odd = k % 2 == 1;
      const std::uint32_t a = strip[odd ? k + 1 : k], b = strip[odd ? k : k + 1], c = strip[k + 2];
      const SphereVertex &va = mesh.vertices[a], &vb = mesh.vertices[b], &vc = mesh.vertices[c];
      if (SamePosition(va, vb) || SamePosition(vb, vc) || SamePosition(va, vc)) continue;
      triangles.insert(triangles.end(), {a, b, c});
    }
  }
  return triangles;
}

std::optional<double> SieveMargin(const EyeSphere& s, const ViewSetup& v, int width, int height, int subpixelBits) {
  const double r = s.largest_scale * (1.0 + 1e-3);
  const double depth = -s.centre.z;
  // Far from the near plane, so that dividing by depth magnifies no rounding much.
  if (!(r > 0) || depth - r < 2.0 * v.near_plane || depth + r > v.far_plane * (1.0 - 1e-3)) return std::nullopt;
  const double nearest = depth - r;
  const double sx = v.focal_px * 2.0 / width, sy = v.focal_px * 2.0 / height;  // the projection's scales
  // Largest normalised device coordinates any vertex reaches; well inside the
  // driver's guard band, so nothing is clipped at the sides either.
  const double ndcX = (std::abs(s.centre.x) + r) * sx / nearest, ndcY = (std::abs(s.centre.y) + r) * sy / nearest;
  if (ndcX > 3.0 || ndcY > 3.0) return std::nullopt;
  // Float products and sums of terms up to reach in size, each good to well
  // within 1e-6 of their sum, then divided by a depth of at least nearest.
  const double reach = std::sqrt(3.0) * r + Length(Widened(s.centre));
  constexpr double kRounding = 1e-6;
  const double errX = width / 2.0 * kRounding * reach * (sx + ndcX) / nearest + kRounding * width;
  const double errY = height / 2.0 * kRounding * reach * (sy + ndcY) / nearest + kRounding * height;
  const double snap = std::ldexp(1.0, -std::clamp(subpixelBits, 0, 16));  // a whole step of the grid
  return std::max(errX, errY) + snap + 1e-3;
}

void SieveTriangles(const SphereMesh& mesh, const std::vector<std::uint32_t>& triangles, const Mat4& modelview,
                    const ViewSetup& v, int width, int height, double margin, const HiddenSpheres& hidden,
                    double hidingGap, std::vector<WindowVertex>& window, std::vector<std::uint32_t>& kept) {
  const double px = v.projection.at(0, 0) * (width / 2.0), py = v.projection.at(1, 1) * (height / 2.0);
  const double cx = width / 2.0 - 0.5, cy = height / 2.0 - 0.5;  // pixel centres on whole numbers
  double m[12];
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) m[row * 4 + col] = modelview.at(row, col);
  // Window depth f (d - n) / ((f - n) d) as depthScale - depthShift / d.
  const double depthScale = v.far_plane / (v.far_plane - v.near_plane), depthShift = depthScale * v.near_plane;
  window.resize(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const float* p = mesh.vertices[i].position;
    const double x = m[0] * p[0] + m[1] * p[1] + m[2] * p[2] + m[3];
    const double y = m[4] * p[0] + m[5] * p[1] + m[6] * p[2] + m[7];
    const double depth = -(m[8] * p[0] + m[9] * p[1] + m[10] * p[2] + m[11]);
    const double inverse = 1.0 / depth;
    WindowVertex& w = window[i];
    w.x = cx + px * x * inverse;
    w.y = cy + py * y * inverse;
    w.depth = depth;
    w.window_depth = depthScale - depthShift * inverse;
    w.low_x = Floor(w.x - margin);
    w.high_x = Floor(w.x + margin);
    w.low_y = Floor(w.y - margin);
    w.high_y = Floor(w.y + margin);
  }
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const WindowVertex &a = window[triangles[t]], &b = window[triangles[t + 1]], &c = window[triangles[t + 2]];
    const int x0 = std::max(std::min({a.low_x, b.low_x, c.low_x}) + 1, 0);
    const int x1 = std::min(std::max({a.high_x, b.high_x, c.high_x}), width - 1);
    const int y0 = std::max(std::min({a.low_y, b.low_y, c.low_y}) + 1, 0);
    const int y1 = std::min(std::max({a.high_y, b.high_y, c.high_y}), height - 1);
    if (x0 > x1 || y0 > y1) continue;  // no pixel centre within the margin
    // Twice the signed area, counter-clockwise (front) positive; moving each
    // corner by up to margin changes it by less than the bound.
    const double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    const double perimeterBound = std::abs(b.x - a.x) + std::abs(b.y - a.y) + std::abs(c.x - b.x) +
                                  std::abs(c.y - b.y) + std::abs(a.x - c.x) + std::abs(a.y - c.y);
    if (area < -(2.0 * margin * perimeterBound + 8.0 * margin * margin)) continue;
    // Nothing nearer than the corners hides it: no need to work out how much nearer a fragment may be.
    if (!hidden.CoveredPixels(x0, x1, y0, y1, std::min({a.depth, b.depth, c.depth}) - hidingGap) ||
        !hidden.CoveredPixels(x0, x1, y0, y1, NearestFragmentDepth(a, b, c, area, margin, v) - hidingGap))
      kept.insert(kept.end(), {triangles[t], triangles[t + 1], triangles[t + 2]});
  }
}

}  // namespace velmora
