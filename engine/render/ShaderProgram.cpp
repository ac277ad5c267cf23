/*
 * Builds a GL program in the constructor: both stages are compiled behind a common header, then
 * linked. The program id is stored only after a successful link, so a nonzero id is what marks the
 * object as usable. Failures go through Fail, which keeps the log and reports it.
 */
#include "engine/render/ShaderProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {
// The version directive has to come first, ahead of the defines. These must end in a newline, or
// the #line directive would join their last line; it restarts the count so that driver messages
// refer to the body.
std::string Header(const std::string& defines) {
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n" +
           defines + "#line 1\n";
}
}  // namespace

ShaderProgram::ShaderProgram(const GlFunctions& gl, std::string name, const std::string& vertexBody,
                             const std::string& fragmentBody, const std::string& defines)
    : gl_(gl), name_(std::move(name)) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, Header(defines) + vertexBody);
    // The fragment stage isn't tried after a vertex failure, so the stored log stays that of the
    // first error.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, Header(defines) + fragmentBody) : 0;
    if (!vs || !fs) {
        if (vs) gl_.DeleteShader(vs);
        return;
    }
    const GLuint program = gl_.CreateProgram();
    gl_.AttachShader(program, vs);
    gl_.AttachShader(program, fs);
    gl_.LinkProgram(program);
    // GL only marks attached shaders for deletion and frees them along with the program, so
    // nothing else has to keep their ids.
    gl_.DeleteShader(vs);
    gl_.DeleteShader(fs);
    GLint ok = 0;
    gl_.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        gl_.GetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
        // The length includes the terminator; at least one zero byte is allocated so that an empty
        // log is still a valid string.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
        gl_.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        gl_.DeleteProgram(program);
        Fail("link", log.data());
        return;
    }
    program_ = program;
}

ShaderProgram::~ShaderProgram() {
    if (program_) gl_.DeleteProgram(program_);
}

// Returns a shader the caller must delete, or 0 after deleting the failed one itself.
GLuint ShaderProgram::Compile(GLenum stage, const std::string& source) {
    const GLuint shader = gl_.CreateShader(stage);
    const char* text = source.c_str();
    gl_.ShaderSource(shader, 1, &text, nullptr);
    gl_.CompileShader(shader);
    GLint ok = 0;
    gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint len = 0;
    gl_.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
    gl_.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    gl_.DeleteShader(shader);
    Fail(stage == GL_VERTEX_SHADER ? "vertex shader" : "fragment shader", log.data());
    return 0;
}

void ShaderProgram::Fail(const std::string& what, const std::string& log) {
    error_ = log;
    Log::Error("shader '" + name_ + "': " + what + " failed:\n" + log);
}

// On an invalid program the previously used one stays current, so callers that draw should check
// Valid first.
void ShaderProgram::Use() const {
    if (program_) gl_.UseProgram(program_);
}

GLint ShaderProgram::Location(const char* uniform) const {
    return program_ ? gl_.GetUniformLocation(program_, uniform) : -1;
}

}  // namespace eng
