/*
 * Draws 2D interface lists with one shader program, one vertex array and two stream buffers.
 * Prepare creates these; then Upload checks a list and fills the buffers, and Render issues the
 * draws, once per upload. Upload remembers the batching choice and the first command, so Render
 * must be given the same list. Cover looks for the topmost command that hides the whole screen.
 * WarmUp makes a tiny draw through the same state and overwrites the buffers, so it must not come
 * between Upload and Render.
 */
#include "engine/render/InterfacePass.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/TextureCache.h"

namespace eng {

static_assert(sizeof(UIVertex) == 8 * sizeof(float), "interface vertices are uploaded as they are");

namespace {

// Whether the two triangles from index `q` are one opaque, upright rectangle over the whole screen.
bool CoversScreen(const DrawList2D& list, uint32_t q, int width, int height) {
    Vec2 lo(1e30f), hi(-1e30f);
    for (uint32_t i = q; i < q + 6; ++i) {
        const UIVertex& v = list.vertices[list.indices[i]];
        // Only the vertex colours are judged here; Cover checks that the texture is opaque.
        if (v.color.a < 1.0f) return false;
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    if (lo.x > 0 || lo.y > 0 || hi.x < static_cast<float>(width) || hi.y < static_cast<float>(height))
        return false;
    // Every corner on the bounds' corners, and all four there: not a sliver or a turned quad.
    int corners = 0;
    for (uint32_t i = q; i < q + 6; ++i) {
        const Vec2& p = list.vertices[list.indices[i]].position;
        // Exact comparison works because lo and hi were copied from these same positions.
        const bool onX = p.x == lo.x || p.x == hi.x, onY = p.y == lo.y || p.y == hi.y;
        if (!onX || !onY) return false;
        // One bit per corner: low x and low y sets 1, high x 2, high y 4, both high 8. Together
        // they make 0xF, so a missing corner shows.
        corners |= 1 << ((p.x == hi.x ? 1 : 0) + (p.y == hi.y ? 2 : 0));
    }
    return corners == 0xF;
}

}  // namespace

InterfacePass::InterfacePass(const GlFunctions& gl, TextureCache& textures) : gl_(gl), textures_(textures) {}

InterfacePass::~InterfacePass() {
    // Zero means Prepare has not created the vertex array.
    if (vao_) gl_.DeleteVertexArrays(1, &vao_);
}

bool InterfacePass::Prepare() {
    program_ = std::make_unique<ShaderProgram>(gl_, "interface", shaders::kInterfaceVertex,
                                               shaders::kInterfaceFragment);
    screen_ = program_->Location("uScreen");
    texture_ = program_->Location("uTexture");
    gl_.GenVertexArrays(1, &vao_);
    vertices_ = std::make_unique<StreamBuffer>(gl_);
    indices_ = std::make_unique<StreamBuffer>(gl_);
    gl_.BindVertexArray(vao_);
    // Each attribute pointer below captures the buffer bound here, so this bind has to precede
    // them.
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertices_->Id());
    const auto stride = static_cast<GLsizei>(sizeof(UIVertex));
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(UIVertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(UIVertex, uv)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(UIVertex, color)));
    // The index buffer binding is stored in the vertex array, so it is made while that is bound;
    // unbinding the array afterwards keeps later index binds out of it.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_->Id());
    gl_.BindVertexArray(0);
    return program_->Valid();
}

bool InterfacePass::Valid(const DrawList2D& list) {
    std::string problem;
    for (uint32_t i : list.indices) {
        if (i >= list.vertices.size()) {
            problem = "index " + std::to_string(i) + " is past its " + std::to_string(list.vertices.size()) +
                      " vertices";
            break;
        }
    }
    for (const UIDrawCommand& c : list.commands) {
        if (!problem.empty()) break;
        // Summed in 64 bits, so a range past the 32-bit limit cannot wrap round to a small number
        // and pass.
        if (static_cast<uint64_t>(c.firstIndex) + c.indexCount > list.indices.size())
            problem = "a command reaches index " + std::to_string(c.firstIndex + c.indexCount) + " of " +
                      std::to_string(list.indices.size());
    }
    if (problem.empty()) return true;
    if (!warned_) Log::Error("renderer: interface draw list not drawn: " + problem + " (logged once)");
    // Only the message is limited to once; a bad list is refused every time.
    warned_ = true;
    return false;
}

// Scans from the last command, which is drawn on top, towards the first, and returns the index of
// the first hit, or the number of commands when none covers the screen.
size_t InterfacePass::Cover(const DrawList2D& list, int width, int height) {
    const Texture* last = nullptr;  // neighbours often share a texture
    bool known = false, opaque = false;
    for (size_t c = list.commands.size(); c-- > 0;) {
        const UIDrawCommand& cmd = list.commands[c];
        // A clip could cut the rectangle short, and CoversScreen reads six indices at a time.
        if (cmd.clip || cmd.indexCount % 6 != 0) continue;
        // known tells "nothing looked up yet" apart from a command whose texture is null.
        if (!known || cmd.texture.get() != last) {
            opaque = textures_.Get(cmd.texture).opaque;
            last = cmd.texture.get();
            known = true;
        }
        if (!opaque) continue;
        for (uint32_t q = cmd.firstIndex; q < cmd.firstIndex + cmd.indexCount; q += 6)
            if (CoversScreen(list, q, width, height)) return c;
    }
    return list.commands.size();
}

