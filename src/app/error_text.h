#pragma once
// The text of an error box, laid out once for every front end: no line wider than
// a box that fits the smallest screen, and the file an error is about on lines of
// its own, so that a long path neither widens the box past the screen nor hides
// which file failed.

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace velmora {

// Columns of the widest line: a character of an East Asian wide script counts two,
// any other one. 60 columns of the system's message font take about 420 px at
// 96 DPI, within a 640 px screen at every scale the system offers.
inline constexpr std::size_t kErrorLineColumns = 60;

// message: the error's own text, UTF-8, which stays as it is but for line breaks;
// file: the UTF-8 path it is about, or empty. Where the message names the file, the
// file takes lines of its own there; otherwise it follows the message on lines of
// its own. Lines break at spaces, a path after its separators, and a run of text
// with no break wider than a line after `columns` columns.
std::string ErrorText(std::string_view message, std::string_view file, std::size_t columns = kErrorLineColumns);

// The text for an error a handler caught; picture and styles-file errors give their file.
std::string ErrorText(const std::exception& error);

}  // namespace velmora
