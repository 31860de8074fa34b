#pragma once
// Large picture files of every format the loader reads, written for the
// benchmarks: one photograph-like picture (smooth gradients, some texture and
// fine noise, so that the decoders have real work), encoded as JPEG, PNG,
// WebP and a 24-bit bitmap.

#include <filesystem>
#include <string>

namespace velmora::bench {

enum class PictureFormat { Jpeg, Png, Webp, WebpLossless, Bmp };

// The file's extension, with its dot.
std::string ExtensionOf(PictureFormat format);

// Writes a width x height picture in format to path; throws std::runtime_error
// when the encoder or the file fails.
void WriteLargePicture(const std::filesystem::path& path, PictureFormat format, int width, int height);

// A damaged run-length bitmap (RLE8) of side x side pixels declared in
// fileBytes bytes: enough bytes for its size to pass as plausible, but delta
// codes that move above the picture's top row.
void WriteDamagedRunLengthBitmap(const std::filesystem::path& path, int side, int fileBytes);

}  // namespace velmora::bench
