#pragma once
// A picture's texture and all its mip-map levels into GL, band by band.

#include "gl_functions.h"
#include "gl_texture_image.h"

namespace velmora {

// Fills the texture bound to GL_TEXTURE_2D with the rows of rows (not empty)
// and every mip-map level below them, as GL_RGBA8, and sets its highest level.
// Each level is declared first without texels, so that the driver allocates
// the whole chain once;
// the texels follow in bands of rows as they are made. Besides the driver's
// own copy, a few rows of each level are held: a large picture costs its
// texture once, not again for a prepared image and its levels. Expects the
// unpack alignment 1 and row length 0.
void UploadTexture(const GlFunctions& gl, TextureRows& rows);

}  // namespace velmora
