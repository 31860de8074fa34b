#pragma once
// The saver screen's scene and its fixed objects: the background sphere, the
// light, the five holders of the built-in pictures and the camera.

#include <array>
#include <memory>

#include "builtin_background_names.h"
#include "picture.h"
#include "scene.h"

namespace velmora {

using BuiltInPictures = std::array<std::shared_ptr<const Picture>, kBuiltInBackgroundCount>;

struct SaverScene {
  explicit SaverScene(const BuiltInPictures& pictures);

  Scene graph;
  // Held by graph in this order, before any molecule group.
  Sphere* backgroundSphere;
  LightSource* light;
  std::array<HudSprite*, kBuiltInBackgroundCount> pictureHolders;  // HUDSprite1..HUDSprite5
  Camera* camera;
};

}  // namespace velmora
