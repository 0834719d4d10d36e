/*
 * Turns a pair of shader sources into a linked GL program and caches its uniform locations.
 * Compile handles one stage at a time, and a failure there or in linking leaves as an exception
 * carrying the log. The Set overloads find their location through Uniform and write to whichever
 * program is in use, so Use has to come first.
 */
#include "engine/render/gl/GlProgram.h"

#include <stdexcept>

namespace pa::gl {

namespace {

GLuint Compile(const Functions& gl, GLenum kind, const std::string& name, const std::string& body) {
    std::string source = std::string(gl.ShaderHeader()) + body;
    GLuint s = gl.CreateShader(kind);
    const char* text = source.c_str();
    gl.ShaderSource(s, 1, &text, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
        gl.DeleteShader(s);
        throw std::runtime_error("shader \"" + name + "\" (" +
                                 (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log);
    }
    return s;
}

}  // namespace

Program::Program(const Functions& gl, const std::string& name, const std::string& vertex,
                 const std::string& fragment,
                 const std::vector<std::pair<GLuint, const char*>>& attributes)
    : gl_(gl) {
    GLuint vs = Compile(gl, GL_VERTEX_SHADER, name, vertex);
    GLuint fs = 0;
    // If the fragment stage throws, nothing else owns the vertex shader yet, so it is deleted here
    // before the error travels on.
    try {
        fs = Compile(gl, GL_FRAGMENT_SHADER, name, fragment);
    } catch (...) {
        gl.DeleteShader(vs);
        throw;
    }
    id_ = gl.CreateProgram();
    gl.AttachShader(id_, vs);
    gl.AttachShader(id_, fs);
    // Locations bound here take effect at the next link, so this must stay before LinkProgram.
    for (const auto& [location, attribute] : attributes) gl.BindAttribLocation(id_, location, attribute);
    gl.LinkProgram(id_);
    // GL keeps an attached shader alive until its program goes, so only the program has to be
    // deleted later.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetProgramInfoLog(id_, sizeof log, nullptr, log);
        gl.DeleteProgram(id_);
        throw std::runtime_error("shader \"" + name + "\" does not link: " + log);
    }
}

Program::~Program() { gl_.DeleteProgram(id_); }

// A name the linked program does not use gives -1, which is cached too; GL ignores writes to
// location -1.
GLint Program::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = gl_.GetUniformLocation(id_, name);
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace pa::gl
