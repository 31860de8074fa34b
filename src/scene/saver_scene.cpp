#include "saver_scene.h"

#include <string>

namespace velmora {

namespace {

// Every background texture shares these parameters.
Texture BackgroundTexture(std::shared_ptr<const Picture> picture) {
  Texture t;
  t.picture = std::move(picture);
  t.mode = TextureMode::Decal;
  t.compression = TextureCompression::HighSpeed;
  t.disabled = false;
  return t;
}

}  // namespace

SaverScene::SaverScene(const BuiltInPictures& pictures)
    : backgroundSphere(&graph.root().AddChild<Sphere>("backgroundSphere")),
      light(&graph.root().AddChild<LightSource>("light")),
      pictureHolders{},
      camera(nullptr) {
  backgroundSphere->SetDirection({0, 0, -1});
  backgroundSphere->SetRadius(500);
  backgroundSphere->SetNormals(NormalDirection::Inside);
  backgroundSphere->EditMaterial().texture = BackgroundTexture(pictures[0]);

  for (int i = 0; i < kBuiltInBackgroundCount; ++i) {
    auto& sprite = graph.root().AddChild<HudSprite>("HUDSprite" + std::to_string(i + 1));
    sprite.SetVisible(false);
    sprite.EditMaterial().texture = BackgroundTexture(pictures[static_cast<std::size_t>(i)]);
    pictureHolders[static_cast<std::size_t>(i)] = &sprite;
  }

  camera = &graph.root().AddChild<Camera>("camera");
}

}  // namespace velmora
