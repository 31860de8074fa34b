// JPEG pictures through libjpeg(-turbo), decoded straight into the picture's
// buffer and, when larger than the texture allows, shrunk by libjpeg's own
// scaled decoding. A file is read a block at a time as libjpeg asks for it.

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <jerror.h>
#include <jpeglib.h>

#include "picture.h"
#include "picture_file.h"

namespace velmora {

namespace {

// Huffman coding spends at least one bit on every 8 x 8 block, 512 pixels a
// byte; a file with less than an eighth of that is cut, whatever its header says.
constexpr unsigned long long kJpegPixelsPerByte = 4096;
constexpr long kMaxDecoderMemory = 512L << 20;
// libjpeg skips any bytes between markers while it looks for the picture's
// header: in a file of zeros behind its first marker it would read all of
// them. Real headers (markers of at most 64 KB each: tables, EXIF, ICC) stay
// far below this.
constexpr std::uint64_t kMaxHeaderBytes = std::uint64_t{64} << 20;
constexpr std::size_t kFileBlockBytes = 64 * 1024;

// Reads the file a block at a time. Before the header is read, at most
// kMaxHeaderBytes; a file that ends early ends the picture as a cut one.
struct FileSource {
  jpeg_source_mgr pub;
  std::FILE* file;
  std::uint64_t read;
  std::uint64_t limit;
  JOCTET block[kFileBlockBytes];
};

void InitSource(j_decompress_ptr) {}

boolean FillFromFile(j_decompress_ptr cinfo) {
  auto* src = reinterpret_cast<FileSource*>(cinfo->src);
  if (src->read >= src->limit) ERREXIT(cinfo, JERR_NO_IMAGE);
  std::size_t got = std::fread(src->block, 1, kFileBlockBytes, src->file);
  if (got == 0) {
    WARNMS(cinfo, JWRN_JPEG_EOF);  // an error here: see OnJpegMessage
    src->block[0] = 0xFF;
    src->block[1] = JPEG_EOI;
    got = 2;
  }
  src->read += got;
  src->pub.next_input_byte = src->block;
  src->pub.bytes_in_buffer = got;
  return TRUE;
}

void SkipInFile(j_decompress_ptr cinfo, long count) {
  auto* src = reinterpret_cast<FileSource*>(cinfo->src);
  while (count > static_cast<long>(src->pub.bytes_in_buffer)) {
    count -= static_cast<long>(src->pub.bytes_in_buffer);
    FillFromFile(cinfo);
  }
  if (count > 0) {
    src->pub.next_input_byte += count;
    src->pub.bytes_in_buffer -= static_cast<std::size_t>(count);
  }
}

void TermSource(j_decompress_ptr) {}

// Where the bytes come from: a block of memory or an open file of size bytes.
struct JpegInput {
  const std::uint8_t* data;
  std::FILE* file;
  std::uint64_t size;
};

void UseInput(j_decompress_ptr cinfo, const JpegInput& input) {
  if (!input.file) {
    jpeg_mem_src(cinfo, input.data, static_cast<unsigned long>(input.size));
    return;
  }
  auto* src = static_cast<FileSource*>(
      (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(FileSource)));
  src->pub.init_source = InitSource;
  src->pub.fill_input_buffer = FillFromFile;
  src->pub.skip_input_data = SkipInFile;
  src->pub.resync_to_restart = jpeg_resync_to_restart;
  src->pub.term_source = TermSource;
  src->pub.bytes_in_buffer = 0;
  src->pub.next_input_byte = nullptr;
  src->file = input.file;
  src->read = 0;
  src->limit = kMaxHeaderBytes;
  cinfo->src = &src->pub;
}

// After the header the whole file may be read.
void LiftHeaderLimit(j_decompress_ptr cinfo, const JpegInput& input) {
  if (input.file) reinterpret_cast<FileSource*>(cinfo->src)->limit = UINT64_MAX;
}

struct JpegErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
  std::longjmp(err->jump, 1);
}

// Warnings that mean damaged data (a cut file, corrupt entropy data) end the
// decoding as errors do; the others describe harmless oddities.
void OnJpegMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;  // trace messages
  switch (cinfo->err->msg_code) {
    case JWRN_ADOBE_XFORM:
    case JWRN_JFIF_MAJOR:
    case JWRN_BOGUS_ICC:
      return;
    default:
      OnJpegError(cinfo);
  }
}

