// Windows bitmaps: the core header and the info headers of every version,
// 1, 4 and 8 bits with a palette, 16, 24 and 32 bits plain or with bit fields,
// and the run-length encodings RLE8 and RLE4. Every size and offset is checked
// against the file before it is used; a bitmap cut short is invalid.

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "picture.h"
#include "picture_file.h"
#include "picture_shrink.h"

namespace velmora {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
// A run codes at most 255 pixels in two bytes: codes of fewer bytes than
// the declared pixels need as runs come with a damaged header. (Moves and the
// early end that leave pixels uncoded are for gaps, not for most of a picture.)
constexpr std::uint64_t kRunLengthPixelsPerByte = 128;
enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

PictureError Invalid() { return PictureError(PictureError::Kind::Undecodable, "Bitmap image is not valid"); }

class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> data) : data_(data) {}
  std::size_t size() const { return data_.size(); }
  bool Has(std::uint64_t at, std::uint64_t count) const { return at <= data_.size() && count <= data_.size() - at; }
  std::uint8_t U8(std::size_t at) const { return At(at, 1)[0]; }
  std::uint16_t U16(std::size_t at) const {
    const std::uint8_t* p = At(at, 2);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
  }
  std::uint32_t U32(std::size_t at) const {
    const std::uint8_t* p = At(at, 4);
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  }
  const std::uint8_t* At(std::size_t at, std::size_t count) const {
    if (!Has(at, count)) throw Invalid();
    return data_.data() + at;
  }

 private:
  std::span<const std::uint8_t> data_;
};

// One channel of a bit-fields pixel, widened to 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;

  explicit Channel(std::uint32_t m = 0) : mask(m) {
    if (m == 0) return;
    shift = std::countr_zero(m);
    max = m >> shift;
  }
  std::uint8_t operator()(std::uint32_t pixel, std::uint8_t absent = 0) const {
    if (mask == 0) return absent;
    const std::uint64_t v = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>((v * 255 + max / 2) / max);
  }
};

struct Header {
  int width = 0;
  int height = 0;  // rows, always positive
  bool topDown = false;
  int bitsPerPixel = 0;
  std::uint32_t compression = kRgb;
  std::size_t pixelOffset = 0;
  std::array<std::uint8_t, 256 * 4> palette{};  // RGBA
  int paletteSize = 0;
  Channel red, green, blue, alpha;
};

Header ReadHeader(const Bytes& b) {
  if (b.size() < kFileHeaderSize + 12 || b.U8(0) != 'B' || b.U8(1) != 'M') throw Invalid();
  Header h;
  const std::uint32_t infoSize = b.U32(14);
  std::size_t paletteEntry = 4;
  std::int64_t height = 0;
  std::uint32_t paletteCount = 0;
  if (infoSize == 12) {  // BITMAPCOREHEADER
    h.width = b.U16(18);
    height = b.U16(20);
    if (b.U16(22) != 1) throw Invalid();
    h.bitsPerPixel = b.U16(24);
    paletteEntry = 3;
  } else if (infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 108 || infoSize == 124) {
    if (!b.Has(kFileHeaderSize, infoSize)) throw Invalid();
    h.width = static_cast<std::int32_t>(b.U32(18));
    height = static_cast<std::int32_t>(b.U32(22));
    if (b.U16(26) != 1) throw Invalid();
    h.bitsPerPixel = b.U16(28);
    h.compression = b.U32(30);
    paletteCount = b.U32(46);
  } else {
    throw Invalid();
  }
  h.topDown = height < 0;
  height = height < 0 ? -height : height;
  if (h.width <= 0 || height <= 0 ||
      static_cast<std::uint64_t>(h.width) * static_cast<std::uint64_t>(height) > kMaxDeclaredPixels)
    throw Invalid();
  h.height = static_cast<int>(height);

  std::size_t afterInfo = kFileHeaderSize + infoSize;
  const int bpp = h.bitsPerPixel;
  switch (h.compression) {
    case kRgb:
      if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) throw Invalid();
      if (bpp == 16) h.red = Channel(0x7C00), h.green = Channel(0x03E0), h.blue = Channel(0x001F);
      if (bpp == 32) h.red = Channel(0xFF0000), h.green = Channel(0xFF00), h.blue = Channel(0xFF), h.alpha = Channel(0xFF000000u);
      break;
    case kRle8:
    case kRle4:
      if (bpp != (h.compression == kRle8 ? 8 : 4) || h.topDown) throw Invalid();
      break;
    case kBitFields: {
      if (bpp != 16 && bpp != 32) throw Invalid();
      // An info header of 40 bytes is followed by the three masks; later
      // versions hold them, and from 56 bytes on the alpha mask too.
      const std::size_t masks = infoSize == 40 ? afterInfo : kFileHeaderSize + 40;
      h.red = Channel(b.U32(masks));
      h.green = Channel(b.U32(masks + 4));
      h.blue = Channel(b.U32(masks + 8));
      if (infoSize >= 56) h.alpha = Channel(b.U32(masks + 12));
      if (infoSize == 40) afterInfo += 12;
      break;
    }
    default:
      throw Invalid();
  }

  if (bpp <= 8) {
    const std::uint32_t most = 1u << bpp;
    if (paletteCount == 0) paletteCount = most;
    if (paletteCount > most) throw Invalid();
    h.paletteSize = static_cast<int>(paletteCount);
    const std::uint8_t* p = b.At(afterInfo, paletteCount * paletteEntry);
    for (std::uint32_t i = 0; i < paletteCount; ++i, p += paletteEntry) {
      h.palette[i * 4 + 0] = p[2];
      h.palette[i * 4 + 1] = p[1];
      h.palette[i * 4 + 2] = p[0];
      h.palette[i * 4 + 3] = 255;
    }
    afterInfo += paletteCount * paletteEntry;
  }
  h.pixelOffset = b.U32(10);
  if (h.pixelOffset < afterInfo || h.pixelOffset > b.size()) throw Invalid();
  return h;
}

