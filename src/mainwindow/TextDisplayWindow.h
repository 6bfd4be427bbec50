#pragma once
// A plain read-only window for a message, its headers or its first lines.

#include "platform/DisplayCaption.h"
#include "platform/DisplayView.h"

#include <QPlainTextEdit>

namespace pelnor {

class TextDisplayWindow : public DisplayView, public DisplayCaption {
public:
    TextDisplayWindow();
    void ShowText(const std::string& caption, const std::string& text) override;
    // DisplayCaption: the caption of the text on show, and the one a save gives it.
    std::string RecordedCaption() override { return recordedCaption_; }
    void SetDisplayCaption(const std::string& caption) override;

private:
    QPlainTextEdit view_;
    std::string recordedCaption_;
};

} // namespace pelnor
