#include "gl_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "gl_functions.h"
#include "gl_texture_image.h"
#include "gl_view.h"
#include "sphere_mesh.h"

namespace velmora {

namespace {

constexpr float kGlobalAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
// Spheres submitted between two flushes: the driver's rasteriser threads start
// on finished work while later spheres are still being transformed.
constexpr int kSpheresPerFlush = 64;

using MeshKey = std::tuple<int, int, NormalDirection>;

// One unit sphere mesh in GL, shared by every sphere of its kind and scaled
// by the modelview. A display list: the driver keeps its vertices in one
// buffer, and on Mesa it costs a quarter less CPU time a sphere than the same
// strips drawn from a vertex and index buffer with primitive restart.
struct GpuMesh {
  GLuint list = 0;
  SphereMesh mesh;
  // Nearest distance of any face from the centre, as a share of the radius;
  // 0 when the mesh is too coarse to enclose anything.
  double inner_radius = 0;
};

struct CachedTexture {
  std::weak_ptr<const Picture> picture;
  GLuint name = 0;
  bool used = false;
};

// A sphere to draw, with everything its culling needs.
struct DrawItem {
  const Sphere* sphere;
  Mat4 modelview;  // eye <- unit sphere
};

// An inside-out sphere around the eye that hides whatever lies wholly beyond it.
struct Enclosure {
  Vec3 centre;          // eye frame
  double outer_radius;  // no face reaches farther from the centre
};

double ColumnLength(const Mat4& m, int c) {
  return std::sqrt(static_cast<double>(m.at(0, c)) * m.at(0, c) + static_cast<double>(m.at(1, c)) * m.at(1, c) +
                   static_cast<double>(m.at(2, c)) * m.at(2, c));
}

double LargestScale(const Mat4& m) { return std::max({ColumnLength(m, 0), ColumnLength(m, 1), ColumnLength(m, 2)}); }
double SmallestScale(const Mat4& m) { return std::min({ColumnLength(m, 0), ColumnLength(m, 1), ColumnLength(m, 2)}); }

Mat4 Scaled(const Mat4& m, float s) {
  Mat4 r = m;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) r.at(row, col) = m.at(row, col) * s;
  return r;
}


}  // namespace

