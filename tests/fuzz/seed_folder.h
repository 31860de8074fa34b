#pragma once
// Writes a fuzz target's seed corpus: each seed a file of its own in a folder.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace velmora::test {

using Seed = std::pair<std::string, std::vector<std::uint8_t>>;

// The command's work: argv[1] names the folder, made if missing. Returns the
// exit status, 0 when every seed was written.
inline int WriteSeedFolder(int argc, char** argv, const std::vector<Seed>& seeds) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (const auto& [name, bytes] : seeds) {
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], (folder / name).string().c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace velmora::test
