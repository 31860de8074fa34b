#include "builtin_backgrounds.h"

#include <cstddef>

// The arrays are written into the build tree from the JPEG files beside this
// source, so the program carries its pictures inside the binary.
namespace velmora::detail {
extern const std::uint8_t kComputingJpeg[];
extern const std::size_t kComputingJpegSize;
extern const std::uint8_t kInfernoJpeg[];
extern const std::size_t kInfernoJpegSize;
extern const std::uint8_t kChemistryJpeg[];
extern const std::size_t kChemistryJpegSize;
extern const std::uint8_t kSpaceJpeg[];
extern const std::size_t kSpaceJpegSize;
extern const std::uint8_t kMatrixJpeg[];
extern const std::size_t kMatrixJpegSize;
}  // namespace velmora::detail

namespace velmora {

std::span<const std::uint8_t> BuiltInBackgroundJpeg(int index) {
  using namespace detail;
  switch (index) {
    case 1:
      return {kComputingJpeg, kComputingJpegSize};
    case 2:
      return {kInfernoJpeg, kInfernoJpegSize};
    case 3:
      return {kChemistryJpeg, kChemistryJpegSize};
    case 4:
      return {kSpaceJpeg, kSpaceJpegSize};
    case 5:
      return {kMatrixJpeg, kMatrixJpegSize};
    default:
      return {};
  }
}

}  // namespace velmora
