#pragma once
// A dark desktop palette and the check that every text of a window reads
// against what it is drawn on (contrast 4.5:1 or more), read from the palette
// roles each kind of widget paints with.

#include "mainwindow/DialogTestSupport.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include <cstdio>
#include <string>
#include <vector>

namespace pelnor::test {

inline QPalette DarkPalette() {
    QPalette dark;
    const QColor window(45, 45, 48), base(30, 30, 30), text(230, 230, 230), dim(128, 128, 128);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Button, window);
        const QColor shown = group == QPalette::Disabled ? dim : text;
        dark.setColor(group, QPalette::WindowText, shown);
        dark.setColor(group, QPalette::Text, shown);
        dark.setColor(group, QPalette::ButtonText, shown);
    }
    return dark;
}

// The texts of a window drawn with too little contrast, as "name: ratio". Greyed
// controls are left out (the guidelines exempt controls that are off); a text
// box that the program paints grey when switched off still shows its value, so
// it counts.
inline std::vector<std::string> LowContrastTexts(QWidget& window) {
    std::vector<std::string> low;
    const auto check = [&](QWidget* widget, QPalette::ColorRole text, QPalette::ColorRole background) {
        const QPalette::ColorGroup group = widget->isEnabled() ? QPalette::Active : QPalette::Disabled;
        const double ratio =
            ContrastRatio(widget->palette().color(group, text), widget->palette().color(group, background));
        if (ratio < 4.5) {
            char shown[16];
            std::snprintf(shown, sizeof shown, "%.2f", ratio);
            low.push_back(widget->objectName().toStdString() + ": " + shown);
        }
    };
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        // A box switched off by the program's own painting promises a readable value; one the
        // style greys is an inactive control like a greyed caption.
        const bool box = qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
                         qobject_cast<QTextEdit*>(widget);
        if (box && (widget->isEnabled() || widget->testAttribute(Qt::WA_SetPalette)))
            check(widget, QPalette::Text, QPalette::Base);
        else if (box || !widget->isEnabled())
            continue;
        else if (qobject_cast<QPushButton*>(widget))
            check(widget, QPalette::ButtonText, QPalette::Button);
        else if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
                 qobject_cast<QGroupBox*>(widget))
            check(widget, QPalette::WindowText, QPalette::Window);
    }
    return low;
}

// Every tab of every tab widget in the window, checked in turn.
inline std::vector<std::string> LowContrastOnEveryTab(QWidget& window) {
    std::vector<std::string> low = LowContrastTexts(window);
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            for (const std::string& text : LowContrastTexts(window))
                low.push_back(text);
        }
    return low;
}

// Sets the dark palette for as long as it lives.
class DarkPaletteInUse {
public:
    DarkPaletteInUse() { QApplication::setPalette(DarkPalette()); }
    ~DarkPaletteInUse() { QApplication::setPalette(before_); }
    DarkPaletteInUse(const DarkPaletteInUse&) = delete;
    DarkPaletteInUse& operator=(const DarkPaletteInUse&) = delete;

private:
    QPalette before_ = QApplication::palette();
};

} // namespace pelnor::test
