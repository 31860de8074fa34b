#include "builtin_pictures.h"

#include "builtin_backgrounds.h"

namespace velmora {

BuiltInPictures LoadBuiltInPictures() {
  BuiltInPictures pictures;
  for (int i = 0; i < kBuiltInBackgroundCount; ++i)
    pictures[static_cast<std::size_t>(i)] = std::make_shared<const Picture>(DecodeJpeg(BuiltInBackgroundJpeg(i + 1)));
  return pictures;
}

}  // namespace velmora
