#pragma once
// A linked GLSL ES 3.00 program with its uniform locations looked up by name once.
#include <GLES3/gl3.h>
#include <map>
#include <string>

class GlProgram {
public:
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool ok() const { return program_ != 0; }
    GLuint id() const { return program_; }
    void use() const { glUseProgram(program_); }
    // -1 when the uniform does not exist (or was optimised away).
    GLint uniform(const char* name);

private:
    GLuint program_ = 0;
    std::map<std::string, GLint, std::less<>> uniforms_;
};
