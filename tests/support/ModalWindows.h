#pragma once
// Acting on a modal window while the code under test waits in its exec():
// WhenModal arms a timer that finds the window by its objectName once it is
// the active modal window and runs the test's steps on it. A window the steps
// leave open is closed, so a failing test does not hang.

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace pelnor::test {

// owner: a window that may never come is watched only while owner lives.
inline void WhenModal(const std::string& name, std::function<void(QDialog&)> steps,
                      QObject* owner = nullptr) {
    auto* timer = new QTimer(owner);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, name, steps] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || dialog->objectName().toStdString() != name)
            return;
        timer->stop();
        timer->deleteLater();
        steps(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << name << " was left open";
            dialog->done(QDialog::Rejected);
        }
    });
    timer->start();
}

template <typename Widget = QWidget> Widget& Child(QWidget& parent, const char* name) {
    auto* child = parent.findChild<Widget*>(QString::fromLatin1(name));
    if (child == nullptr)
        throw std::runtime_error(std::string("no control named ") + name);
    return *child;
}

// Types into a box as a user would: it takes the focus, then the keys.
inline void TypeInto(QWidget& parent, const char* name, const QString& text) {
    auto& box = Child<QLineEdit>(parent, name);
    box.setFocus();
    QTest::keyClicks(&box, text);
}

inline void Press(QWidget& parent, const char* name) {
    QTest::mouseClick(&Child<QPushButton>(parent, name), Qt::LeftButton);
}

} // namespace pelnor::test
