#pragma once
// The saver screen's scene and its fixed objects: the background sphere, the
// light and the camera; and the built-in pictures the background shows.

#include <array>
#include <memory>

#include "builtin_background_names.h"
#include "picture.h"
#include "scene.h"

namespace velmora {

// BackgroundIndex 1..5 in order.
using BuiltInPictures = std::array<std::shared_ptr<const Picture>, kBuiltInBackgroundCount>;

// The background sphere's texture for a picture: enabled, decal, the fastest
// compression asked for.
Texture BackgroundTexture(std::shared_ptr<const Picture> picture);

struct SaverScene {
  // The background starts with the first picture.
  explicit SaverScene(const BuiltInPictures& pictures);

  BuiltInPictures builtInPictures;
  Scene graph;
  // Held by graph in this order, before any molecule group.
  Sphere* backgroundSphere;
  LightSource* light;
  Camera* camera;
};

}  // namespace velmora
