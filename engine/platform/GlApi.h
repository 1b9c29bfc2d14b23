#pragma once
// The OpenGL functions the renderer uses (the GLES3 subset), found through the window's context once it
// is current, so nothing links libGL.

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

#define CARAMORA_GL_FUNCTIONS(X) \
    X(glActiveTexture) X(glAttachShader) X(glBindBuffer) X(glBindTexture) X(glBindVertexArray) \
    X(glBlendFunc) X(glBufferData) X(glClear) X(glClearColor) X(glCompileShader) X(glCreateProgram) \
    X(glCreateShader) X(glDeleteBuffers) X(glDeleteProgram) X(glDeleteShader) X(glDeleteTextures) \
    X(glDeleteVertexArrays) X(glDisable) X(glDrawArrays) X(glEnable) X(glEnableVertexAttribArray) \
    X(glGenBuffers) X(glGenTextures) X(glGenVertexArrays) X(glGetProgramiv) X(glGetShaderInfoLog) \
    X(glGetShaderiv) X(glGetUniformLocation) X(glLinkProgram) X(glPixelStorei) X(glPolygonOffset) X(glReadPixels) \
    X(glScissor) X(glShaderSource) X(glTexImage2D) X(glTexParameteri) X(glUniform1f) X(glUniform1i) \
    X(glUniform2f) X(glUniform3f) X(glUniform4f) X(glUniformMatrix4fv) X(glUseProgram) \
    X(glVertexAttribPointer) X(glViewport)

namespace eng {

struct GlApi {
#define CARAMORA_GL_SLOT(name) decltype(&::name) name = nullptr;
    CARAMORA_GL_FUNCTIONS(CARAMORA_GL_SLOT)
#undef CARAMORA_GL_SLOT

    using Lookup = void (*(*)(const char*))();
    // Fills the table from the current context's lookup; false, with the missing name, when incomplete.
    static bool Load(Lookup lookup, std::string& error);
    // The loaded table; null before a window has opened.
    static const GlApi* Current();
};

}  // namespace eng
