#include "close_save.h"

#include <exception>

namespace velmora {

CloseSave SaveStylesAtClose(StylesStore& styles) {
  try {
    styles.SaveChangedStyles();
    return {};
  } catch (const std::exception& error) {
    return {error.what()};
  }
}

}  // namespace velmora
