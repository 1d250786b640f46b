// The swatch picture: one shape tinted with the swatch's colour when it is drawn, instead of a
// picture per colour. The layers are laid over each other as the art was drawn, with the same
// rounding, so every colour shows exactly the picture it was drawn as.
#pragma once

#include <memory>

#include "platform/Drawing.h"

// The layers, from the resources "SwatchWell" and "SwatchMasks"; none until they are loaded.
struct SwatchArt {
    std::unique_ptr<platform::Surface> well;  // everything under the paint, the star's yellow included
    std::unique_ptr<platform::Surface>
        masks;  // coverages: red the paint, green its outline, blue the star's outline
};
extern SwatchArt SwatchLayers;

void LoadSwatchArt();
void DeleteSwatchArt();

inline constexpr int kSwatchPictureWidth = 128;  // columns 0-63 the plain look, 64-127 the highlighted one
inline constexpr int kSwatchPictureHeight = 64;

// The whole picture of colour index `color` (1-224); none while the layers are missing.
std::unique_ptr<platform::Surface> SwatchPicture(int color);

// Copies the plain or the highlighted half of the picture of `color` into rect of the canvas;
// draws nothing while the layers are missing.
void DrawSwatch(platform::Canvas& canvas, platform::Rect rect, int color, bool highlighted);
