#pragma once

#include <QPainter>

namespace pelnor {

// Draws the glyph of toolbar button 0 to 18 on a 16 x 16 design grid.
void DrawToolbarGlyph(QPainter& painter, int button, bool disconnectFace);

} // namespace pelnor
