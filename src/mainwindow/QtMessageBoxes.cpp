/*
 * Shows the program's message boxes with QMessageBox, turning its own icon, button and answer
 * values into Qt's and back. When automatic answers are asked for, Show writes the box to stderr
 * and returns the first button's answer without showing anything. AutoAnswerRequested is the
 * static check that other dialogs use to behave the same way.
 */
#include "mainwindow/QtMessageBoxes.h"

#include "platform/qt/QtText.h"

#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pelnor {

bool QtMessageBoxes::AutoAnswerRequested() {
    // Only the exact text 1 turns automatic answers on. Unset, empty, or any other text such as
    // true leaves the boxes waiting for a person.
    const char* value = std::getenv("PELNOR_TEST_AUTO_OK");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

BoxAnswer QtMessageBoxes::Show(const std::string& text, BoxIcon icon, BoxButtons buttons,
                               const std::string& title) {
    // This is the answer an unattended box gives: Yes for the Yes/No and Yes/No/Cancel sets, and
    // OK for the OK and OK/Cancel sets.
    const BoxAnswer first =
        buttons == BoxButtons::YesNo || buttons == BoxButtons::YesNoCancel ? BoxAnswer::Yes : BoxAnswer::Ok;
    if (autoAnswer_) {
        std::fprintf(stderr, "pelnor message box [%s]: %s\n", title.c_str(), text.c_str());
        // The line is flushed at once so it reaches stderr before the caller goes on.
        std::fflush(stderr);
        return first;
    }

    QMessageBox box(parent_);
    box.setWindowTitle(ToQt(title));
    box.setText(ToQt(text));
    switch (icon) {
    case BoxIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case BoxIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case BoxIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case BoxIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case BoxIcon::None:
        break;
    }
    switch (buttons) {
    case BoxButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case BoxButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case BoxButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case BoxButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return BoxAnswer::Yes;
    case QMessageBox::No:
        return BoxAnswer::No;
    case QMessageBox::Cancel:
        return BoxAnswer::Cancel;
    case QMessageBox::Ok:
        return BoxAnswer::Ok;
    // An OK-only box dismissed without a button still counts as OK. Every other button set treats
    // that as Cancel.
    default: // closed by Esc or the close box
        return buttons == BoxButtons::Ok ? BoxAnswer::Ok : BoxAnswer::Cancel;
    }
}

} // namespace pelnor
