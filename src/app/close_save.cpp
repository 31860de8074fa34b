#include "close_save.h"

#include <exception>

#include "error_text.h"

namespace velmora {

CloseSave SaveStylesAtClose(StylesStore& styles) {
  try {
    styles.SaveChangedStyles();
    return {};
  } catch (const std::exception& error) {
    return {ErrorText(error)};
  }
}

}  // namespace velmora
