/*
 * Holds the GL entry points as function pointers in one struct, generated from a single list
 * macro. The list is expanded here to declare the members and again in Load to fill them, so the
 * two cannot drift apart. Load has to succeed before a member is called, since they start null; it
 * also records es, by which ShaderHeader chooses the GLSL version. Copying the struct copies the
 * pointers, so it should be loaded before it is handed to a Context, which keeps its own copy.
 */
#pragma once

// The OpenGL ES 3.0 entry points the renderer uses, loaded at run time through the window
// system's loader (SDL_GL_GetProcAddress). No GL library is linked: the same code runs on an ES
// 3.0 context and on a desktop 3.3 core context, whose common subset this list stays within.

#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace pa::gl {

// Each row gives a pointer type from gl3.h and the function's name without its gl prefix, which
// Load puts back: X(PFNGLCLEARPROC, Clear) becomes a member Clear and a lookup of "glClear". A new
// entry point needs only a new row, but the type must match the name, because Load casts whatever
// it finds and the compiler cannot check the pair. Every name is required, so one that a context
// lacks can make the whole load fail. Rows before the last need their closing backslash, and a //
// comment between them would swallow the rows that follow.
#define PA_GL_FUNCTIONS(X)                                                   \
    X(PFNGLGETSTRINGPROC, GetString)                                         \
    X(PFNGLGETERRORPROC, GetError)                                           \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                     \
    X(PFNGLVIEWPORTPROC, Viewport)                                           \
    X(PFNGLSCISSORPROC, Scissor)                                             \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                       \
    X(PFNGLCLEARPROC, Clear)                                                 \
    X(PFNGLENABLEPROC, Enable)                                               \
    X(PFNGLDISABLEPROC, Disable)                                             \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                         \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                         \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                         \
    X(PFNGLCULLFACEPROC, CullFace)                                           \
    X(PFNGLFRONTFACEPROC, FrontFace)                                         \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                                 \
    X(PFNGLCOLORMASKPROC, ColorMask)                                         \
    X(PFNGLCREATESHADERPROC, CreateShader)                                   \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                   \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                 \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                     \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                           \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                   \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                 \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                   \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                       \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                     \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                   \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                         \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                 \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                       \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                       \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                         \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                         \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                         \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                         \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                         \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                           \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                       \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                 \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                       \
    X(PFNGLBUFFERDATAPROC, BufferData)                                       \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                 \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                             \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                       \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                             \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)             \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)           \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                     \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                     \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                   \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                 \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                       \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                     \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                               \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                     \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                 \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                       \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                 \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                               \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                     \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                             \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                       \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                             \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                   \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)               \
    X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                                     \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                       \
    X(PFNGLREADPIXELSPROC, ReadPixels)

// The loaded entry points of one context, and what kind of context it is.
struct Functions {
// Turns a row into a member that is null until loaded, for example "PFNGLCLEARPROC Clear =
// nullptr;". The semicolon is part of the macro, so the list is expanded without one. The macro is
// undefined straight afterwards and does not leak into files that include this header.
#define PA_GL_MEMBER(type, name) type name = nullptr;
    PA_GL_FUNCTIONS(PA_GL_MEMBER)
#undef PA_GL_MEMBER

    bool es = true;  // OpenGL ES (else desktop core profile)

    // Loads every entry point; false (with the missing name in `missing`) when one is absent.
    using Loader = void* (*)(const char* name);
    // Stores isEs as given and does not ask the context, so the caller must pass the kind it
    // created. Loading stops at the first absent name in list order, leaving the members after it
    // as they were, so a table whose load returned false is only partly filled. The name put in
    // `missing` is a string literal that lives as long as the program and must not be freed; on
    // success `missing` is left untouched.
    bool Load(Loader loader, bool isEs, const char** missing = nullptr);

    // The first line(s) every shader needs on this kind of context.
    const char* ShaderHeader() const;
};

}  // namespace pa::gl