struct GlRenderer::Impl {
  explicit Impl(const ProcLoader& load) : gl(load) {
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_size);
    GLint lightCount = 8;
    gl.GetIntegerv(GL_MAX_LIGHTS, &lightCount);
    max_lights = std::max(lightCount, 1);
  }

  ~Impl() {
    for (auto& [key, m] : meshes)
      if (m.list) gl.DeleteLists(m.list, 1);
    for (auto& [ptr, t] : textures) gl.DeleteTextures(1, &t.name);
  }

  GpuMesh& Mesh(const Sphere& s) {
    const MeshKey key{s.Slices(), s.Stacks(), s.Normals()};
    auto it = meshes.find(key);
    if (it != meshes.end()) return it->second;
    GpuMesh m;
    m.mesh = BuildSphereMesh(s.Slices(), s.Stacks(), s.Normals());
    // A coarse mesh hides too little to be worth trusting with anything.
    if (m.mesh.slices >= 4 && m.mesh.stacks >= 2) m.inner_radius = InnerRadius(m.mesh) * (1.0 - 1e-6);
    if (!m.mesh.vertices.empty()) m.list = CompileList(m.mesh);
    return meshes.emplace(key, std::move(m)).first->second;
  }

  // Stack by stack, each a strip of vertex pairs, exactly as the mesh lists them.
  GLuint CompileList(const SphereMesh& mesh) {
    const GLuint list = gl.GenLists(1);
    gl.NewList(list, GL_COMPILE);
    const int len = mesh.StripLength();
    for (int j = 0; j < mesh.stacks; ++j) {
      gl.Begin(GL_TRIANGLE_STRIP);
      for (int k = 0; k < len; ++k) {
        const SphereVertex& v = mesh.vertices[mesh.strip_indices[static_cast<std::size_t>(j * len + k)]];
        gl.TexCoord2f(v.texcoord[0], v.texcoord[1]);
        gl.Normal3f(v.normal[0], v.normal[1], v.normal[2]);
        gl.Vertex3f(v.position[0], v.position[1], v.position[2]);
      }
      gl.End();
    }
    gl.EndList();
    return list;
  }

  GLuint TextureFor(const std::shared_ptr<const Picture>& picture, TextureCompression compression) {
    auto it = textures.find(picture.get());
    if (it != textures.end() && it->second.picture.lock() == picture) {
      it->second.used = true;
      return it->second.name;
    }
    if (it != textures.end()) {  // a dead picture's address reused
      gl.DeleteTextures(1, &it->second.name);
      textures.erase(it);
    }
    const TextureImage image = PrepareTextureImage(*picture, std::max(max_texture_size, 1));
    if (image.rgba.empty()) return 0;
    GLuint name = 0;
    gl.GenTextures(1, &name);
    gl.BindTexture(GL_TEXTURE_2D, name);
    // The fastest compression is only asked for, never forced through a
    // compressed internal format: the texels stay exactly the picture's.
    if (compression == TextureCompression::HighSpeed) gl.Hint(GL_TEXTURE_COMPRESSION_HINT, GL_FASTEST);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  image.rgba.data());
    gl.GenerateMipmap(GL_TEXTURE_2D);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    textures[picture.get()] = CachedTexture{picture, name, true};
    return name;
  }

  void ApplyMaterial(const Material& m) {
    const std::array<Color4, 4> colours{m.ambient, m.diffuse, m.specular, m.emission};
    if (have_material && colours == last_colours && m.shininess == last_shininess) return;
    gl.Materialfv(GL_FRONT, GL_AMBIENT, &m.ambient.r);
    gl.Materialfv(GL_FRONT, GL_DIFFUSE, &m.diffuse.r);
    gl.Materialfv(GL_FRONT, GL_SPECULAR, &m.specular.r);
    gl.Materialfv(GL_FRONT, GL_EMISSION, &m.emission.r);
    gl.Materialf(GL_FRONT, GL_SHININESS, m.shininess);
    last_colours = colours;
    last_shininess = m.shininess;
    have_material = true;
  }

  void ApplyTexture(const Texture& t) {
    GLuint name = 0;
    if (!t.disabled && t.picture) name = TextureFor(t.picture, t.compression);
    if (name == 0) {
      // An emptied or disabled texture leaves the lit colour alone.
      if (texturing) gl.Disable(GL_TEXTURE_2D);
      texturing = false;
      return;
    }
    if (!texturing) gl.Enable(GL_TEXTURE_2D);
    texturing = true;
    gl.BindTexture(GL_TEXTURE_2D, name);
    gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, t.mode == TextureMode::Modulate ? GL_MODULATE : GL_DECAL);
  }

  // Scene order, depth first; an invisible object hides its children too.
  void Collect(const SceneObject& object, const Mat4& parentWorld, const Mat4& view) {
    if (!object.Visible()) return;
    const Mat4 world = parentWorld * object.LocalMatrix();
    switch (object.kind()) {
      case SceneObject::Kind::Sphere: {
        const auto& s = static_cast<const Sphere&>(object);
        items.push_back({&s, Scaled(view * world, s.Radius())});
        break;
      }
      case SceneObject::Kind::Light: {
        const auto& l = static_cast<const LightSource&>(object);
        if (l.Shining()) lights.push_back({&l, TransformPoint(world, {0, 0, 0})});
        break;
      }
      default:  // groups, cameras and the hidden picture holders draw nothing
        break;
    }
    for (const auto& child : object.children()) Collect(*child, world, view);
  }

  void SetUpLights(const Mat4& view) {
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadMatrixf(view.m.data());
    // Positions go through the view matrix: lights sit in the scene frame.
    int i = 0;
    for (const auto& [light, position] : lights) {
      if (i >= max_lights) break;
      const GLenum id = static_cast<GLenum>(GL_LIGHT0 + i);
      const float pos[4] = {position.x, position.y, position.z, 1.0f};
      const Color4 ambient = light->Ambient(), diffuse = light->Diffuse(), specular = light->Specular();
      gl.Enable(id);
      gl.Lightfv(id, GL_POSITION, pos);
      gl.Lightfv(id, GL_AMBIENT, &ambient.r);
      gl.Lightfv(id, GL_DIFFUSE, &diffuse.r);
      gl.Lightfv(id, GL_SPECULAR, &specular.r);
      gl.Lightf(id, GL_CONSTANT_ATTENUATION, light->ConstAttenuation());
      gl.Lightf(id, GL_LINEAR_ATTENUATION, light->LinearAttenuation());
      gl.Lightf(id, GL_QUADRATIC_ATTENUATION, light->QuadraticAttenuation());
      gl.Lightf(id, GL_SPOT_CUTOFF, 180.0f);
      ++i;
    }
    for (; i < max_lights; ++i) gl.Disable(static_cast<GLenum>(GL_LIGHT0 + i));
  }

  // Inside-out spheres drawn around the eye. An atom wholly outside one cannot
  // show: every ray from the eye meets the enclosure's faces first.
  void FindEnclosures(const ViewSetup& v) {
    enclosures.clear();
    const double cornerCos =
        1.0 / std::sqrt(1.0 + v.half_width_slope * v.half_width_slope + v.half_height_slope * v.half_height_slope);
    for (const DrawItem& item : items) {
      const Sphere& s = *item.sphere;
      if (s.Normals() != NormalDirection::Inside) continue;
      const double inner = Mesh(s).inner_radius;
      const double scale = SmallestScale(item.modelview);
      if (inner <= 0 || LargestScale(item.modelview) - scale > 1e-4 * scale) continue;
      const Vec3 c{item.modelview.at(0, 3), item.modelview.at(1, 3), item.modelview.at(2, 3)};
      // The nearest face must lie clearly beyond the near plane everywhere in view.
      if ((inner * scale - Length(c)) * cornerCos < 2.0 * v.near_plane + 1e-3 * scale) continue;
      enclosures.push_back({c, scale * (1.0 + 1e-5)});
    }
  }

  // Whether the enclosure hides a sphere (eye-frame centre c at the given depth,
  // bounding radius reach) whose nearest point lies gap beyond its outer radius.
  // Along any ray the two surfaces are then at least gap apart, at least
  // gap * cos(angle off the view axis) in depth, which must be far more than
  // the depth test's rounding: window depth moves by near / depth^2 per unit.
  static bool HiddenBeyond(double gap, Vec3 c, double depth, double reach, const ViewSetup& v) {
    return gap > 0 && gap > SafeGap(c, depth, reach, v);
  }

  // How far in front of a sphere (eye-frame centre c, at depth, bounding
  // radius reach) a surface must lie along a ray to hide it for certain: the
  // depth difference, gap * cos(angle off the view axis), must move the
  // window depth (by near / depth^2 a unit) far more than rounding can.
  // Infinite when part of the sphere is beside or behind the eye.
  static double SafeGap(Vec3 c, double depth, double reach, const ViewSetup& v) {
    constexpr double kSafeWindowDepth = 1e-6;  // about 17 steps of a 24-bit depth buffer
    if (depth - reach <= 0) return std::numeric_limits<double>::infinity();
    const double cosOffAxis = (depth - reach) / (Length(c) + reach);
    const double farthest = depth + reach;
    return kSafeWindowDepth * farthest * farthest / (v.near_plane * cosOffAxis);
  }

  // Pixel rows and columns whose centres may see the ball (eye-frame centre c,
  // radius r, wholly in front of the eye); window pixels, y from the bottom.
  struct PixelRange {
    int x0, x1, y0, y1;  // inclusive
  };
  PixelRange BallPixels(Vec3 c, double r, const ViewSetup& v, int width, int height) const {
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

  // Per pixel, a depth within which a drawn sphere surely shows on the pixel
  // centre's ray: a sphere whose mesh holds the ball of radius rho covers
  // every ray through that ball, its front faces no deeper than where the ray
  // enters the ball. Every sphere drawn enters; the nearest one at a pixel can
  // never be found hidden itself, so each cover is really drawn.
  void AddCover(const DrawItem& item, const ViewSetup& v, int width, int height) {
    const Sphere& s = *item.sphere;
    if (s.Normals() != NormalDirection::Outside) return;
    const double inner = Mesh(s).inner_radius;
    const double smallest = SmallestScale(item.modelview), largest = LargestScale(item.modelview);
    if (inner <= 0 || largest - smallest > 1e-4 * largest) return;
    const Vec3 c{item.modelview.at(0, 3), item.modelview.at(1, 3), item.modelview.at(2, 3)};
    const double depth = -c.z, distance = Length(c);
    // Whole front faces only: nothing cut by the near or far plane, eye well outside.
    if (depth - largest * 1.001 <= v.near_plane * 1.01 || depth + largest * 1.001 >= v.far_plane) return;
    if (distance <= largest * 1.01) return;
    // A little inside the ball, so rounding of the vertices cannot open a gap.
    const double rho = inner * smallest * (1.0 - 1e-3);
    const PixelRange p = BallPixels(c, rho, v, width, height);
    ForEachEntry(c, rho, p, v, width, height, [&](std::size_t k, double entryDepth) {
      const float bound = std::nextafter(static_cast<float>(entryDepth * (1 + 1e-6)), std::numeric_limits<float>::infinity());
      if (cover[k] == std::numeric_limits<float>::infinity()) touched.push_back(static_cast<std::uint32_t>(k));
      cover[k] = std::min(cover[k], bound);
      return true;
    });
  }

  // Whether Covered can ever find the sphere hidden: wholly in front of the eye.
  static bool MayBeCovered(const DrawItem& item, const ViewSetup& v) {
    const double reach = LargestScale(item.modelview) * (1.0 + 1e-3) + 1e-4;
    const Vec3 c{item.modelview.at(0, 3), item.modelview.at(1, 3), item.modelview.at(2, 3)};
    return std::isfinite(SafeGap(c, -c.z, reach, v)) && Length(c) > reach;
  }

  bool Covered(const DrawItem& item, const ViewSetup& v, int width, int height) const {
    const double reach = LargestScale(item.modelview) * (1.0 + 1e-3) + 1e-4;
    const Vec3 c{item.modelview.at(0, 3), item.modelview.at(1, 3), item.modelview.at(2, 3)};
    const double depth = -c.z;
    const double gap = SafeGap(c, depth, reach, v);
    if (!std::isfinite(gap) || Length(c) <= reach) return false;
    // SafeGap is along the ray; in depth it is at least this much.
    const double depthGap = gap * (depth - reach) / (Length(c) + reach);
    const PixelRange p = BallPixels(c, reach, v, width, height);
    // Where a ray enters the bounding ball no point of the sphere on it is nearer.
    return ForEachEntry(c, reach, p, v, width, height, [&](std::size_t k, double entryDepth) {
      return cover[k] < entryDepth - depthGap;
    });
  }

  // Calls f(pixel, depth where the pixel centre's ray enters the ball) for
  // each pixel of the range whose ray meets the ball, until f returns false.
  template <class F>
  static bool ForEachEntry(Vec3 c, double r, const PixelRange& p, const ViewSetup& v, int width, int height, F f) {
    // The ray (x, y, -1) enters at depth t: t^2 |ray|^2 - 2 t (ray . c) + |c|^2 - r^2 = 0.
    const double far2 = static_cast<double>(Dot(c, c)) - r * r;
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

  enum class Fate { Draw, Empty, OutsideView, BehindBackground, BehindSpheres };

  Fate Classify(const DrawItem& item, const ViewSetup& v) const {
    const double r = LargestScale(item.modelview);
    if (!(r > 0)) return Fate::Empty;  // a point: every triangle has no area
    const double x = item.modelview.at(0, 3), y = item.modelview.at(1, 3), depth = -item.modelview.at(2, 3);
    // A little slack so that rounding never drops a sphere that shows.
    const double slack = r * 1e-3 + 1e-4 * (std::abs(depth) + 1.0);
    const double reach = r + slack;
    if (depth + reach < v.near_plane || depth - reach > v.far_plane) return Fate::OutsideView;
    const double sx = v.half_width_slope, sy = v.half_height_slope;
    const double nx = 1.0 / std::sqrt(1.0 + sx * sx), ny = 1.0 / std::sqrt(1.0 + sy * sy);
    if ((std::abs(x) - sx * depth) * nx > reach || (std::abs(y) - sy * depth) * ny > reach) return Fate::OutsideView;
    const Vec3 c{item.modelview.at(0, 3), item.modelview.at(1, 3), item.modelview.at(2, 3)};
    for (const Enclosure& e : enclosures)
      if (HiddenBeyond(Length(c - e.centre) - reach - e.outer_radius, c, depth, reach, v))
        return Fate::BehindBackground;
    return Fate::Draw;
  }

  void Render(const Scene& scene, const Camera& camera, int width, int height, Color4 background) {
    stats = {};
    const ViewSetup v = ComputeView(camera, width, height);

    gl.Viewport(0, 0, width, height);
    gl.DepthMask(GL_TRUE);
    gl.ClearColor(background.r, background.g, background.b, background.a);
    gl.ClearDepth(1.0);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LESS);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.FrontFace(GL_CCW);
    gl.Disable(GL_FOG);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_ALPHA_TEST);
    gl.Disable(GL_DITHER);
    gl.Disable(GL_COLOR_MATERIAL);
    gl.ShadeModel(GL_SMOOTH);
    gl.Enable(GL_NORMALIZE);
    gl.Enable(GL_LIGHTING);
    gl.LightModelfv(GL_LIGHT_MODEL_AMBIENT, kGlobalAmbient);
    gl.LightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    gl.LightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
    gl.Disable(GL_TEXTURE_2D);
    texturing = false;
    have_material = false;

    gl.MatrixMode(GL_PROJECTION);
    gl.LoadMatrixf(v.projection.m.data());

    items.clear();
    lights.clear();
    Collect(scene.root(), Mat4{}, v.view);
    SetUpLights(v.view);
    if (!plain) FindEnclosures(v);

    for (auto& [ptr, t] : textures) t.used = false;

    fates.assign(items.size(), Fate::Draw);
    if (!plain)
      for (std::size_t i = 0; i < items.size(); ++i) fates[i] = Classify(items[i], v);

    int sinceFlush = 0;
    auto handle = [&](std::size_t i) {
      switch (fates[i]) {
        case Fate::Empty: ++stats.spheres_empty; return;
        case Fate::OutsideView: ++stats.spheres_outside_view; return;
        case Fate::BehindBackground: ++stats.spheres_behind_background; return;
        case Fate::BehindSpheres: ++stats.spheres_behind_spheres; return;
        case Fate::Draw: break;
      }
      const Sphere& s = *items[i].sphere;
      const GpuMesh& mesh = Mesh(s);
      if (!mesh.list) return;
      ApplyMaterial(s.material());
      ApplyTexture(s.material().texture);
      gl.LoadMatrixf(items[i].modelview.m.data());
      gl.CallList(mesh.list);
      ++stats.spheres_drawn;
      // The first flush comes right after the background, the costliest draw to rasterise.
      if (!plain && (++sinceFlush == kSpheresPerFlush || stats.spheres_drawn == 1)) {
        gl.Flush();
        sinceFlush = 0;
      }
    };

    std::size_t next = 0;
    if (!plain) {
      // What nothing can hide (the background around the eye) goes first, so
      // that the rasteriser works on it while the cover is worked out.
      for (; next < items.size() && !MayBeCovered(items[next], v); ++next) handle(next);
      const std::size_t pixels = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
      if (cover.size() != pixels) cover.assign(pixels, std::numeric_limits<float>::infinity());
      for (std::size_t i = 0; i < items.size(); ++i)
        if (fates[i] == Fate::Draw) AddCover(items[i], v, width, height);
      for (std::size_t i = next; i < items.size(); ++i)
        if (fates[i] == Fate::Draw && Covered(items[i], v, width, height)) fates[i] = Fate::BehindSpheres;
      for (std::uint32_t k : touched) cover[k] = std::numeric_limits<float>::infinity();
      touched.clear();
    }
    for (; next < items.size(); ++next) handle(next);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.Disable(GL_TEXTURE_2D);

    // Textures of pictures no longer drawn go, so a replaced picture frees its memory.
    for (auto it = textures.begin(); it != textures.end();) {
      if (!it->second.used || it->second.picture.expired()) {
        gl.DeleteTextures(1, &it->second.name);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  GlFunctions gl;
  GLint max_texture_size = 1024;
  int max_lights = 8;
  bool plain = false;
  Stats stats;
  std::map<MeshKey, GpuMesh> meshes;
  std::unordered_map<const Picture*, CachedTexture> textures;
  std::vector<DrawItem> items;
  std::vector<std::pair<const LightSource*, Vec3>> lights;
  std::vector<Enclosure> enclosures;
  std::vector<Fate> fates;
  std::vector<float> cover;            // per window pixel, bottom row first; see AddCover
  std::vector<std::uint32_t> touched;  // pixels of cover to reset after the frame
  bool texturing = false;
  bool have_material = false;
  std::array<Color4, 4> last_colours{};
  float last_shininess = 0;
};

GlRenderer::GlRenderer(ProcLoader load) : impl_(std::make_unique<Impl>(load)) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::Render(const Scene& scene, const Camera& camera, int width, int height, Color4 background) {
  impl_->Render(scene, camera, width, height, background);
}

void GlRenderer::SetPlain(bool plain) { impl_->plain = plain; }
const GlRenderer::Stats& GlRenderer::LastStats() const { return impl_->stats; }
std::size_t GlRenderer::CachedTextureCount() const { return impl_->textures.size(); }

}  // namespace velmora
