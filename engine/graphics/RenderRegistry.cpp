/*
 * Enters each component in the registry of its own World when it is enabled and takes it out when
 * disabled; the type of `this` selects the list. The lists hold raw pointers, so a component must
 * leave before it is destroyed.
 */
#include "engine/graphics/RenderRegistry.h"

#include "engine/core/World.h"
#include "engine/graphics/Highlight.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"

namespace eng {

void MeshRenderer::OnEnable() {
    GetWorld().GetService<RenderRegistry>().Add(this);
}
// Remove drops one entry per call and Add does not look for duplicates, so the two hooks must run
// in pairs.
void MeshRenderer::OnDisable() {
    GetWorld().GetService<RenderRegistry>().Remove(this);
}

void Light::OnEnable() {
    GetWorld().GetService<RenderRegistry>().Add(this);
}
void Light::OnDisable() {
    GetWorld().GetService<RenderRegistry>().Remove(this);
}

void Highlight::OnEnable() {
    GetWorld().GetService<RenderRegistry>().Add(this);
}
void Highlight::OnDisable() {
    GetWorld().GetService<RenderRegistry>().Remove(this);
}

}  // namespace eng
