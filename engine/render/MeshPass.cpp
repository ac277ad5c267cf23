/*
 * Draws the scene's items as instanced runs, each with a shader variant chosen from its material,
 * texture and mesh. Gather groups the items of one kind and uploads their instances; Draw walks
 * the runs that the last Gather of that kind left, so Gather has to come first. Draw changes
 * program, material and texture only where they differ from the run before. A stamp counted up per
 * Draw tells which programs already hold the current view's uniforms.
 */
#include "engine/render/MeshPass.h"

#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/InstanceBuffer.h"
#include "engine/render/MeshCache.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {
// Unit 0 takes the material textures, so the shadow map stays bound while they change.
constexpr GLint kShadowUnit = 1;
}

MeshPass::MeshPass(const GlFunctions& gl, MeshCache& meshes, TextureCache& textures)
    : gl_(gl), meshes_(meshes), textures_(textures), layers_{Layer(gl), Layer(gl)} {}

MeshPass::~MeshPass() = default;

bool MeshPass::Prepare() {
    bool ok = true;
    // Walks every combination of flag bits and skips those Draw never asks for, such as 6 (kCutout
    // with kShadows but no kLit). Of the 32, 15 are built: three ways to light, times one
    // untextured and four textured ones.
    for (int v = 0; v < kVariantCount; ++v) {
        if ((v & kShadows) && !(v & kLit)) continue;      // unlit surfaces ignore the light and its shadow
        if ((v & kCutout) && !(v & kTextured)) continue;  // only a texture has holes
        if ((v & kVertexTexel) && !(v & kTextured)) continue;
        // Called before `ok` is looked at, so one failed variant does not keep the others from
        // being built.
        const Program* p = Get(v);
        ok = ok && p && p->shader->Valid();
    }
    return ok;
}

// Builds the variant at its first use. The shader object stays even when it is not valid, so a
// failed variant gives null each time without being compiled again.
MeshPass::Program* MeshPass::Get(int variant) {
    Program& p = programs_[variant];
    if (!p.shader) {
        std::string defines;
        if (variant & kLit) defines += "#define LIT 1\n";
        if (variant & kCutout) defines += "#define CUTOUT 1\n";
        if (variant & kShadows) defines += "#define SHADOWS 1\n";
        if (variant & kTextured) defines += "#define TEXTURED 1\n";
        if (variant & kVertexTexel) defines += "#define VERTEX_TEXEL 1\n";
        p.shader = std::make_unique<ShaderProgram>(gl_, "mesh/" + std::to_string(variant),
                                                   shaders::kMeshVertex, shaders::kMeshFragment, defines);
        const ShaderProgram& s = *p.shader;
        p.viewProj = s.Location("uViewProj");
        p.color = s.Location("uColor");
        p.texture = s.Location("uTexture");
        p.lightDir = s.Location("uLightDir");
        p.lightColor = s.Location("uLightColor");
        p.ambient = s.Location("uAmbient");
        p.cameraPos = s.Location("uCameraPos");
        p.specular = s.Location("uSpecular");
        p.shadowMatrix = s.Location("uShadowMatrix");
        p.shadowOffset = s.Location("uShadowNormalOffset");
        p.shadowMap = s.Location("uShadowMap");
        p.shadowTexel = s.Location("uShadowTexel");
    }
    return p.shader->Valid() ? &p : nullptr;
}

// The program has to be in use already, as glUniform writes to the current one. GL ignores
// location -1, so uniforms that a variant lacks need no check here.
void MeshPass::SetViewUniforms(Program& p, const RenderView& view, const SceneLight& light,
                               const ShadowInfo& shadow) {
    gl_.UniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    gl_.Uniform1i(p.texture, 0);
    gl_.Uniform3f(p.lightDir, light.direction.x, light.direction.y, light.direction.z);
    gl_.Uniform3f(p.lightColor, light.color.x, light.color.y, light.color.z);
    gl_.Uniform3f(p.ambient, light.ambient.x, light.ambient.y, light.ambient.z);
    gl_.Uniform3f(p.cameraPos, view.position.x, view.position.y, view.position.z);
    gl_.UniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadow.matrix));
    gl_.Uniform1f(p.shadowOffset, shadow.normalOffset);
    gl_.Uniform1i(p.shadowMap, kShadowUnit);
    gl_.Uniform1f(p.shadowTexel, shadow.texel);
    p.stamp = stamp_;
}

