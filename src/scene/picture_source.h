#pragma once
// What a texture is made of: a picture kept decoded (the built-in ones, small
// and shared by every build), or a picture file, whose decoded pixels go to the
// first texture made of it and are decoded again for any later one (a second GL
// context), so that only the texture holds them.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "picture.h"

namespace velmora {

class PictureSource {
 public:
  // A picture kept for every texture made of it.
  explicit PictureSource(std::shared_ptr<const Picture> kept);
  // A picture file, decoded once already (for its errors and its size) into
  // first, as LoadPictureFile(path, maxSide) decodes it.
  PictureSource(std::string path, int maxSide, Picture first);

  int width() const { return width_; }
  int height() const { return height_; }
  // The kept picture; nullptr for a file.
  const std::shared_ptr<const Picture>& kept() const { return kept_; }
  // A file's pixels for one texture, the caller's alone: the first decoding
  // once, then the file decoded again. Throws PictureError when the file can
  // no longer be decoded.
  Picture Take() const;

 private:
  std::shared_ptr<const Picture> kept_;
  std::string path_;
  int max_side_ = 0;
  int width_ = 0;
  int height_ = 0;
  mutable std::mutex first_mutex_;
  mutable std::optional<Picture> first_;
};

}  // namespace velmora
