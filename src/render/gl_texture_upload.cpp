#include "gl_texture_upload.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace velmora {

namespace {

// Bytes of texels a band gathers before it goes to the driver: few calls,
// little memory.
constexpr std::size_t kBandBytes = std::size_t{1} << 20;

// Consecutive rows of one level of width x height texels, sent in one call.
class Band {
 public:
  Band(const GlFunctions& gl, int level, int width, int height)
      : gl_(&gl),
        level_(level),
        width_(width),
        rowBytes_(static_cast<std::size_t>(width) * 4),
        capacity_(static_cast<int>(
            std::clamp<std::size_t>(kBandBytes / rowBytes_, 1, static_cast<std::size_t>(height)))),
        texels_(rowBytes_ * static_cast<std::size_t>(capacity_)) {}

  // Where the next row goes; Added() takes it.
  std::uint8_t* Next() { return texels_.data() + static_cast<std::size_t>(count_) * rowBytes_; }
  void Added() {
    if (++count_ == capacity_) Flush();
  }
  void Add(const std::uint8_t* row) {
    std::memcpy(Next(), row, rowBytes_);
    Added();
  }
  void Flush() {
    if (count_ == 0) return;
    gl_->TexSubImage2D(GL_TEXTURE_2D, level_, 0, first_, width_, count_, GL_RGBA, GL_UNSIGNED_BYTE, texels_.data());
    first_ += count_;
    count_ = 0;
  }

 private:
  const GlFunctions* gl_;
  int level_;
  int width_;
  std::size_t rowBytes_;
  int capacity_;
  std::vector<std::uint8_t> texels_;
  int first_ = 0;  // the level's row where the band starts
  int count_ = 0;
};

}  // namespace

void UploadTexture(const GlFunctions& gl, TextureRows& rows) {
  std::vector<Band> bands;
  MipRows mips(rows.width(), rows.height(), [&bands](int level, int, const std::uint8_t* texels) {
    bands[static_cast<std::size_t>(level)].Add(texels);
  });
  bands.reserve(static_cast<std::size_t>(mips.LevelCount()) + 1);
  // The last level, given before the first: Mesa otherwise takes a texture of
  // the default filter for one without levels, stores level 0 alone, and at
  // the first draw copies it into a new whole chain, a second texture's worth.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mips.LevelCount());
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rows.width(), rows.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  bands.emplace_back(gl, 0, rows.width(), rows.height());
  for (int level = 1; level <= mips.LevelCount(); ++level) {
    gl.TexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, mips.Width(level), mips.Height(level), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  nullptr);
    bands.emplace_back(gl, level, mips.Width(level), mips.Height(level));
  }
  Band& base = bands.front();
  for (int y = 0; y < rows.height(); ++y) {
    std::uint8_t* row = base.Next();
    rows.Row(y, row);
    mips.Add(row);
    base.Added();
  }
  for (Band& band : bands) band.Flush();
}

}  // namespace velmora