// Follows the variant choice in Draw: a texture with holes discards only when it is looked up per
// fragment, not when the mesh has one texel per triangle.
bool MeshPass::Discards(const DrawItem& item) {
    if (!item.material->texture || !textures_.Get(item.material->texture).holes) return false;
    const GpuMesh* mesh = meshes_.Get(*item.mesh);
    return !mesh || !mesh->uvPerTriangle;
}

// The opaque sort key is a pair whose false orders before true: a solid run at depth 9 still goes
// before a discarding one at depth 2. Transparent runs keep the order given, because blending
// depends on it.
void MeshPass::Gather(const std::vector<const DrawItem*>& ordered, bool transparent) {
    Layer& layer = layers_[transparent ? 1 : 0];
    layer.batches.Build(ordered, false);
    // Opaque runs nearest first: hidden fragments fail the depth test before they are shaded. Runs that
    // discard go after the rest: they write depth only once shaded, and the solid surfaces drawn before
    // them hide most of what they would shade in vain (the tile faces under other tiles).
    if (!transparent)
        layer.batches.SortRuns(
            [this](const DrawItem* item) { return std::pair(Discards(*item), item->viewDepth); });
    layer.instances.Upload(layer.batches.Instances());
}

void MeshPass::Draw(const RenderView& view, const SceneLight& light, const ShadowInfo& shadow,
                    bool transparent) {
    Layer& layer = layers_[transparent ? 1 : 0];
    if (layer.batches.Runs().empty()) return;
    // Makes the view uniforms of every program stale. The first Draw has stamp 1, so a program
    // fresh from Get, with stamp 0, is always filled.
    ++stamp_;
    if (transparent) {
        gl_.Enable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
        // 0.75, where the colour factors would give 0.5.
        gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces leave no depth, so they cannot hide another blended one drawn after
        // them.
        gl_.DepthMask(GL_FALSE);
    } else {
        gl_.Disable(GL_BLEND);
        gl_.DepthMask(GL_TRUE);
    }
    if (shadow.on) {
        gl_.ActiveTexture(GL_TEXTURE0 + kShadowUnit);
        gl_.BindTexture(GL_TEXTURE_2D, shadow.texture);
    }
    // The texture binds in the loop act on the active unit.
    gl_.ActiveTexture(GL_TEXTURE0);

    const Program* bound = nullptr;
    GLuint boundTexture = 0;
    const Material* boundMaterial = nullptr;
    for (const DrawRun& run : layer.batches.Runs()) {
        // A run shares one mesh and material, so its first item speaks for all.
        const GpuMesh* mesh = meshes_.Get(*run.first->mesh);
        if (!mesh || mesh->indexCount == 0) continue;
        const Material& mat = *run.first->material;
        const GpuTexture& tex = textures_.Get(mat.texture);
        int variant = 0;
        // A lit material with a holed texture under shadows gives 1 + 4 + 8 + 2 = 15 when opaque
        // and 13 when transparent, which blends its holes instead of discarding them.
        if (!mat.unlit) variant |= kLit | (shadow.on ? kShadows : 0);
        if (mat.texture) variant |= kTextured | (!transparent && tex.holes ? kCutout : 0);
        // One texel colour a triangle: no texture lookup per fragment and no discard. Blended surfaces
        // need the texel's alpha, which that colour leaves out.
        if (mat.texture && mesh->uvPerTriangle && !transparent) variant |= kVertexTexel;
        Program* p = Get(variant);
        if (!p) continue;
        if (p != bound) {
            p->shader->Use();
            // GL keeps uniform values per program, so one that comes back later in this call still
            // has the view's.
            if (p->stamp != stamp_) SetViewUniforms(*p, view, light, shadow);
            bound = p;
            // Colour and specular are stored per program too: the same material has to be sent
            // again after a switch.
            boundMaterial = nullptr;
        }
        if (&mat != boundMaterial) {
            gl_.Uniform4f(p->color, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
            gl_.Uniform1f(p->specular, mat.specular);
            boundMaterial = &mat;
        }
        if (tex.id != boundTexture) {
            gl_.BindTexture(GL_TEXTURE_2D, tex.id);
            boundTexture = tex.id;
        }
        gl_.BindVertexArray(mesh->vao);
        // Instance attribute pointers belong to the bound vertex array, so the mesh's has to be
        // bound first.
        layer.instances.Bind(run.firstInstance);
        gl_.DrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                  static_cast<GLsizei>(run.count));
        ++drawCalls_;
    }
    gl_.BindVertexArray(0);
    // glClear obeys the depth mask as well: left off, a later depth clear would do nothing.
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
}

}  // namespace eng
