#pragma once

#include <memory>

#include "engine/graphics/DrawList2D.h"
#include "engine/graphics/DrawListBatcher.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StreamBuffer.h"

namespace eng {

class TextureCache;

// Draws a DrawList2D over the frame: commands in order, colour times texture (a white texel when the
// command has none), straight (not premultiplied) alpha, clip rectangles as scissor boxes. No depth.
// Batched (the default), commands with the same texture and clip that nothing overlaps in between go
// out as one draw (DrawListBatcher); the picture is the same.
// A list with indices past its vertices or commands past its indices draws nothing that frame and is
// logged once.
class InterfacePass {
public:
    InterfacePass(const GlFunctions& gl, TextureCache& textures);
    ~InterfacePass();
    InterfacePass(const InterfacePass&) = delete;
    InterfacePass& operator=(const InterfacePass&) = delete;

    bool Prepare();
    // One invisible quad on pixel (0, 0) of the bound framebuffer, drawn as Render draws: a software
    // rasteriser compiles its shaders for that state at the first draw, and this one can come while the
    // art is still being painted rather than in the first frame.
    void WarmUp();
    // Hands the list's vertices and indices to the driver, from command `first` on (those before it are
    // hidden, see Cover): called before the scene's draws, a threaded driver has taken the bytes in
    // while the game goes on, rather than making it wait behind the scene's draws.
    void Upload(const DrawList2D& list, bool batched = true, size_t first = 0);
    // Draws what Upload took (the same list, unchanged since).
    void Render(const DrawList2D& list, int width, int height);
    // The last command with a quad that hides the whole screen (opaque texture or none, opaque colour,
    // no clip): nothing drawn before it shows. The list's size when there is none.
    size_t Cover(const DrawList2D& list, int width, int height);
    int DrawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    void BeginState(int width, int height);
    void EndState();
    bool Valid(const DrawList2D& list);
    // One draw of `count` indices from `first` with a command's texture and clip; false: nothing shows.
    void Draw(const UIDrawCommand& state, uint32_t first, uint32_t count, GLuint& bound, bool& clipping);

    const GlFunctions& gl_;
    TextureCache& textures_;
    std::unique_ptr<ShaderProgram> program_;
    GLint screen_ = -1, texture_ = -1;
    GLuint vao_ = 0;
    std::unique_ptr<StreamBuffer> vertices_, indices_;
    bool warned_ = false;
    DrawListBatcher batcher_;
    bool uploaded_ = false;  // Upload took a list that Render has not drawn yet
    bool batched_ = true;
    size_t first_ = 0;
    int drawCalls_ = 0;
};

}  // namespace eng
