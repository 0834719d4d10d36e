/*
 * Looks up the listed GL entry points by name and supplies the opening lines of shaders for the
 * kind of context.
 */
#include "engine/render/gl/GlFunctions.h"

namespace pa::gl {

bool Functions::Load(Loader loader, bool isEs, const char** missing) {
    es = isEs;
#define PA_GL_LOAD(type, name)                                          \
    name = reinterpret_cast<type>(loader("gl" #name));                  \
    if (!name) {                                                        \
        if (missing) *missing = "gl" #name;                             \
        return false;                                                   \
    }
    // Expands to one lookup per listed name, returning at the first that is absent.
    PA_GL_FUNCTIONS(PA_GL_LOAD)
#undef PA_GL_LOAD
    return true;
}

// Must be put first in the source, as GLSL allows only comments and white space before #version.
const char* Functions::ShaderHeader() const {
    // mediump gave visibly wrong lighting on Mesa's software renderer.
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
              : "#version 330 core\n";
}

}  // namespace pa::gl
