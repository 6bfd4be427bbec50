#pragma once
// Helpers of the settings dialog tests: a help viewer that records, the
// controls by name, and pictures of the dialogs when PELNOR_DIALOG_SHOTS names a folder.

#include "platform/HelpViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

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

template <typename Widget> Widget* Named(const QWidget& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr)
        ADD_FAILURE() << "no control " << name;
    return widget;
}

// The background a text box shows: white when on, grey when off.
inline QColor Background(const QLineEdit* box) {
    return box->palette().color(QPalette::Disabled, QPalette::Base);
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
