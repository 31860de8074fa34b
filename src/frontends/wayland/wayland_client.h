#pragma once
// The connection to a Wayland compositor and the globals that layer surfaces
// need: the compositor, the layer shell and the outputs as they come and go,
// with their scale; with input, the seats' keyboards and pointers, reported as
// the saver's input.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "keyboard_text.h"

struct wl_compositor;
struct wl_display;
struct wl_keyboard;
struct wl_output;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct zwlr_layer_shell_v1;

namespace velmora {

// What a seat reports, as the saver policy takes it.
struct SeatInput {
  enum class Kind {
    Key,            // a key pressed
    PointerEnter,   // the pointer came onto a surface at (x, y)
    PointerMotion,  // the pointer stands at (x, y)
    PointerButton,  // a button pressed or released
  };
  Kind kind = Kind::Key;
  bool typesCharacter = false;  // Key: the key gives text in the current layout
  std::int32_t x = 0;           // surface pixels
  std::int32_t y = 0;
};

class WaylandClient {
 public:
  struct Handlers {
    // scale: buffer pixels a surface pixel across, as the output last said.
    std::function<void(std::uint32_t name, wl_output* output, int scale)> outputAdded;
    std::function<void(std::uint32_t name, int scale)> outputScaled;
    std::function<void(std::uint32_t name)> outputRemoved;
    std::function<void(const SeatInput& input)> input;  // empty: the seats are left alone
  };

  // Connects to $WAYLAND_DISPLAY and learns the globals. Throws
  // std::runtime_error when no compositor answers or it has no layer shell.
  explicit WaylandClient(Handlers handlers);
  ~WaylandClient();
  WaylandClient(const WaylandClient&) = delete;
  WaylandClient& operator=(const WaylandClient&) = delete;

  wl_display* Display() const { return display_; }
  wl_compositor* Compositor() const { return compositor_; }
  zwlr_layer_shell_v1* LayerShell() const { return layer_shell_; }
  // The outputs known so far; outputAdded reports them once the first
  // round trip is over, and each later one as it comes.
  void ReportOutputs();

 private:
  struct Output {
    WaylandClient* client;
    std::uint32_t name;
    wl_output* output;
    int scale = 1;
    int pendingScale = 1;  // told, in force at the output's next "done"
  };
  struct Seat {
    WaylandClient* client;
    std::uint32_t name;
    wl_seat* seat;
    wl_keyboard* keyboard = nullptr;
    wl_pointer* pointer = nullptr;
  };

  static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version);
  static void GlobalRemove(void* data, wl_registry* registry, std::uint32_t name);
  static void OutputScale(void* data, wl_output* output, std::int32_t factor);
  static void OutputDone(void* data, wl_output* output);
  static void Capabilities(void* data, wl_seat* seat, std::uint32_t capabilities);
  void AddOutput(std::uint32_t name, wl_output* output);
  void Report(const SeatInput& input);

  Handlers handlers_;
  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  zwlr_layer_shell_v1* layer_shell_ = nullptr;
  std::vector<std::unique_ptr<Output>> outputs_;
  std::vector<std::unique_ptr<Seat>> seats_;
  KeyboardText keyboard_text_;
  bool reporting_outputs_ = false;

  friend struct SeatListeners;
};

}  // namespace velmora
