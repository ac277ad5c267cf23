/*
 * Fills the table of OpenGL pointers through a loader and turns a pending GL error into text for
 * logging.
 */
#include "engine/render/GlFunctions.h"

#include "engine/core/Log.h"

namespace eng {

bool GlFunctions::Load(ProcLoader loader) {
    // Cleared first, so a failed reload also reads as not loaded.
    loaded_ = false;
    if (!loader) {
        Log::Error("gl: no function loader given");
        return false;
    }
#define ENG_GL_LOAD(type, name)                                                \
    name = reinterpret_cast<type>(loader("gl" #name));                         \
    if (!name) {                                                               \
        Log::Error("gl: entry point gl" #name " is missing from the context"); \
        return false;                                                          \
    }
    ENG_GL_FUNCTIONS(ENG_GL_LOAD)
#undef ENG_GL_LOAD
    loaded_ = true;
    return true;
}

std::string GlFunctions::ErrorText() const {
    // The pointer is null until loaded, and calling through it would crash.
    if (!GetError) return {};
    // glGetError clears the flag it returns, so the error reported here will not show up in a
    // later call.
    switch (GetError()) {
        case GL_NO_ERROR:
            return {};
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return "GL error";
    }
}

}  // namespace eng
