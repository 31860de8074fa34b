#include "gl_functions.h"

namespace velmora {

GlFunctions::GlFunctions(const GlProcLoader& load) { VELMORA_GL_FUNCTIONS(VELMORA_GL_ENTRY_POINT_LOAD) }

}  // namespace velmora
