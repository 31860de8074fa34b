#pragma once
// An open picture file and its length, for the decoders that take their bytes
// from the file as they go instead of from a copy of all of it.

#include <cstdint>
#include <cstdio>
#include <span>

#include "picture.h"

namespace velmora {

class PictureFile {
 public:
  // Takes file (open, at its start) and closes it.
  PictureFile(std::FILE* file, std::uint64_t size) : file_(file), size_(size) {}
  ~PictureFile() { std::fclose(file_); }
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;

  std::FILE* get() const { return file_; }
  std::uint64_t size() const { return size_; }
  // Adds the next bytes, up to count, to bytes: fewer at the file's end.
  void ReadMore(PixelBuffer& bytes, std::uint64_t count) {
    const std::size_t had = bytes.size();
    const std::uint64_t most = size_ > had ? size_ - had : 0;
    bytes.resize(had + static_cast<std::size_t>(count < most ? count : most));
    bytes.resize(had + std::fread(bytes.data() + had, 1, bytes.size() - had, file_));
  }

 private:
  std::FILE* file_;
  std::uint64_t size_;
};

// Each decodes the file as its Decode* function decodes the same bytes, with
// the same errors, reading no more of it than the picture it declares needs.
Picture DecodeJpegFile(PictureFile& file, int maxSide);
Picture DecodeBmpFile(PictureFile& file, int maxSide);
Picture DecodePngFile(PictureFile& file, int maxSide);
Picture DecodeWebpFile(PictureFile& file, int maxSide);

}  // namespace velmora
