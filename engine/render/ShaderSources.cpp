/*
 * Holds the GLSL bodies for meshes, silhouettes, the two outline passes and the interface, to be
 * completed with a version line and defines. In the mesh pair, defines choose the variant, and
 * both stages need the same set because their inputs and outputs depend on it. For outlines, a
 * silhouette is drawn into a mask, the rows pass turns it into horizontal distances, and the last
 * pass combines these vertically into a coloured edge.
 */
#include "engine/render/ShaderSources.h"

namespace eng::shaders {

// Model matrix, normal matrix and uv rectangle arrive as attributes, so instances can differ
// within one draw call. A uv of (0.5, 0.5) with the rectangle (0.25, 0, 0.5, 1) becomes (0.5,
// 0.5): scaled first, then offset. The cutout position (2, 2, 2) with w = 1 lies beyond the clip
// range of -1 to 1.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
layout(location = 10) in vec4 aUvRect;

uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
#ifdef VERTEX_TEXEL
uniform sampler2D uTexture;
out vec3 vTexel;
#endif
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vShadow;
#endif

void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vUv = aUv * aUvRect.zw + aUvRect.xy;
#ifdef SHADOWS
    // Look the shadow up a little off the surface: no self-shadowing speckle.
    vec3 n = normalize(vNormal);
    vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
#endif
    gl_Position = uViewProj * world;
#ifdef VERTEX_TEXEL
    // Each triangle has one uv: its colour is the texel at any corner, as a lookup per fragment gets
    // it (level 0; the uv does not change across the triangle).
    // Opaque draws only: their alpha is never read, and without it the driver keeps one interpolant
    // fewer for every triangle of the heap.
    vec4 texel = textureLod(uTexture, vUv, 0.0);
    vTexel = texel.rgb;
#ifdef CUTOUT
    // A triangle on a hole has every corner there: outside the view, nothing of it is drawn.
    if (texel.a < 0.5) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
#endif
#endif
}
)";

// Diffuse light wraps around the surface: a dot product of 1 gives 1, 0 gives 0.25 and -1 gives 0.
// Ambient and light are mixed so that a white light at full strength adds up to exactly 1. The
// shine multiplies the 32nd and 8th powers to reach 40, and step() removes it from faces turned
// away from the light. Shadow dims diffuse and shine but never ambient; points outside the map
// count as lit.
const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform vec4 uColor;
uniform sampler2D uTexture;
#ifdef VERTEX_TEXEL
in vec3 vTexel;
#endif
#ifdef LIT
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform float uSpecular;
#endif
#ifdef SHADOWS
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
#endif
out vec4 fragColor;

#ifdef SHADOWS
float ShadowFactor() {
    vec3 p = vShadow;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z <= 0.0) return 1.0;
    // Beyond the far side of the casters nothing can be in front: clamp so the cleared map reads lit.
    p.z = min(p.z, 1.0);
    // Two filtered taps a texel apart: a soft edge for half the cost of four on a software rasteriser.
    vec2 d = vec2(0.6 * uShadowTexel);
    return 0.5 * (texture(uShadowMap, vec3(p.xy - d, p.z)) + texture(uShadowMap, vec3(p.xy + d, p.z)));
}
#endif

