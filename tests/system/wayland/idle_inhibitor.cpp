// A Wayland client that keeps the session from going idle, as a video player
// does: a small visible window that holds a zwp_idle_inhibitor_v1 until the
// process is ended. Prints "inhibiting" once the compositor has the inhibitor.

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "idle-inhibit-client.h"
#include "xdg-shell-client.h"

namespace {

constexpr int kSide = 64;  // pixels

wl_compositor* g_compositor = nullptr;
wl_shm* g_shm = nullptr;
xdg_wm_base* g_shell = nullptr;
zwp_idle_inhibit_manager_v1* g_inhibit = nullptr;
bool g_configured = false;

void Global(void*, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  if (std::strcmp(interface, wl_compositor_interface.name) == 0)
    g_compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
  else if (std::strcmp(interface, wl_shm_interface.name) == 0)
    g_shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0)
    g_shell = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
  else if (std::strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) == 0)
    g_inhibit = static_cast<zwp_idle_inhibit_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_idle_inhibit_manager_v1_interface, 1));
}
void GlobalRemove(void*, wl_registry*, std::uint32_t) {}
constexpr wl_registry_listener kRegistry{Global, GlobalRemove};

void Ping(void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }
constexpr xdg_wm_base_listener kShell{Ping};

void Configure(void*, xdg_surface* surface, std::uint32_t serial) {
  xdg_surface_ack_configure(surface, serial);
  g_configured = true;
}
constexpr xdg_surface_listener kSurface{Configure};

wl_buffer* GreyBuffer() {
  const int stride = kSide * 4;
  const int size = stride * kSide;
  const int fd = memfd_create("idle-inhibitor", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, size) != 0) return nullptr;
  void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) return nullptr;
  std::memset(pixels, 0x80, size);
  munmap(pixels, size);
  wl_shm_pool* pool = wl_shm_create_pool(g_shm, fd, size);
  wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, kSide, kSide, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "idle_inhibitor: no compositor\n");
    return 1;
  }
  wl_registry_add_listener(wl_display_get_registry(display), &kRegistry, nullptr);
  wl_display_roundtrip(display);
  if (!g_compositor || !g_shm || !g_shell || !g_inhibit) {
    std::fprintf(stderr, "idle_inhibitor: the compositor lacks a global this needs\n");
    return 1;
  }
  xdg_wm_base_add_listener(g_shell, &kShell, nullptr);
  wl_surface* surface = wl_compositor_create_surface(g_compositor);
  xdg_surface* window = xdg_wm_base_get_xdg_surface(g_shell, surface);
  xdg_surface_add_listener(window, &kSurface, nullptr);
  xdg_toplevel_set_title(xdg_surface_get_toplevel(window), "idle inhibitor");
  wl_surface_commit(surface);
  while (!g_configured && wl_display_dispatch(display) >= 0) {
  }
  wl_buffer* buffer = GreyBuffer();
  if (!buffer) return 1;
  wl_surface_attach(surface, buffer, 0, 0);
  wl_surface_commit(surface);
  zwp_idle_inhibit_manager_v1_create_inhibitor(g_inhibit, surface);
  wl_display_roundtrip(display);
  std::printf("inhibiting\n");
  std::fflush(stdout);
  while (wl_display_dispatch(display) >= 0) {
  }
  return 0;
}