void InterfacePass::Upload(const DrawList2D& list, bool batched, size_t first) {
    // Stays false on the early return below, so Render then draws nothing instead of an older
    // list.
    uploaded_ = false;
    if (list.commands.empty() || !program_ || !program_->Valid() || !Valid(list)) return;
    // With the pass's own vertex array bound: the index buffer is part of its state.
    gl_.BindVertexArray(vao_);
    // All vertices go up even when first skips commands, because the list's indices count from its
    // first vertex.
    vertices_->Fill(GL_ARRAY_BUFFER, list.vertices.size() * sizeof(UIVertex), list.vertices.data());
    if (batched) batcher_.Build(list, first);
    const std::vector<uint32_t>& indices = batched ? batcher_.Indices() : list.indices;
    indices_->Fill(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data());
    gl_.BindVertexArray(0);
    uploaded_ = true;
    batched_ = batched;
    first_ = first;
}

void InterfacePass::Render(const DrawList2D& list, int width, int height) {
    if (!uploaded_) return;
    // Each upload serves one Render; a second call without a new Upload draws nothing.
    uploaded_ = false;
    BeginState(width, height);
    GLuint bound = 0;
    // Starting at false matches GL only if the scissor test is off on entry; EndState leaves it
    // off.
    bool clipping = false;
    if (batched_) {
        for (const DrawListBatcher::Batch& b : batcher_.Batches())
            Draw(*b.source, b.firstIndex, b.indexCount, bound, clipping);
    } else {
        for (size_t i = first_; i < list.commands.size(); ++i) {
            const UIDrawCommand& c = list.commands[i];
            Draw(c, c.firstIndex, c.indexCount, bound, clipping);
        }
    }
    EndState();
}

void InterfacePass::BeginState(int width, int height) {
    gl_.Viewport(0, 0, width, height);
    // Interface commands overlay each other in list order, so depth is neither tested nor written.
    gl_.Disable(GL_DEPTH_TEST);
    gl_.DepthMask(GL_FALSE);
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    // Alpha uses GL_ONE so that coverage adds up properly: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where GL_SRC_ALPHA would give 0.5.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    gl_.Uniform2f(screen_, static_cast<float>(width), static_cast<float>(height));
    gl_.Uniform1i(texture_, 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertices_->Id());
}

void InterfacePass::EndState() {
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.BindVertexArray(0);
    gl_.Disable(GL_BLEND);
    // A depth clear obeys this mask too, so leaving it off would keep later clears from working.
    // Depth test and culling stay disabled for the next pass to set.
    gl_.DepthMask(GL_TRUE);
}

// Drivers may put off part of a program's compilation until its first draw; this makes that draw
// ahead of real use.
void InterfacePass::WarmUp() {
    if (!program_ || !program_->Valid()) return;
    BeginState(1, 1);
    // Under this blending a fragment with alpha 0 leaves the target unchanged.
    const Color clear{1, 1, 1, 0};
    const UIVertex quad[4] = {
        {{0, 0}, {0, 0}, clear}, {{1, 0}, {1, 0}, clear}, {{1, 1}, {1, 1}, clear}, {{0, 1}, {0, 1}, clear}};
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    vertices_->Fill(GL_ARRAY_BUFFER, sizeof quad, quad);
    indices_->Fill(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices);
    uploaded_ = false;  // what was uploaded is gone
    gl_.BindTexture(GL_TEXTURE_2D, textures_.White().id);
    gl_.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    EndState();
}

void InterfacePass::Draw(const UIDrawCommand& c, uint32_t first, uint32_t count, GLuint& bound,
                         bool& clipping) {
    if (count == 0) return;
    if (c.clip) {
        // Rounded outwards so partly covered pixels stay visible: x 10.4 with width 5.2 ends at
        // 15.6 and becomes 10 to 16.
        const int x0 = static_cast<int>(std::floor(c.clipRect.x));
        const int y0 = static_cast<int>(std::floor(c.clipRect.y));
        const int x1 = static_cast<int>(std::ceil(c.clipRect.x + c.clipRect.z));
        const int y1 = static_cast<int>(std::ceil(c.clipRect.y + c.clipRect.w));
        // This also keeps negative sizes from glScissor, which rejects them with GL_INVALID_VALUE.
        if (x1 <= x0 || y1 <= y0) return;  // nothing shows through an empty clip
        if (!clipping) gl_.Enable(GL_SCISSOR_TEST);
        gl_.Scissor(x0, y0, x1 - x0, y1 - y0);
        clipping = true;
    } else if (clipping) {
        gl_.Disable(GL_SCISSOR_TEST);
        clipping = false;
    }
    const GLuint tex = textures_.Get(c.texture).id;
    // bound and clipping live in Render and carry over between calls, so neighbours with the same
    // texture bind it once.
    if (tex != bound) {
        gl_.BindTexture(GL_TEXTURE_2D, tex);
        bound = tex;
    }
    // With an index buffer bound, the last argument is a byte offset: first = 6 gives 24.
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
    ++drawCalls_;
}

}  // namespace eng
