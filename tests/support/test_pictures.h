#pragma once
// Small stand-ins for the five built-in pictures, so that engine tests run
// without decoding the real ones.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "saver_scene.h"

namespace velmora::test {

// Five solid pictures of 4 x 2 pixels; picture i has red channel 10 * (i + 1).
BuiltInPictures SolidPictures();

// A fresh empty folder under the system's temporary folder, removed on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);

// Bytes of every value in no pattern a filter could average flat; the same
// bytes for the same seed.
void FillWithNoise(std::uint8_t* bytes, std::size_t count, std::uint32_t seed);

// A 24-bit bottom-up Windows bitmap of the given size, every pixel (r, g, b).
std::vector<std::uint8_t> SolidBmp(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b);

}  // namespace velmora::test
