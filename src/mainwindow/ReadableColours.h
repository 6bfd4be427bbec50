#pragma once
// The program's fixed colours (blue captions, white and grey text boxes) were
// chosen for a light desktop. On a dark theme they would give dark text on a
// dark window or white boxes with light text; these keep each colour where it
// reads well and move it, or take the theme's own, where it would not.

#include <QColor>
#include <QPalette>

class QWidget;

namespace pelnor {

// The contrast ratio of two colours (1 to 21) as the accessibility guidelines
// define it; 4.5 is the least for text that must be read.
double ContrastRatio(const QColor& a, const QColor& b);

// Whether the palette's windows are dark (a dark desktop theme).
bool IsDarkTheme(const QPalette& palette);

// The colour itself when it reads on the background (contrast 4.5 or more),
// else the colour mixed with white (on a dark background) or black (on a light
// one) just enough to read: the program's blue stays blue, a paler one.
QColor ReadableOn(const QColor& colour, const QColor& background);

// Gives the widget's text the colour while it is enabled (the disabled group
// keeps the style's grey); on a dark theme the colour is first made readable on
// the widget's window colour.
void PaintTextColour(QWidget* widget, const QColor& colour);

} // namespace pelnor