// Writes palette colour index (black beyond the palette) into an RGBA pixel.
void PaletteColour(const Header& h, unsigned index, std::uint8_t* out) {
  static constexpr std::uint8_t kBlack[4] = {0, 0, 0, 255};
  std::memcpy(out, static_cast<int>(index) < h.paletteSize ? &h.palette[index * 4] : kBlack, 4);
}

Picture DecodeUncompressed(const Bytes& b, const Header& h, int step) {
  const int bpp = h.bitsPerPixel;
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(h.width) * bpp + 31) / 32 * 4;
  // The last row's padding may be missing; its pixels may not.
  const std::uint64_t needed = rowBytes * (h.height - 1) + (static_cast<std::uint64_t>(h.width) * bpp + 7) / 8;
  if (!b.Has(h.pixelOffset, needed)) throw Invalid();
  const std::uint8_t* pixels = b.At(h.pixelOffset, static_cast<std::size_t>(needed));

  Picture out;
  out.width = ShrunkSide(h.width, step);
  out.height = ShrunkSide(h.height, step);
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  bool anyAlpha = false;
  for (int oy = 0; oy < out.height; ++oy) {
    const int y = oy * step;
    const std::uint8_t* row = pixels + static_cast<std::size_t>(h.topDown ? y : h.height - 1 - y) * rowBytes;
    std::uint8_t* dst = out.rgba.data() + static_cast<std::size_t>(oy) * out.width * 4;
    for (int ox = 0; ox < out.width; ++ox, dst += 4) {
      const std::size_t x = static_cast<std::size_t>(ox) * static_cast<std::size_t>(step);
      switch (bpp) {
        case 1:
        case 4:
        case 8: {
          const std::size_t bit = x * bpp;
          const unsigned index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
          PaletteColour(h, index, dst);
          break;
        }
        case 24:
          dst[0] = row[x * 3 + 2];
          dst[1] = row[x * 3 + 1];
          dst[2] = row[x * 3];
          dst[3] = 255;
          break;
        default: {
          const std::uint8_t* p = row + x * (bpp / 8);
          const std::uint32_t v = bpp == 16 ? static_cast<std::uint32_t>(p[0] | p[1] << 8)
                                            : static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                                  static_cast<std::uint32_t>(p[2]) << 16 |
                                                  static_cast<std::uint32_t>(p[3]) << 24;
          dst[0] = h.red(v);
          dst[1] = h.green(v);
          dst[2] = h.blue(v);
          dst[3] = h.alpha(v, 255);
          anyAlpha = anyAlpha || dst[3] != 0;
        }
      }
    }
  }
  // Many writers leave the fourth byte of 32-bit pixels 0: such a picture is opaque.
  if (h.alpha.mask != 0 && !anyAlpha)
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return out;
}

