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
    : Sphere1(&GLScene1.root().AddChild<Sphere>("Sphere1")),
      GLLightSource1(&GLScene1.root().AddChild<LightSource>("GLLightSource1")),
      HUDSprites{},
      GLCamera1(nullptr) {
  Sphere1->SetDirection({0, 0, -1});
  Sphere1->SetRadius(500);
  Sphere1->SetNormals(NormalDirection::Inside);
  Sphere1->EditMaterial().texture = BackgroundTexture(pictures[0]);

  for (int i = 0; i < kBuiltInBackgroundCount; ++i) {
    auto& sprite = GLScene1.root().AddChild<HudSprite>("HUDSprite" + std::to_string(i + 1));
    sprite.SetVisible(false);
    sprite.EditMaterial().texture = BackgroundTexture(pictures[static_cast<std::size_t>(i)]);
    HUDSprites[static_cast<std::size_t>(i)] = &sprite;
  }

  GLCamera1 = &GLScene1.root().AddChild<Camera>("GLCamera1");
}

}  // namespace velmora
