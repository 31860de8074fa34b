#pragma once
// Which spheres of a frame cannot change a pixel, worked out without GL from
// where each one lies in the eye frame (eye at the origin looking along -Z,
// scene units, window pixels with y from the bottom). Every test keeps well
// clear of the depth buffer's rounding, so skipping what it finds hidden gives
// exactly the pixels of drawing everything.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "gl_view.h"
#include "math3d.h"
#include "pixel_buffer.h"
#include "scene_objects.h"

namespace velmora {

// A unit-sphere mesh scaled and placed in the eye frame: what culling knows of
// one sphere, computed once a frame from its modelview.
struct EyeSphere {
  Vec3 centre;                // eye frame
  double largest_scale = 0;   // longest axis: no vertex lies farther from the centre
  double smallest_scale = 0;  // shortest axis
  // Nearest distance of any face from the centre, as a share of the scale;
  // 0 when the mesh is too coarse to be trusted with hiding anything.
  double inner_radius = 0;
  NormalDirection normals = NormalDirection::Outside;

  // The axes agree to 1 part in 10^4: the mesh is round enough to hide things.
  bool Round() const;
};

// modelview: eye <- unit sphere (the sphere's radius folded in).
EyeSphere MakeEyeSphere(const Mat4& modelview, double innerRadius, NormalDirection normals);

enum class SphereFate {
  Draw,
  Empty,             // radius 0: no pixels
  OutsideView,       // bounding sphere outside the view volume
  BehindBackground,  // wholly outside an inside-out sphere around the eye
  BehindSpheres,     // every pixel it could reach surely shows a nearer sphere
};

// Finds the fate of each sphere of a frame. Keeps its per-pixel scratch from
// frame to frame, so one object serves one viewer.
class HiddenSpheres {
 public:
  // items in drawing order, eyeOf(item) the sphere each one is; fates gets
  // one entry each. A sphere is only found behind spheres that are drawn.
  template <class Item, class EyeOf = std::identity>
  void Classify(const std::vector<Item>& items, const ViewSetup& v, int width, int height,
                std::vector<SphereFate>& fates, EyeOf eyeOf = {}) {
    enclosures_.clear();
    for (const Item& item : items) AddEnclosure(std::invoke(eyeOf, item), v);
    fates.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) fates[i] = Fate(std::invoke(eyeOf, items[i]), v);
    StartCover(v, width, height);
    // Nearest first: the cover a pixel keeps is the least of all, and a pixel
    // already covered nearer than a sphere reaches needs no depth worked out.
    cover_order_.clear();
    for (std::size_t i = 0; i < items.size(); ++i)
      if (fates[i] == SphereFate::Draw) cover_order_.push_back({NearestDepth(std::invoke(eyeOf, items[i])), i});
    std::sort(cover_order_.begin(), cover_order_.end());
    for (const auto& [depth, i] : cover_order_) AddCover(std::invoke(eyeOf, items[i]), v, width, height);
    for (std::size_t i = 0; i < items.size(); ++i)
      if (fates[i] == SphereFate::Draw && Covered(std::invoke(eyeOf, items[i]), v, width, height))
        fates[i] = SphereFate::BehindSpheres;
  }

  // After Classify, until the next one. How much nearer in depth than a
  // point of s a drawn sphere must be to hide it surely; infinite when
  // nothing may be trusted to hide it.
  double HidingGap(const EyeSphere& s, const ViewSetup& v) const;
  // Whether the pixel centres x0..x1, y0..y1 (all in the window) surely show
  // drawn spheres nearer than depth.
  bool CoveredPixels(int x0, int x1, int y0, int y1, double depth) const {
    for (int y = y0; y <= y1; ++y) {
      const float* row = &cover_[static_cast<std::size_t>(y) * static_cast<std::size_t>(cover_width_)];
      for (int x = x0; x <= x1; ++x)
        if (!(row[x] < depth)) return false;
    }
    return true;
  }

 private:
  struct Enclosure {
    Vec3 centre;          // eye frame
    double outer_radius;  // no face reaches farther from the centre
  };

  void AddEnclosure(const EyeSphere& s, const ViewSetup& v);
  SphereFate Fate(const EyeSphere& s, const ViewSetup& v) const;
  static double NearestDepth(const EyeSphere& s) { return -s.centre.z - s.largest_scale; }
  void StartCover(const ViewSetup& v, int width, int height);
  void EndCover();
  void AddCover(const EyeSphere& s, const ViewSetup& v, int width, int height);
  bool Covered(const EyeSphere& s, const ViewSetup& v, int width, int height) const;

  std::vector<Enclosure> enclosures_;
  std::vector<float, PixelAllocator<float>> cover_;  // per window pixel, bottom row first; see AddCover
  int cover_width_ = 0;
  std::vector<std::uint32_t> touched_;  // pixels of cover_ to reset for the next frame
  std::vector<double> column_rays_;     // x of the ray (x, y, -1) through each column's pixel centres
  std::vector<double> row_rays_;        // y of the ray through each row's
  std::vector<std::pair<double, std::size_t>> cover_order_;  // spheres to cover with, see Classify
};

}  // namespace velmora