// The run-length codes of RLE8 and RLE4, rows from the bottom up, handed to
// a sink: Run(x, count, first, second) for count indices alternating first
// and second, Literal(x, count, indices, rle4) for indices as stored, both
// from column x (which may lie beyond the width), and EndRow(r) for each
// stored row r (0 at the bottom) that is done. Throws Invalid for codes cut
// short or reaching beyond the top row.
template <typename Sink>
void WalkRunLength(const Bytes& b, const Header& h, Sink& sink) {
  int r = 0;  // stored row, 0 at the bottom
  std::size_t x = 0;
  const auto endRows = [&](int count) {
    for (int i = 0; i < count; ++i) {
      if (r >= h.height) throw Invalid();
      sink.EndRow(r++);
    }
    x = 0;
  };
  const bool rle4 = h.compression == kRle4;
  std::size_t at = h.pixelOffset;
  for (;;) {
    const std::uint8_t count = b.U8(at), code = b.U8(at + 1);
    at += 2;
    if (count > 0) {  // a run of one index (RLE8) or of two alternating ones (RLE4)
      if (r >= h.height) throw Invalid();
      sink.Run(x, count, rle4 ? code >> 4 : code, rle4 ? code & 0x0F : code);
      x += count;
    } else if (code == 0) {  // end of row
      endRows(1);
    } else if (code == 1) {  // end of bitmap: the rows left keep entry 0
      endRows(h.height - r);
      return;
    } else if (code == 2) {  // move right and up
      const std::uint8_t dx = b.U8(at), dy = b.U8(at + 1);
      at += 2;
      const std::size_t column = x + dx;
      endRows(dy);
      x = column;
    } else {  // code literal indices, padded to a whole 16-bit word
      const std::size_t bytes = rle4 ? (code + 1u) / 2 : code;
      const std::uint8_t* p = b.At(at, bytes);
      if (r >= h.height) throw Invalid();
      sink.Literal(x, code, p, rle4);
      x += code;
      at += bytes + bytes % 2;
    }
  }
}

// Takes the codes without keeping anything.
struct CodeCheck {
  void Run(std::size_t, unsigned, unsigned, unsigned) {}
  void Literal(std::size_t, unsigned, const std::uint8_t*, bool) {}
  void EndRow(int) {}
};

// Decodes the codes a row at a time into the kept picture, so that memory
// follows the kept picture, not the declared one. Pixels the codes skip keep
// palette entry 0; indices beyond the width are dropped.
class RowWriter {
 public:
  RowWriter(const Header& h, int step, Picture& out)
      : h_(h), step_(step), out_(out), row_(static_cast<std::size_t>(h.width)) {}

  void Run(std::size_t x, unsigned count, unsigned first, unsigned second) {
    for (unsigned i = 0; i < count && x + i < row_.size(); ++i)
      row_[x + i] = static_cast<std::uint8_t>(i % 2 ? second : first);
  }
  void Literal(std::size_t x, unsigned count, const std::uint8_t* p, bool rle4) {
    for (unsigned i = 0; i < count && x + i < row_.size(); ++i)
      row_[x + i] = rle4 ? (i % 2 ? p[i / 2] & 0x0F : p[i / 2] >> 4) : p[i];
  }
  void EndRow(int r) {
    const int y = h_.height - 1 - r;
    if (y % step_ == 0) {
      std::uint8_t* dst = out_.rgba.data() + static_cast<std::size_t>(y / step_) * out_.width * 4;
      for (int ox = 0; ox < out_.width; ++ox)
        PaletteColour(h_, row_[static_cast<std::size_t>(ox) * static_cast<std::size_t>(step_)], dst + ox * 4);
    }
    std::fill(row_.begin(), row_.end(), 0);
  }

 private:
  const Header& h_;
  int step_;
  Picture& out_;
  std::vector<std::uint8_t> row_;
};

Picture DecodeRunLength(const Bytes& b, const Header& h, int step) {
  if (static_cast<std::uint64_t>(h.width) * static_cast<std::uint64_t>(h.height) / kRunLengthPixelsPerByte >
      b.size() - h.pixelOffset)
    throw Invalid();
  // Every code is proved first, at the cost of reading them: damaged codes
  // are refused before the picture's memory is taken, let alone filled.
  CodeCheck check;
  WalkRunLength(b, h, check);
  Picture out;
  out.width = ShrunkSide(h.width, step);
  out.height = ShrunkSide(h.height, step);
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  RowWriter writer(h, step, out);
  WalkRunLength(b, h, writer);
  return out;
}

}  // namespace

Picture DecodeBmp(std::span<const std::uint8_t> data, int maxSide) {
  const Bytes b(data);
  const Header h = ReadHeader(b);
  const int step = ShrinkStep(h.width, h.height, maxSide);
  return h.compression == kRle8 || h.compression == kRle4 ? DecodeRunLength(b, h, step)
                                                           : DecodeUncompressed(b, h, step);
}

// The pixels of a bitmap may lie anywhere after its headers: the file is read
// whole, once its first bytes say it is a bitmap at all.
Picture DecodeBmpFile(PictureFile& file, int maxSide) {
  PixelBuffer bytes;
  file.ReadMore(bytes, 2);
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') throw Invalid();
  file.ReadMore(bytes, file.size());
  return DecodeBmp(bytes, maxSide);
}

}  // namespace velmora
