#include "mainwindow/TextDisplayWindow.h"

#include "platform/qt/QtText.h"

#include <QFontDatabase>

namespace pelnor {

TextDisplayWindow::TextDisplayWindow() {
    view_.setObjectName(QStringLiteral("frmDisplay"));
    view_.setReadOnly(true);
    view_.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view_.resize(700, 500);
}

void TextDisplayWindow::SetDisplayCaption(const std::string& caption) {
    view_.setWindowTitle(ToQt(caption));
}

void TextDisplayWindow::ShowText(const std::string& caption, const std::string& text) {
    recordedCaption_ = caption;
    view_.setWindowTitle(ToQt(caption));
    view_.setPlainText(ToQt(text));
    view_.show();
    view_.raise();
    view_.activateWindow();
}

} // namespace pelnor
