#include "gl_renderer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gl_functions.h"
#include "gl_texture_image.h"
#include "gl_texture_upload.h"
#include "gl_view.h"
#include "hidden_spheres.h"
#include "sphere_mesh.h"
#include "triangle_sieve.h"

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
  // The same vertices in a buffer, for drawing a sieved share of the triangles.
  GLuint buffer = 0;
  SphereMesh mesh;
  std::vector<std::uint32_t> triangles;  // StripTriangles
  // Nearest distance of any face from the centre, as a share of the radius;
  // 0 when the mesh is too coarse to enclose anything.
  double inner_radius = 0;
};

struct CachedTexture {
  // The kept picture, or the source of a file: while it lives, the texture serves.
  std::weak_ptr<const void> owner;
  bool mirrored = false;
  GLuint name = 0;
  bool used = false;
};

// A sphere to draw, with what its culling needs, computed once a frame.
struct DrawItem {
  const Sphere* sphere;
  Mat4 modelview;  // eye <- unit sphere
  EyeSphere eye;
};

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
    gl.GetIntegerv(GL_SUBPIXEL_BITS, &subpixel_bits);
  }

  ~Impl() {
    for (auto& [key, m] : meshes) {
      if (m.list) gl.DeleteLists(m.list, 1);
      if (m.buffer) gl.DeleteBuffers(1, &m.buffer);
    }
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
    if (!m.mesh.vertices.empty()) {
      m.list = CompileList(m.mesh);
      m.triangles = StripTriangles(m.mesh);
      gl.GenBuffers(1, &m.buffer);
      gl.BindBuffer(GL_ARRAY_BUFFER, m.buffer);
      gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.mesh.vertices.size() * sizeof(SphereVertex)),
                    m.mesh.vertices.data(), GL_STATIC_DRAW);
      gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    }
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

  GLuint TextureFor(const std::shared_ptr<const PictureSource>& source, TextureCompression compression,
                    bool mirrored) {
    // Each build makes a new source of a kept picture: its texture follows the picture.
    const std::shared_ptr<const void> owner =
        source->kept() ? std::shared_ptr<const void>(source->kept()) : std::shared_ptr<const void>(source);
    auto it = textures.find(owner.get());
    if (it != textures.end() && it->second.owner.lock() == owner && it->second.mirrored == mirrored) {
      it->second.used = true;
      return it->second.name;
    }
    if (it != textures.end()) {  // a dead picture's address reused, or the picture turned
      gl.DeleteTextures(1, &it->second.name);
      textures.erase(it);
    }
    const int maxSize = std::max(max_texture_size, 1);
    std::optional<TextureRows> rows;
    Picture taken;  // a file's pixels, gone with the upload
    if (source->kept()) {
      rows.emplace(*source->kept(), maxSize, mirrored);
    } else {
      try {
        taken = source->Take();
      } catch (const PictureError&) {
        // The file changed since the build: no picture, and no decoding again every frame.
        textures[owner.get()] = CachedTexture{owner, mirrored, 0, true};
        return 0;
      }
      rows.emplace(taken, maxSize, mirrored);
    }
    if (rows->width() == 0) return 0;
    GLuint name = 0;
    gl.GenTextures(1, &name);
    gl.BindTexture(GL_TEXTURE_2D, name);
    // The fastest compression is only asked for, never forced through a
    // compressed internal format: the texels stay exactly the picture's.
    if (compression == TextureCompression::Fastest) gl.Hint(GL_TEXTURE_COMPRESSION_HINT, GL_FASTEST);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    UploadTexture(gl, *rows);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    textures[owner.get()] = CachedTexture{owner, mirrored, name, true};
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
    if (!t.disabled && t.picture) name = TextureFor(t.picture, t.compression, t.mirrored);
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
        const Mat4 modelview = Scaled(view * world, s.Radius());
        items.push_back({&s, modelview, MakeEyeSphere(modelview, Mesh(s).inner_radius, s.Normals())});
        break;
      }
      case SceneObject::Kind::Light: {
        const auto& l = static_cast<const LightSource&>(object);
        if (l.Shining()) lights.push_back({&l, TransformPoint(world, {0, 0, 0})});
        break;
      }
      case SceneObject::Kind::Group:
      case SceneObject::Kind::Camera:
        break;  // nothing of their own to draw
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

  // The triangles of the sphere that can give a fragment, when there are
  // surely fewer of them than the whole mesh.
  const std::vector<std::uint32_t>* Sieved(const DrawItem& item, const GpuMesh& mesh) {
    if (plain) return nullptr;
    const std::optional<double> margin = SieveMargin(item.eye, frame_view, view_width, view_height, subpixel_bits);
    if (!margin) return nullptr;
    sieved.clear();
    SieveTriangles(mesh.mesh, mesh.triangles, item.modelview, frame_view, view_width, view_height, *margin, hidden,
                   hidden.HidingGap(item.eye, frame_view), window_scratch, sieved);
    return sieved.size() < mesh.triangles.size() ? &sieved : nullptr;
  }

  void BindVertices(const GpuMesh& mesh) {
    if (bound_buffer == mesh.buffer) return;
    if (bound_buffer == 0) {
      gl.EnableClientState(GL_VERTEX_ARRAY);
      gl.EnableClientState(GL_NORMAL_ARRAY);
      gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    gl.BindBuffer(GL_ARRAY_BUFFER, mesh.buffer);
    constexpr GLsizei stride = sizeof(SphereVertex);
    gl.VertexPointer(3, GL_FLOAT, stride, reinterpret_cast<const void*>(offsetof(SphereVertex, position)));
    gl.NormalPointer(GL_FLOAT, stride, reinterpret_cast<const void*>(offsetof(SphereVertex, normal)));
    gl.TexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(offsetof(SphereVertex, texcoord)));
    bound_buffer = mesh.buffer;
  }

  void UnbindVertices() {
    if (bound_buffer == 0) return;
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.DisableClientState(GL_VERTEX_ARRAY);
    gl.DisableClientState(GL_NORMAL_ARRAY);
    gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
    bound_buffer = 0;
  }

  void DrawSphere(const DrawItem& item) {
    const Sphere& s = *item.sphere;
    const GpuMesh& mesh = Mesh(s);
    if (!mesh.list) return;
    ++stats.spheres_drawn;
    const std::vector<std::uint32_t>* triangles = Sieved(item, mesh);
    const int all = static_cast<int>(mesh.triangles.size() / 3);
    const int kept = triangles ? static_cast<int>(triangles->size() / 3) : all;
    stats.triangles_drawn += kept;
    stats.triangles_left_out += all - kept;
    if (kept == 0) return;  // no pixel centre under any front face
    ApplyMaterial(s.material());
    ApplyTexture(s.material().texture);
    gl.LoadMatrixf(item.modelview.m.data());
    if (triangles) {
      BindVertices(mesh);
      gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(triangles->size()), GL_UNSIGNED_INT, triangles->data());
    } else {
      gl.CallList(mesh.list);
    }
  }

  void Render(const Scene& scene, const Camera& camera, int width, int height, Color4 background) {
    stats = {};
    const ViewSetup v = ComputeView(camera, width, height);
    frame_view = v;
    view_width = width;
    view_height = height;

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

    for (auto& [ptr, t] : textures) t.used = false;

    fates.assign(items.size(), SphereFate::Draw);
    if (!plain) hidden.Classify(items, v, width, height, fates, &DrawItem::eye);

    int sinceFlush = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      switch (fates[i]) {
        case SphereFate::Empty: ++stats.spheres_empty; continue;
        case SphereFate::OutsideView: ++stats.spheres_outside_view; continue;
        case SphereFate::BehindBackground: ++stats.spheres_behind_background; continue;
        case SphereFate::BehindSpheres: ++stats.spheres_behind_spheres; continue;
        case SphereFate::Draw: break;
      }
      DrawSphere(items[i]);
      // The first flush comes right after the background, the costliest draw
      // to rasterise: shaded in a pass of its own it costs less CPU time.
      if (!plain && (++sinceFlush == kSpheresPerFlush || stats.spheres_drawn == 1)) {
        gl.Flush();
        sinceFlush = 0;
      }
    }
    UnbindVertices();
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.Disable(GL_TEXTURE_2D);

    // Textures of pictures no longer drawn go, so a replaced picture frees its memory.
    for (auto it = textures.begin(); it != textures.end();) {
      if (!it->second.used || it->second.owner.expired()) {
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
  GLint subpixel_bits = 4;  // the least a driver may have
  bool plain = false;
  Stats stats;
  std::map<MeshKey, GpuMesh> meshes;
  std::unordered_map<const void*, CachedTexture> textures;
  std::vector<DrawItem> items;
  std::vector<std::pair<const LightSource*, Vec3>> lights;
  HiddenSpheres hidden;
  std::vector<SphereFate> fates;
  ViewSetup frame_view;
  int view_width = 0, view_height = 0;
  std::vector<std::uint32_t> sieved;
  std::vector<WindowVertex> window_scratch;
  GLuint bound_buffer = 0;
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