void main() {
#if defined(VERTEX_TEXEL)
    vec4 base = uColor * vec4(vTexel, 1.0);
#elif defined(TEXTURED)
    vec4 base = uColor * texture(uTexture, vUv);
#else
    vec4 base = uColor;
#endif
#if defined(CUTOUT) && !defined(VERTEX_TEXEL)
    if (base.a < 0.5) discard;
#endif
#ifdef LIT
    // Colours are display values: square to light them in (roughly) linear space, root to show them.
    vec3 albedo = base.rgb * base.rgb;
    vec3 n = normalize(vNormal);
    float ndl = dot(n, -uLightDir);
    float wrap = ndl * 0.5 + 0.5;
    float diffuse = wrap * wrap;
#ifdef SHADOWS
    float shadow = ShadowFactor();
#else
    float shadow = 1.0;
#endif
    vec3 light = uAmbient + (vec3(1.0) - uAmbient) * uLightColor * (diffuse * shadow);
    vec3 toEye = normalize(uCameraPos - vWorld);
    vec3 h = normalize(toEye - uLightDir);
    // A power of 40 by squaring: far cheaper than pow() on a software rasteriser.
    float s2 = max(dot(n, h), 0.0);
    s2 *= s2;
    float s8 = s2 * s2;
    s8 *= s8;
    float s32 = s8 * s8;
    s32 *= s32;
    float shine = s32 * s8 * uSpecular * shadow * step(0.0, ndl);
    vec3 lin = albedo * light + uLightColor * shine;
    fragColor = vec4(sqrt(max(lin, vec3(0.0))), base.a);
#else
    fragColor = base;
#endif
}
)";

// Uses the mesh shader's locations for position and model matrix, so the same vertex and instance
// layout fits; the attributes it doesn't need are left out.
const char* const kSilhouetteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// Writes 1 so that the rows pass, which tests red against 0.5, sees covered pixels.
const char* const kSilhouetteFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Needs no vertex buffer: ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), one
// triangle that covers the whole view without a diagonal seam.
const char* const kFullscreenVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Stores the distance to the nearest mask pixel in the same row, in steps of 1/255. With a radius
// of 3, a hit two pixels away stores 2 and no hit stores 4. uRadius + 1 must not exceed 255 for a
// normalised target. Clamping x keeps the lookups inside the cleared area, since texels beyond it
// may hold old contents.
const char* const kOutlineRowsFragment = R"(
uniform sampler2D uMask;
uniform int uRadius;
uniform ivec4 uRect;  // x0, y0, x1, y1 inclusive: the area the mask was cleared in
out vec4 fragColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    int best = uRadius + 1;
    for (int dx = -uRadius; dx <= uRadius; ++dx) {
        int x = clamp(p.x + dx, uRect.x, uRect.z);
        if (texelFetch(uMask, ivec2(x, p.y), 0).r > 0.5) best = min(best, abs(dx));
    }
    fragColor = vec4(float(best) / 255.0, 0.0, 0.0, 1.0);
}
)";

// Combines row distances by Pythagoras: 3 across and 4 down give 5, and a uWidth of 4.5 then
// covers the pixel by half. Splitting the search needs two runs of 2 * uRadius + 1 fetches instead
// of their square. A row without a hit reads uRadius + 1, so uWidth must not exceed uRadius, or
// pixels with no silhouette in reach would be tinted.
const char* const kOutlineFragment = R"(
uniform sampler2D uRows;
uniform int uRadius;
uniform ivec4 uRect;
uniform float uWidth;
uniform vec4 uColor;
out vec4 fragColor;
float RowDistance(ivec2 p) { return floor(texelFetch(uRows, p, 0).r * 255.0 + 0.5); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    if (RowDistance(p) < 0.5) discard;  // inside the silhouette: the object shows
    float best = 1e6;
    for (int dy = -uRadius; dy <= uRadius; ++dy) {
        float h = RowDistance(ivec2(p.x, clamp(p.y + dy, uRect.y, uRect.w)));
        best = min(best, h * h + float(dy * dy));
    }
    float cover = clamp(uWidth + 1.0 - sqrt(best), 0.0, 1.0);
    if (cover <= 0.0) discard;
    fragColor = vec4(uColor.rgb, uColor.a * cover);
}
)";

// Positions are in the units of uScreen with the origin at the lower left: on an 800 by 600
// screen, (0, 0) maps to (-1, -1) and (400, 300) to the centre.
const char* const kInterfaceVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is multiplied like the colours but not into them, so blending has to apply it.
const char* const kInterfaceFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace eng::shaders
