#include "wayland_client.h"

#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "layer_shell_protocol.h"

namespace velmora {

namespace {

// Versions asked for: what the listeners below handle, at most.
constexpr std::uint32_t kCompositorVersion = 4;
constexpr std::uint32_t kLayerShellVersion = 4;
constexpr std::uint32_t kSeatVersion = 5;
constexpr std::uint32_t kOutputVersion = 3;

template <typename T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t offered,
        std::uint32_t wanted) {
  return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

}  // namespace

// The seats' listeners, friends of the client: each gets the seat's record.
struct SeatListeners {
  static void Keymap(void* data, wl_keyboard*, std::uint32_t format, int descriptor, std::uint32_t size) {
    auto* seat = static_cast<WaylandClient::Seat*>(data);
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) seat->client->keyboard_text_.SetKeymap(descriptor, size);
    else close(descriptor);
  }
  static void Key(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key, std::uint32_t state) {
    auto* seat = static_cast<WaylandClient::Seat*>(data);
    if (state != WL_KEYBOARD_KEY_STATE_PRESSED) return;
    seat->client->Report({SeatInput::Kind::Key, seat->client->keyboard_text_.TypesCharacter(key)});
  }
  static void Modifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
                        std::uint32_t locked, std::uint32_t group) {
    static_cast<WaylandClient::Seat*>(data)->client->keyboard_text_.SetModifiers(depressed, latched, locked, group);
  }
  static constexpr wl_keyboard_listener kKeyboard = {
      .keymap = Keymap,
      // Keys already down when the focus comes (the Enter that started us) are no input of the saver's.
      .enter = [](void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {},
      .leave = [](void*, wl_keyboard*, std::uint32_t, wl_surface*) {},
      .key = Key,
      .modifiers = Modifiers,
      .repeat_info = [](void*, wl_keyboard*, std::int32_t, std::int32_t) {},
  };

  static void Enter(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface*, wl_fixed_t x, wl_fixed_t y) {
    // No cursor over our surfaces.
    wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
    static_cast<WaylandClient::Seat*>(data)->client->Report(
        {SeatInput::Kind::PointerEnter, false, wl_fixed_to_int(x), wl_fixed_to_int(y)});
  }
  static void Motion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
    static_cast<WaylandClient::Seat*>(data)->client->Report(
        {SeatInput::Kind::PointerMotion, false, wl_fixed_to_int(x), wl_fixed_to_int(y)});
  }
  static void Button(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {
    static_cast<WaylandClient::Seat*>(data)->client->Report({SeatInput::Kind::PointerButton});
  }
  static constexpr wl_pointer_listener kPointer = {
      .enter = Enter,
      .leave = [](void*, wl_pointer*, std::uint32_t, wl_surface*) {},
      .motion = Motion,
      .button = Button,
      .axis = [](void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {},
      .frame = [](void*, wl_pointer*) {},
      .axis_source = [](void*, wl_pointer*, std::uint32_t) {},
      .axis_stop = [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
      .axis_discrete = [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
      .axis_value120 = [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
  };

  static constexpr wl_seat_listener kSeat = {
      .capabilities = WaylandClient::Capabilities,
      .name = [](void*, wl_seat*, const char*) {},
  };
};

void WaylandClient::Capabilities(void* data, wl_seat* wlSeat, std::uint32_t capabilities) {
  auto* seat = static_cast<Seat*>(data);
  // A keyboard or pointer may come later (a virtual one, a hot-plugged one).
  const bool keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
  if (keyboard && !seat->keyboard) {
    seat->keyboard = wl_seat_get_keyboard(wlSeat);
    wl_keyboard_add_listener(seat->keyboard, &SeatListeners::kKeyboard, seat);
  } else if (!keyboard && seat->keyboard) {
    wl_keyboard_release(seat->keyboard);
    seat->keyboard = nullptr;
  }
  const bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
  if (pointer && !seat->pointer) {
    seat->pointer = wl_seat_get_pointer(wlSeat);
    wl_pointer_add_listener(seat->pointer, &SeatListeners::kPointer, seat);
  } else if (!pointer && seat->pointer) {
    wl_pointer_release(seat->pointer);
    seat->pointer = nullptr;
  }
}

void WaylandClient::Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                           std::uint32_t version) {
  auto* client = static_cast<WaylandClient*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    client->compositor_ = Bind<wl_compositor>(registry, name, wl_compositor_interface, version, kCompositorVersion);
  } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
    client->layer_shell_ =
        Bind<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface, version, kLayerShellVersion);
  } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
    client->AddOutput(name, Bind<wl_output>(registry, name, wl_output_interface, version, kOutputVersion));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && client->handlers_.input) {
    auto seat = std::make_unique<Seat>(Seat{client, name, Bind<wl_seat>(registry, name, wl_seat_interface, version,
                                                                        kSeatVersion)});
    wl_seat_add_listener(seat->seat, &SeatListeners::kSeat, seat.get());
    client->seats_.push_back(std::move(seat));
  }
}

