#pragma once

#include <string>

#include "engine/render/GlFunctions.h"

namespace eng {

// One linked GL program. Sources are GLSL ES 3.00 bodies without the #version line: the program adds
// "#version 300 es", the default precision and the given defines, so the same text runs on desktop core
// and on ES. A compile or link failure is logged with the program's name, the stage and the driver's log;
// the program is then invalid and Use() does nothing.
class ShaderProgram {
public:
    ShaderProgram(const GlFunctions& gl, std::string name, const std::string& vertexBody,
                  const std::string& fragmentBody, const std::string& defines = {});
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool Valid() const { return program_ != 0; }
    const std::string& Name() const { return name_; }
    // The compile or link log of a failed build (empty when it worked).
    const std::string& ErrorLog() const { return error_; }

    void Use() const;
    // -1 when the uniform does not exist (or was optimised away): the Set calls ignore -1.
    GLint Location(const char* uniform) const;

private:
    GLuint Compile(GLenum stage, const std::string& source);
    void Fail(const std::string& what, const std::string& log);

    const GlFunctions& gl_;
    std::string name_;
    std::string error_;
    GLuint program_ = 0;
};

}  // namespace eng
