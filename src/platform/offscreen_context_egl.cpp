#include "offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "egl_opengl.h"
#include "gl_entry_points.h"

namespace velmora {

namespace {

// The entry points for the framebuffer object and the read-back: only this
// context uses them, so only it asks the driver for them.
#define VELMORA_OFFSCREEN_GL_FUNCTIONS(X)                                                              \
  X(GetIntegerv) X(PixelStorei) X(ReadPixels) X(GenFramebuffers) X(DeleteFramebuffers)                 \
  X(BindFramebuffer) X(GenRenderbuffers) X(DeleteRenderbuffers) X(BindRenderbuffer)                    \
  X(RenderbufferStorage) X(FramebufferRenderbuffer) X(CheckFramebufferStatus)

struct FramebufferFunctions {
  explicit FramebufferFunctions(const GlProcLoader& load) {
    VELMORA_OFFSCREEN_GL_FUNCTIONS(VELMORA_GL_ENTRY_POINT_LOAD)
  }
  VELMORA_OFFSCREEN_GL_FUNCTIONS(VELMORA_GL_ENTRY_POINT_MEMBER)
};

bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  const std::size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

void* LoadProc(const char* name) { return EglOpenGl::ProcAddress(name); }

}  // namespace

struct OffscreenContext::Egl {
  EglOpenGl egl{"offscreen OpenGL"};
  EGLSurface pbuffer = EGL_NO_SURFACE;
  std::unique_ptr<FramebufferFunctions> gl;
  GLuint framebuffer = 0;
  GLuint colour = 0;
  GLuint depth = 0;

  ~Egl() {
    if (gl && framebuffer) {
      gl->BindFramebuffer(GL_FRAMEBUFFER, 0);
      gl->DeleteFramebuffers(1, &framebuffer);
      gl->DeleteRenderbuffers(1, &colour);
      gl->DeleteRenderbuffers(1, &depth);
    }
    if (pbuffer != EGL_NO_SURFACE) egl.DestroySurface(pbuffer);
  }

  // Mesa's surfaceless platform works without any display server.
  bool OpenSurfaceless() {
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(client, "EGL_MESA_platform_surfaceless")) return false;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return false;
    return egl.Open(getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr));
  }

  void Open() {
    const bool surfaceless = OpenSurfaceless();
    if (!surfaceless && !egl.Open(eglGetDisplay(EGL_DEFAULT_DISPLAY)))
      egl.Fail("no EGL display (neither surfaceless nor default)");

    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                    EGL_SURFACE_TYPE,    surfaceless ? 0 : EGL_PBUFFER_BIT,
                                    EGL_NONE};
    const EGLint contextAttribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    egl.MakeContext(configAttribs, "no OpenGL config", contextAttribs, "no compatibility-profile context");

    EGLSurface surface = EGL_NO_SURFACE;
    if (!surfaceless ||
        !HasExtension(eglQueryString(egl.display(), EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
      const EGLint pbufferAttribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
      pbuffer = eglCreatePbufferSurface(egl.display(), egl.config(), pbufferAttribs);
      if (pbuffer == EGL_NO_SURFACE) egl.Fail("no pbuffer surface");
      surface = pbuffer;
    }
    if (!egl.MakeCurrent(surface)) egl.Fail("cannot make the context current");
    gl = std::make_unique<FramebufferFunctions>(&LoadProc);
  }

  void MakeFramebuffer(int width, int height) {
    if (framebuffer) {
      gl->DeleteFramebuffers(1, &framebuffer);
      gl->DeleteRenderbuffers(1, &colour);
      gl->DeleteRenderbuffers(1, &depth);
    }
    GLint maxSize = 0;
    gl->GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width < 1 || height < 1 || width > maxSize || height > maxSize)
      throw std::runtime_error("offscreen OpenGL: size " + std::to_string(width) + "x" + std::to_string(height) +
                               " not possible (1 to " + std::to_string(maxSize) + " pixels a side)");
    gl->GenFramebuffers(1, &framebuffer);
    gl->GenRenderbuffers(1, &colour);
    gl->GenRenderbuffers(1, &depth);
    gl->BindRenderbuffer(GL_RENDERBUFFER, colour);
    gl->RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl->BindRenderbuffer(GL_RENDERBUFFER, depth);
    gl->RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    gl->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (gl->CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error("offscreen OpenGL: framebuffer incomplete");
  }
};

OffscreenContext::OffscreenContext(int width, int height) : egl_(std::make_unique<Egl>()) {
  egl_->Open();
  Resize(width, height);
}

OffscreenContext::~OffscreenContext() = default;

OffscreenContext::ProcLoader OffscreenContext::Loader() const { return &LoadProc; }

void OffscreenContext::Resize(int width, int height) {
  egl_->MakeFramebuffer(width, height);
  width_ = width;
  height_ = height;
}

std::vector<std::uint8_t> OffscreenContext::ReadPixels() const {
  const auto rowBytes = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height_));
  egl_->gl->PixelStorei(GL_PACK_ALIGNMENT, 1);
  egl_->gl->BindFramebuffer(GL_READ_FRAMEBUFFER, egl_->framebuffer);
  egl_->gl->ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<std::uint8_t> out(bottomUp.size());
  for (int y = 0; y < height_; ++y)
    std::memcpy(&out[static_cast<std::size_t>(y) * rowBytes],
                &bottomUp[static_cast<std::size_t>(height_ - 1 - y) * rowBytes], rowBytes);
  return out;
}

}  // namespace velmora