void WaylandClient::GlobalRemove(void* data, wl_registry*, std::uint32_t name) {
  auto* client = static_cast<WaylandClient*>(data);
  const auto output = std::find_if(client->outputs_.begin(), client->outputs_.end(),
                                   [name](const std::unique_ptr<Output>& o) { return o->name == name; });
  if (output != client->outputs_.end()) {
    if (client->reporting_outputs_) client->handlers_.outputRemoved(name);
    wl_output_release((*output)->output);
    client->outputs_.erase(output);
  }
  std::erase_if(client->seats_, [name](const std::unique_ptr<Seat>& seat) {
    if (seat->name != name) return false;
    if (seat->keyboard) wl_keyboard_release(seat->keyboard);
    if (seat->pointer) wl_pointer_release(seat->pointer);
    wl_seat_release(seat->seat);
    return true;
  });
}

WaylandClient::WaylandClient(Handlers handlers) : handlers_(std::move(handlers)) {
  display_ = wl_display_connect(nullptr);
  if (!display_) throw std::runtime_error("no Wayland compositor answers (is WAYLAND_DISPLAY set?)");
  static const wl_registry_listener registryListener = {.global = Global, .global_remove = GlobalRemove};
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &registryListener, this);
  // The globals, then what binding the seats asked for.
  wl_display_roundtrip(display_);
  wl_display_roundtrip(display_);
  if (!compositor_) throw std::runtime_error("the Wayland compositor offers no surfaces");
  if (!layer_shell_)
    throw std::runtime_error(
        "the Wayland compositor has no layer shell (zwlr_layer_shell_v1); "
        "sway, Hyprland, KDE Plasma and other wlroots compositors offer it, GNOME does not");
}

WaylandClient::~WaylandClient() {
  for (const std::unique_ptr<Seat>& seat : seats_) {
    if (seat->keyboard) wl_keyboard_release(seat->keyboard);
    if (seat->pointer) wl_pointer_release(seat->pointer);
    wl_seat_release(seat->seat);
  }
  for (const std::unique_ptr<Output>& output : outputs_) wl_output_release(output->output);
  if (layer_shell_) zwlr_layer_shell_v1_destroy(layer_shell_);
  if (compositor_) wl_compositor_destroy(compositor_);
  if (registry_) wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

void WaylandClient::ReportOutputs() {
  reporting_outputs_ = true;
  for (const std::unique_ptr<Output>& output : outputs_)
    handlers_.outputAdded(output->name, output->output, output->scale);
}

void WaylandClient::AddOutput(std::uint32_t name, wl_output* wlOutput) {
  // Only the scale matters here; the rest of what an output tells is ignored.
  static const wl_output_listener listener = {
      .geometry = [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                     const char*, const char*, std::int32_t) {},
      .mode = [](void*, wl_output*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) {},
      .done = OutputDone,
      .scale = OutputScale,
      .name = [](void*, wl_output*, const char*) {},
      .description = [](void*, wl_output*, const char*) {},
  };
  outputs_.push_back(std::make_unique<Output>(Output{this, name, wlOutput}));
  wl_output_add_listener(wlOutput, &listener, outputs_.back().get());
  // A later output's scale comes after this: outputScaled reports it.
  if (reporting_outputs_) handlers_.outputAdded(name, wlOutput, 1);
}

void WaylandClient::OutputScale(void* data, wl_output*, std::int32_t factor) {
  static_cast<Output*>(data)->pendingScale = std::max(1, static_cast<int>(factor));
}

void WaylandClient::OutputDone(void* data, wl_output*) {
  auto* output = static_cast<Output*>(data);
  if (output->pendingScale == output->scale) return;
  output->scale = output->pendingScale;
  if (output->client->reporting_outputs_) output->client->handlers_.outputScaled(output->name, output->scale);
}

void WaylandClient::Report(const SeatInput& input) { handlers_.input(input); }

}  // namespace velmora