// The scale m / 8 that keeps both sides at most maxSide, or 1/8 when none does.
unsigned ScaleNumerator(JDIMENSION width, JDIMENSION height, int maxSide) {
  const auto limit = static_cast<unsigned long long>(maxSide > 0 ? maxSide : 1);
  for (unsigned m = 8; m > 1; --m)
    if ((width * 1ULL * m + 7) / 8 <= limit && (height * 1ULL * m + 7) / 8 <= limit) return m;
  return 1;
}

// From CMYK (inverted, as Adobe writes it, when the Adobe marker says so) to
// RGBA, in place: both take four bytes a pixel.
void CmykToRgba(std::uint8_t* pixels, std::size_t count, bool inverted) {
  for (std::size_t i = 0; i < count; ++i, pixels += 4) {
    unsigned c = pixels[0], m = pixels[1], y = pixels[2], k = pixels[3];
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    pixels[0] = static_cast<std::uint8_t>((c * k + 127) / 255);
    pixels[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
    pixels[2] = static_cast<std::uint8_t>((y * k + 127) / 255);
    pixels[3] = 255;
  }
}

// What a failed decoding says, as libjpeg words its messages.
using JpegMessage = char[JMSG_LENGTH_MAX];

// Decodes into out; false on failure, with the reason in message. Kept free
// of C++ objects with destructors because a decoding error longjmps out.
bool DecodeJpegInto(const JpegInput& input, int maxSide, Picture& out, JpegMessage& message) {
  jpeg_decompress_struct cinfo{};
  JpegErrorManager err{};
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnJpegError;
  err.pub.emit_message = OnJpegMessage;
  if (setjmp(err.jump)) {
    (*err.pub.format_message)(reinterpret_cast<j_common_ptr>(&cinfo), message);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  UseInput(&cinfo, input);
  jpeg_read_header(&cinfo, TRUE);
  LiftHeaderLimit(&cinfo, input);
  // Sizes no real file has are refused before anything is allocated for them.
  const unsigned long long pixels = static_cast<unsigned long long>(cinfo.image_width) * cinfo.image_height;
  const char* refusal = pixels > kMaxDeclaredPixels                  ? "Image too large"
                        : pixels / kJpegPixelsPerByte > input.size ? "File too short for its image size"
                                                                   : nullptr;
  if (refusal) {
    std::snprintf(message, sizeof message, "%s (%u x %u pixels)", refusal, cinfo.image_width, cinfo.image_height);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // A progressive file keeps every coefficient while it is decoded; past this,
  // libjpeg refuses it (it has no backing store) instead of taking gigabytes:
  // 512 MB hold a progressive 4:2:0 picture of some 170 million pixels.
  cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  cinfo.scale_num = ScaleNumerator(cinfo.image_width, cinfo.image_height, maxSide);
  cinfo.scale_denom = 8;
  jpeg_start_decompress(&cinfo);
  out.width = static_cast<int>(cinfo.output_width);
  out.height = static_cast<int>(cinfo.output_height);
  const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
  out.rgba.resize(stride * static_cast<std::size_t>(out.height));
  // Several rows a call: libjpeg-turbo hands out whole row groups at once.
  JSAMPROW rows[16];
  while (cinfo.output_scanline < cinfo.output_height) {
    const JDIMENSION first = cinfo.output_scanline;
    const JDIMENSION count = std::min<JDIMENSION>(16, cinfo.output_height - first);
    for (JDIMENSION i = 0; i < count; ++i) rows[i] = out.rgba.data() + (first + i) * stride;
    jpeg_read_scanlines(&cinfo, rows, count);
  }
  if (cmyk) CmykToRgba(out.rgba.data(), out.rgba.size() / 4, cinfo.saw_Adobe_marker);
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

Picture Decode(const JpegInput& input, int maxSide) {
  Picture picture;
  JpegMessage message{};
  if (!DecodeJpegInto(input, maxSide, picture, message))
    throw PictureError(PictureError::Kind::Undecodable, message);
  return picture;
}

}  // namespace

Picture DecodeJpeg(std::span<const std::uint8_t> data, int maxSide) {
  return Decode(JpegInput{data.data(), nullptr, data.size()}, maxSide);
}

Picture DecodeJpegFile(PictureFile& file, int maxSide) {
  return Decode(JpegInput{nullptr, file.get(), file.size()}, maxSide);
}

}  // namespace velmora
