// Paints one listed placeholder image.
#pragma once

#include "Canvas.h"
#include "ImageList.h"
#include "TextPainter.h"

namespace assetgen {

Canvas paintPlaceholder(const ImageSpec& spec, TextPainter& text);

// A bordered, labelled rectangle: the look of box images and of atlas regions.
void paintLabelledBox(Canvas& canvas, int x, int y, int w, int h, Rgba fill,
                      const std::string& label, TextPainter& text);

}  // namespace assetgen
