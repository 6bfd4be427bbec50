#pragma once
// A plain read-only window for a message, its headers or its first lines.

#include "platform/DisplayView.h"

#include <QPlainTextEdit>

namespace pelnor {

class TextDisplayWindow : public DisplayView {
public:
    TextDisplayWindow();
    void ShowText(const std::string& caption, const std::string& text) override;

private:
    QPlainTextEdit view_;
};

} // namespace pelnor
