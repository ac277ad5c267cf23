#pragma once

namespace eng::shaders {

// GLSL ES 3.00 bodies; ShaderProgram adds the version line, precision and defines.

// Lit or unlit surfaces. Defines: LIT, TEXTURED, CUTOUT (discard texels under half alpha), SHADOWS.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;

// Position only: the shadow map's depth and the outline's silhouette mask (writes 1).
extern const char* const kSilhouetteVertex;
extern const char* const kSilhouetteFragment;

// A triangle covering the viewport, from gl_VertexID (no attributes).
extern const char* const kFullscreenVertex;
// Outline, pass 1: distance along the row to the nearest mask texel.
extern const char* const kOutlineRowsFragment;
// Outline, pass 2: distance to the silhouette from the row distances; coloured, soft outer edge.
extern const char* const kOutlineFragment;

// Interface quads in screen pixels.
extern const char* const kInterfaceVertex;
extern const char* const kInterfaceFragment;

}  // namespace eng::shaders
