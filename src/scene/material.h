#pragma once

#include <memory>

#include "color.h"
#include "picture_source.h"

namespace velmora {

// Decal: the picture replaces the lit colour (GL_DECAL).
// Modulate: the picture is multiplied by the lit colour (GL_MODULATE).
enum class TextureMode { Decal = 0, Modulate = 1 };

// Fastest asks the driver for its fastest texture compression; Default asks nothing.
enum class TextureCompression { Default, Fastest };

// Filtering and wrapping are fixed for every texture of the scene: mip-mapped,
// trilinear minification, linear magnification, repeat in both directions.
struct Texture {
  std::shared_ptr<const PictureSource> picture;  // none: an emptied texture
  TextureMode mode = TextureMode::Decal;
  TextureCompression compression = TextureCompression::Default;
  bool disabled = true;
  // The texture holds the picture mirrored left to right: the inside of the
  // background sphere shows its texture mirrored, so a picture stored as it
  // should read needs it. The built-in pictures are stored mirrored already.
  bool mirrored = false;
};

// Front-face colours; the defaults are OpenGL's.
struct Material {
  Color4 ambient{0.2f, 0.2f, 0.2f, 1};
  Color4 diffuse{0.8f, 0.8f, 0.8f, 1};
  Color4 specular{0, 0, 0, 1};
  Color4 emission{0, 0, 0, 1};
  float shininess = 0;
  Texture texture;
};

}  // namespace velmora
