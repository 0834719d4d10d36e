#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/gl/GlFunctions.h"

namespace pa::gl {

// A linked shader program with its uniforms looked up by name once.
class Program {
public:
    // Compiles and links; the sources come without their version line, which depends on the
    // context. Attributes are bound to the given locations. Throws std::runtime_error with the
    // compiler's log.
    Program(const Functions& gl, const std::string& name, const std::string& vertex,
            const std::string& fragment, const std::vector<std::pair<GLuint, const char*>>& attributes);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Use() const { gl_.UseProgram(id_); }
    GLint Uniform(const char* name);
    void Set(const char* name, int v) { gl_.Uniform1i(Uniform(name), v); }
    void Set(const char* name, float v) { gl_.Uniform1f(Uniform(name), v); }
    void Set(const char* name, Vec2 v) { gl_.Uniform2f(Uniform(name), v.x, v.y); }
    void Set(const char* name, Vec3 v) { gl_.Uniform3f(Uniform(name), v.x, v.y, v.z); }
    void Set(const char* name, Vec4 v) { gl_.Uniform4f(Uniform(name), v.x, v.y, v.z, v.w); }
    void Set(const char* name, const Mat4& m) { gl_.UniformMatrix4fv(Uniform(name), 1, GL_FALSE, &m[0][0]); }

private:
    const Functions& gl_;
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace pa::gl
