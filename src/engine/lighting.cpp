// ApplyLighting and the background steps of BuildScene.

#include "engine.h"

namespace velmora {

void Engine::ApplyLighting() {
  const StyleRecord& s = state_.CurrentSettings;
  Color4 diffuse = ColorFromBgr(s.Colour(Field::LightColor));
  // Intensity 5 is the colour as chosen; higher values pass 1.0 unclamped.
  const float scale = static_cast<float>(s.Int(Field::LightIntensity)) / 5.0f;
  diffuse.r *= scale;
  diffuse.g *= scale;
  diffuse.b *= scale;
  scene_.light->SetDiffuse(diffuse);
  scene_.light->SetLinearAttenuation(static_cast<float>(s.Int(Field::LightAttenuation)) / 150.0f);
}

void Engine::SetBackgroundPicture() {
  const StyleRecord& s = state_.CurrentSettings;
  Sphere& sphere = *scene_.backgroundSphere;
  if (s.Flag(Field::UseCustomImage)) {
    const std::string path = s.Text(Field::CustomImagePath);
    try {
      const int maxSide = picture_size_limit_();
      Picture picture = LoadPictureFile(path, maxSide);
      Texture& texture = sphere.EditMaterial().texture;
      texture.picture = std::make_shared<const PictureSource>(path, maxSide, std::move(picture));
      texture.mirrored = true;
      background_label_ = path;
    } catch (const PictureError& e) {
      // A missing file empties the background; any other failure keeps it.
      if (e.kind() == PictureError::Kind::CannotOpen) {
        sphere.EditMaterial().texture.picture.reset();
        background_label_.reset();
      }
      throw;
    }
    return;
  }
  SetBuiltInBackground();
}

void Engine::SetBuiltInBackground() {
  Sphere& sphere = *scene_.backgroundSphere;
  const std::int32_t index = state_.CurrentSettings.Int(Field::BackgroundIndex);
  if (index < 1 || index > kBuiltInBackgroundCount) return;
  const auto slot = static_cast<std::size_t>(index - 1);
  sphere.EditMaterial().texture = BackgroundTexture(scene_.builtInPictures[slot]);
  background_label_ = kBuiltInBackgroundNames[slot];
}

}  // namespace velmora
