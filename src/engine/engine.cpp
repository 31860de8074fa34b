#include "engine.h"

namespace velmora {

Engine::Engine(const BuiltInPictures& pictures, std::function<std::uint32_t()> clock)
    : scene_(pictures),
      random_(clock),
      behavior_random_(clock),
      background_label_(kBuiltInBackgroundNames[0]) {}

void Engine::SetDefaultSettings() {
  state_.StyleCount = 1;
  StyleRecord& s = state_.CurrentSettings;
  for (const FieldInfo& f : kFields) {
    if (!f.hasDefault) continue;
    if (f.encoding == Encoding::Text256)
      s.SetText(f.field, "");
    else
      s.Set(f.field, f.defaultValue);
  }
}

void Engine::RebuildScene(const std::function<void()>& settle) {
  FreeMolecules();
  if (settle) settle();
  ApplyLighting();
  BuildScene();
}

}  // namespace velmora
