#pragma once

#include "platform/Clipboard.h"

namespace pelnor {

// The system clipboard through QClipboard; the text goes as Unicode plain text.
class QtClipboard : public Clipboard {
public:
    void SetText(const std::string& text) override;
};

} // namespace pelnor
