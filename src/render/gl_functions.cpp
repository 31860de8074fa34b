#include "gl_functions.h"

#include <stdexcept>
#include <string>

namespace velmora {

GlFunctions::GlFunctions(const ProcLoader& load) {
  auto take = [&load](auto& slot, const char* name) {
    void* p = load(name);
    if (!p) throw std::runtime_error(std::string("OpenGL entry point missing: ") + name);
    slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(p);
  };
#define VELMORA_GL_LOAD(name) take(name, "gl" #name);
  VELMORA_GL_FUNCTIONS(VELMORA_GL_LOAD)
#undef VELMORA_GL_LOAD
}

}  // namespace velmora
