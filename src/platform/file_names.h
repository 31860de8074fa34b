#pragma once
// File names as the program keeps them, UTF-8 text (the record's picture path,
// messages), and as the system's file calls take them. On Windows a narrow
// std::filesystem::path is read in the ANSI code page, which cannot name most
// files; every file is opened through PathFromUtf8 instead.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {

// The file named by UTF-8 text. Bytes that are not UTF-8 stay as they are
// where the system's names are bytes, and become U+FFFD on Windows.
std::filesystem::path PathFromUtf8(std::string_view text);

// The path as UTF-8 text, for messages and the record.
std::string Utf8FromPath(const std::filesystem::path& path);

// Opens the file for reading bytes, for the C libraries that read through a
// FILE; nullptr when it cannot be opened.
std::FILE* OpenFileForReading(const std::filesystem::path& path);

}  // namespace velmora
