#pragma once
// Snapshot pictures: RGBA pixels, top row first, written as the file's
// extension names (alpha dropped).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

enum class SnapshotFormat { Png, Jpeg };

// PNG for ".png", JPEG for ".jpg" and ".jpeg" (any letter case); nothing for
// any other extension.
std::optional<SnapshotFormat> SnapshotFormatOf(const std::string& path);

// Writes the picture in format. Throws std::runtime_error with the library's
// message; a file that could not be written completely is removed.
void WriteSnapshotFile(const std::string& path, SnapshotFormat format, int width, int height,
                       const std::vector<std::uint8_t>& rgba);

}  // namespace velmora
