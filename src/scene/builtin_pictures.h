#pragma once
// The five built-in background pictures, decoded from the JPEG bytes embedded
// in the program.

#include "saver_scene.h"

namespace velmora {

// Decodes BackgroundIndex 1..5 in order. Throws PictureError when one cannot
// be decoded.
BuiltInPictures LoadBuiltInPictures();

}  // namespace velmora
