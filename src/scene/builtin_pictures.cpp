#include "builtin_pictures.h"

#include <array>
#include <future>

#include "builtin_backgrounds.h"

namespace velmora {

BuiltInPictures LoadBuiltInPictures() {
  // Side by side: the program decodes them on its way to the first frame, and
  // the largest alone takes half the time of all five in a row.
  std::array<std::future<Picture>, kBuiltInBackgroundCount> decoding;
  for (std::size_t i = 0; i < decoding.size(); ++i)
    decoding[i] = std::async(std::launch::async, [i] { return DecodeJpeg(BuiltInBackgroundJpeg(static_cast<int>(i) + 1)); });
  BuiltInPictures pictures;
  for (std::size_t i = 0; i < decoding.size(); ++i) pictures[i] = std::make_shared<const Picture>(decoding[i].get());
  return pictures;
}

}  // namespace velmora
