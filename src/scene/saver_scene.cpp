#include "saver_scene.h"

namespace velmora {

Texture BackgroundTexture(std::shared_ptr<const Picture> picture) {
  Texture t;
  t.picture = std::make_shared<const PictureSource>(std::move(picture));
  t.mode = TextureMode::Decal;
  t.compression = TextureCompression::Fastest;
  t.disabled = false;
  return t;
}

SaverScene::SaverScene(const BuiltInPictures& pictures)
    : builtInPictures(pictures),
      backgroundSphere(&graph.root().AddChild<Sphere>("backgroundSphere")),
      light(&graph.root().AddChild<LightSource>("light")),
      camera(&graph.root().AddChild<Camera>("camera")) {
  backgroundSphere->SetDirection({0, 0, -1});
  backgroundSphere->SetRadius(500);
  backgroundSphere->SetNormals(NormalDirection::Inside);
  backgroundSphere->EditMaterial().texture = BackgroundTexture(builtInPictures[0]);
}

}  // namespace velmora
