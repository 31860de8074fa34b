# Writes a C++ source holding the bytes of one file as an array.
#   cmake -DINPUT=<file> -DOUTPUT=<source> -DSYMBOL=<name> -P embed_file.cmake
# Defines velmora::detail::<SYMBOL> and <SYMBOL>Size.

foreach(var INPUT OUTPUT SYMBOL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "embed_file.cmake: ${var} is not set")
  endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
if(hex_length EQUAL 0)
  message(FATAL_ERROR "embed_file.cmake: ${INPUT} is empty")
endif()
math(EXPR byte_count "${hex_length} / 2")

# Sixteen bytes to a line keeps the source readable and the regexes cheap.
string(REPEAT "[0-9a-f]" 32 line_pattern)
string(REGEX REPLACE "(${line_pattern})" "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")

get_filename_component(input_name "${INPUT}" NAME)
set(content "// Generated at build time from ${input_name} by embed_file.cmake.
#include <cstddef>
#include <cstdint>

namespace velmora::detail {
extern const std::uint8_t ${SYMBOL}[];
extern const std::size_t ${SYMBOL}Size;

const std::uint8_t ${SYMBOL}[] = {
${hex}
};
const std::size_t ${SYMBOL}Size = ${byte_count};
}  // namespace velmora::detail
")

file(WRITE "${OUTPUT}" "${content}")
