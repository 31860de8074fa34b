#include "error_text.h"

#include <vector>

#include "picture.h"
#include "styles_file_error.h"

namespace velmora {

namespace {

// Bytes of the UTF-8 sequence that starts with lead; a stray byte counts one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

char32_t CodePoint(std::string_view sequence) {
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(sequence[i])); };
  switch (sequence.size()) {
    case 2:
      return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
      return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    case 4:
      return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    default:
      return byte(0);
  }
}

// Hangul, CJK, full-width forms and the pictographs that fonts draw two columns wide.
std::size_t Columns(char32_t c) {
  const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                    (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                    (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
                    (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
  return wide ? 2 : 1;
}

// The characters of text as whole UTF-8 sequences.
std::vector<std::string_view> Characters(std::string_view text) {
  std::vector<std::string_view> characters;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
    if (i + length > text.size()) length = 1;
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

std::size_t Columns(std::string_view text) {
  std::size_t columns = 0;
  for (const std::string_view c : Characters(text)) columns += Columns(CodePoint(c));
  return columns;
}

// Lines of at most `columns` columns, greedily filled with the pieces in order.
// A piece wider than a line is cut after as many characters as fit.
class LineFiller {
 public:
  explicit LineFiller(std::size_t columns) : columns_(columns) {}

  // join: the text between this piece and the one before it on the same line,
  // dropped where a line breaks (a space) or kept (nothing).
  void Add(std::string_view piece, std::string_view join) {
    const std::size_t joined = line_.empty() ? 0 : Columns(join);
    const std::size_t width = Columns(piece);
    if (!line_.empty() && width + joined + used_ <= columns_) {
      line_ += join;
      line_ += piece;
      used_ += joined + width;
      return;
    }
    // A piece that must be cut anyway starts on the current line.
    if (!line_.empty() && (width <= columns_ || used_ + joined >= columns_)) {
      Break();
    } else if (!line_.empty()) {
      line_ += join;
      used_ += joined;
    }
    for (const std::string_view c : Characters(piece)) {
      const std::size_t w = Columns(CodePoint(c));
      if (used_ + w > columns_ && !line_.empty()) Break();
      line_ += c;
      used_ += w;
    }
  }

  // Ends the current line, if any text is on it, and starts the next.
  void Break() {
    if (line_.empty()) return;
    lines_.push_back(std::move(line_));
    line_.clear();
    used_ = 0;
  }

  std::vector<std::string> Lines() {
    Break();
    return std::move(lines_);
  }

 private:
  std::size_t columns_;
  std::vector<std::string> lines_;
  std::string line_;
  std::size_t used_ = 0;
};

// Words of prose, broken at spaces; the text's own line breaks stay.
void AddProse(LineFiller& lines, std::string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string_view paragraph = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    std::size_t word = 0;
    while (word < paragraph.size()) {
      const std::size_t space = paragraph.find(' ', word);
      const std::string_view piece = paragraph.substr(word, space == std::string_view::npos ? paragraph.npos : space - word);
      lines.Add(piece, " ");
      if (space == std::string_view::npos) break;
      word = space + 1;
    }
    if (end == std::string_view::npos) break;
    lines.Break();
    start = end + 1;
  }
}

// A path broken after its separators, its pieces joined with nothing between them.
void AddPath(LineFiller& lines, std::string_view path) {
  std::size_t start = 0;
  while (start < path.size()) {
    const std::size_t separator = path.find_first_of("/\\", start);
    const std::size_t end = separator == std::string_view::npos ? path.size() : separator + 1;
    lines.Add(path.substr(start, end - start), "");
    start = end;
  }
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.remove_suffix(1);
  return text;
}

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\n')) text.remove_prefix(1);
  return text;
}

}  // namespace

std::string ErrorText(std::string_view message, std::string_view file, std::size_t columns) {
  LineFiller lines(columns);
  const std::size_t at = file.empty() ? std::string_view::npos : message.find(file);
  if (file.empty()) {
    AddProse(lines, message);
  } else if (at == std::string_view::npos) {
    AddProse(lines, TrimRight(message));
    lines.Break();
    AddPath(lines, file);
  } else {
    AddProse(lines, TrimRight(message.substr(0, at)));
    lines.Break();
    AddPath(lines, file);
    // Punctuation that closes the file's name stays with it: "...\QuvaneStyles.dat:".
    std::string_view after = message.substr(at + file.size());
    std::size_t closing = 0;
    while (closing < after.size() && (after[closing] == ':' || after[closing] == '.' || after[closing] == ',')) ++closing;
    if (closing > 0) lines.Add(after.substr(0, closing), "");
    lines.Break();
    AddProse(lines, TrimLeft(after.substr(closing)));
  }
  std::string text;
  for (const std::string& line : lines.Lines()) text += (text.empty() ? "" : "\n") + line;
  return text;
}

std::string ErrorText(const std::exception& error) {
  if (const auto* picture = dynamic_cast<const PictureError*>(&error)) return ErrorText(error.what(), picture->file());
  if (const auto* styles = dynamic_cast<const StylesFileError*>(&error)) return ErrorText(error.what(), styles->file());
  return ErrorText(error.what(), {});
}

}  // namespace velmora
