#include "picture_source.h"

#include <utility>

namespace velmora {

PictureSource::PictureSource(std::shared_ptr<const Picture> kept) : kept_(std::move(kept)) {
  if (kept_) {
    width_ = kept_->width;
    height_ = kept_->height;
  }
}

PictureSource::PictureSource(std::string path, int maxSide, Picture first)
    : path_(std::move(path)), max_side_(maxSide), width_(first.width), height_(first.height), first_(std::move(first)) {}

Picture PictureSource::Take() const {
  {
    const std::lock_guard<std::mutex> lock(first_mutex_);
    if (first_) {
      Picture picture = std::move(*first_);
      first_.reset();
      return picture;
    }
  }
  return LoadPictureFile(path_, max_side_);
}

}  // namespace velmora
