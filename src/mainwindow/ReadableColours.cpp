/*
 * Measures how well two colours contrast and, on a dark theme, moves a fixed text colour toward
 * white until it reads against the window. Luminance and ContrastRatio give the relative luminance
 * and contrast ratio. ReadableOn uses them to step a colour toward white or black, and
 * PaintTextColour puts the result into a widget's active and inactive text.
 */
#include "mainwindow/ReadableColours.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace pelnor {

namespace {

double Luminance(const QColor& colour) {
    const auto linear = [](double v) {
        // This removes the sRGB gamma from each channel before the channels are weighted. Below
        // 0.03928 the curve is a straight line.
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

QColor Mixed(const QColor& colour, const QColor& toward, double share) {
    // Each channel is a rounded straight blend. Share 0.5 from 0 toward 255 gives 127.5, which
    // rounds to 128.
    const auto mix = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return QColor(mix(colour.red(), toward.red()), mix(colour.green(), toward.green()),
                  mix(colour.blue(), toward.blue()));
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The +0.05 keeps the ratio finite. Black on white gives 1.05 / 0.05 = 21, and two identical
    // colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkTheme(const QPalette& palette) {
    // A window luminance below 0.18 counts as dark. ReadableOn uses the same cut to choose whether
    // to mix toward white or black.
    return Luminance(palette.color(QPalette::Active, QPalette::Window)) < 0.18;
}

QColor ReadableOn(const QColor& colour, const QColor& background) {
    constexpr double Least = 4.5;
    if (ContrastRatio(colour, background) >= Least)
        return colour;
    const QColor toward = Luminance(background) < 0.18 ? QColor(255, 255, 255) : QColor(0, 0, 0);
    // The mix moves in twenty steps of 5%, and the first one that reaches 4.5 is returned, so the
    // colour moves no further than needed. Step 20 is the target colour itself.
    for (int step = 1; step <= 20; ++step) {
        const QColor mixed = Mixed(colour, toward, step / 20.0);
        if (ContrastRatio(mixed, background) >= Least)
            return mixed;
    }
    return toward;
}

void PaintTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    // A light theme is what the colours were chosen for: they stay exactly as designed.
    const QColor readable =
        IsDarkTheme(palette) ? ReadableOn(colour, palette.color(QPalette::Active, QPalette::Window)) : colour;
    // Both groups get the same colour so the text does not change when the window loses focus.
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, readable);
    widget->setPalette(palette);
}

} // namespace pelnor
