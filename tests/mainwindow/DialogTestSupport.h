#pragma once
// Helpers of the settings dialog tests: a help viewer that records, the
// controls by name, and pictures of the dialogs when PELNOR_DIALOG_SHOTS names a folder.

#include "views/HelpViewer.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace pelnor::test {

class RecordingHelp : public HelpViewer {
public:
    std::vector<std::pair<int, std::string>> Requests;
    void ActivateHelp(int command, int number) override {
        Requests.emplace_back(command, std::to_string(number));
    }
    void ActivateHelpString(int command, const std::string& keyword) override {
        Requests.emplace_back(command, keyword);
    }
};

// Types text as a keyboard with any layout (or an input method) delivers it:
// one key event a character, carrying the character. QTest::keyClicks knows
// only the keys of an ASCII keyboard.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

template <typename Widget> Widget* Named(const QWidget& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr)
        ADD_FAILURE() << "no control " << name;
    return widget;
}

// The controls of a window that the keyboard reaches and that have no name for
// assistive technology (a caption, a buddy label or an accessible name), as
// "objectName (class)". Only those shown count: call it on every tab.
inline std::vector<std::string> UnnamedFocusable(QWidget& window) {
    std::vector<std::string> unnamed;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(&window))
            continue;
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(widget);
        if (!item || item->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.push_back(widget->objectName().toStdString() + " (" + widget->metaObject()->className() +
                              ")");
    }
    return unnamed;
}

// UnnamedFocusable over every tab of a window, each name once.
inline std::vector<std::string> UnnamedOnEveryTab(QWidget& window, QTabBar& tabs) {
    std::vector<std::string> unnamed;
    for (int tab = 0; tab < tabs.count(); ++tab) {
        tabs.setCurrentIndex(tab);
        for (const std::string& name : UnnamedFocusable(window))
            if (std::find(unnamed.begin(), unnamed.end(), name) == unnamed.end())
                unnamed.push_back(name);
    }
    return unnamed;
}

// The controls of a window that pressing Tab from the first of them does not
// reach, or reaches twice, before focus comes back to where it began: each as
// "objectName (class)". Counted are the controls the keyboard may focus that
// are enabled and shown; an option button counts as reached with its group.
// The window must be shown: Tab moves the real focus.
inline std::vector<std::string> MissedByTab(QWidget& window) {
    const auto label = [](const QWidget* widget) {
        return widget->objectName().toStdString() + " (" + widget->metaObject()->className() + ")";
    };
    std::vector<QWidget*> wanted;
    for (QWidget* widget : window.findChildren<QWidget*>())
        if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled() &&
            widget->isVisibleTo(&window) && widget->window() == &window && !widget->focusProxy())
            wanted.push_back(widget);
    if (wanted.empty())
        return {};
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return {"the window never became active"};
    // Start where the focus chain starts among the wanted controls.
    QWidget* start = nullptr;
    for (QWidget* widget = window.nextInFocusChain(); widget != &window; widget = widget->nextInFocusChain())
        if (std::find(wanted.begin(), wanted.end(), widget) != wanted.end()) {
            start = widget;
            break;
        }
    if (start == nullptr)
        return {"no control in the focus chain"};
    start->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == start; }))
        return {"the focus never came to " + label(start)};
    std::vector<QWidget*> reached;
    std::vector<std::string> missed;
    // A page with links takes a Tab per link before it lets the focus go on.
    constexpr int StepsInOneControl = 200;
    int stay = 0;
    for (std::size_t step = 0; step <= 2 * wanted.size() + StepsInOneControl; ++step) {
        QWidget* now = QApplication::focusWidget();
        if (now == nullptr || now->window() != &window)
            return {"the focus left the window"};
        if (step > 0 && now == start && (now != reached.back() || wanted.size() == 1))
            break;
        if (!reached.empty() && now == reached.back()) {
            if (++stay > StepsInOneControl)
                return {label(now) + " keeps the focus"};
        } else {
            stay = 0;
            if (std::find(reached.begin(), reached.end(), now) != reached.end())
                missed.push_back(label(now) + " twice");
            reached.push_back(now);
        }
        QTest::keyClick(now, Qt::Key_Tab);
    }
    // Tab enters a group of option buttons at its checked one; the arrow keys move within it.
    const auto sameGroup = [](const QWidget* a, const QWidget* b) {
        const auto* first = qobject_cast<const QRadioButton*>(a);
        const auto* second = qobject_cast<const QRadioButton*>(b);
        return first && second && first->autoExclusive() && second->autoExclusive() &&
               first->parentWidget() == second->parentWidget();
    };
    for (QWidget* widget : wanted)
        if (std::none_of(reached.begin(), reached.end(),
                         [&](QWidget* now) { return now == widget || sameGroup(now, widget); }))
            missed.push_back(label(widget));
    return missed;
}

// MissedByTab over every tab of a window: Tab reaches the controls of the page on show.
inline std::vector<std::string> MissedByTabOnEveryTab(QWidget& window, QTabBar& tabs) {
    std::vector<std::string> missed;
    for (int tab = 0; tab < tabs.count(); ++tab) {
        tabs.setCurrentIndex(tab);
        for (const std::string& name : MissedByTab(window))
            missed.push_back(tabs.tabText(tab).toStdString() + ": " + name);
    }
    return missed;
}

// The background a text box shows: white when on, grey when off.
inline QColor Background(const QLineEdit* box) {
    return box->palette().color(QPalette::Disabled, QPalette::Base);
}

// The contrast ratio of two colours (1 to 21) as the accessibility guidelines
// define it; 4.5 is the least for text that must be read.
inline double ContrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Whether the widget as painted shows any clearly blue pixel (blue text).
inline bool PaintsBlue(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.blue() - std::max(pixel.red(), pixel.green()) > 80)
                return true;
        }
    return false;
}

// The darkest pixel inside a text box's frame: its text, where it shows any.
inline QColor DarkestInside(QWidget& box) {
    const QImage image = box.grab().toImage();
    QColor darkest(255, 255, 255);
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (image.pixelColor(x, y).lightness() < darkest.lightness())
                darkest = image.pixelColor(x, y);
    return darkest;
}

// Clicks a button with the mouse; a check box or option button on its box,
// which is where its click area starts whatever the layout's width.
inline void ClickOn(QAbstractButton* button) {
    const bool box = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    QTest::mouseClick(button, Qt::LeftButton, {},
                      box ? QPoint(6, button->height() / 2) : button->rect().center());
}

// Runs act on the modal dialog named name as soon as it is shown; returns at
// once, so the caller can then open the dialog. act must close it.
inline void WhenModalShown(const char* name, std::function<void(QWidget&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal->objectName() != QLatin1String(name) || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(*modal);
    });
    timer->start();
}

// Saves the dialog's picture as <folder>/<file> when PELNOR_DIALOG_SHOTS names a folder.
inline void SaveShot(QWidget& dialog, const char* file) {
    const QString folder = qEnvironmentVariable("PELNOR_DIALOG_SHOTS");
    if (!folder.isEmpty())
        dialog.grab().save(QDir(folder).filePath(QString::fromLatin1(file)));
}

} // namespace pelnor::test
