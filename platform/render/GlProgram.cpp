/*
 * Compiles two shader sources and links them, keeping the program id only when every step
 * succeeds. A failure is logged and leaves the id at 0, which ok(), uniform() and the destructor
 * test. Building and destroying issue GL calls, so the context must be current for both.
 */
#include "platform/render/GlProgram.h"

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace {
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the closing zero, so 0 means there is no log; one zeroed byte
    // still makes a valid empty string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

GLuint compile(const char* name, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint done = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &done);
    if (!done) {
        Log::error("render", std::string("shader ") + name +
                                 (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                                 " does not compile: " + infoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        // Both stages are compiled before this test, so errors in both reach the log together;
        // whichever one succeeded is freed here.
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL only marks an attached shader for deletion and frees it along with the program, so the
    // shaders need no later cleanup.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &linked);
    if (!linked) {
        Log::error("render", std::string("shader ") + name + " does not link: " + infoLog(p, true));
        glDeleteProgram(p);
        return;
    }
    program_ = p;
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    // A -1 is cached too, so an absent name is not queried again.
    GLint loc = program_ ? glGetUniformLocation(program_, name) : -1;
    uniforms_.emplace(name, loc);
    return loc;
}
