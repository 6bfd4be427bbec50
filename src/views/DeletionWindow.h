#pragma once
// frmDeleting: the non-modal wait window shown while DELE commands run. Closing
// it by any means (its Cancel button, its close box, or Unload) sets the
// session's DeletionCancelled; the session reads that flag at the next DELE reply.

namespace pelnor {

class DeletionWindow {
public:
    virtual ~DeletionWindow() = default;
    // Centred on the main window, moved up or down to stay within the screen; not modal.
    virtual void ShowCentred() = 0;
    virtual void Unload() = 0;
    virtual bool IsShown() const = 0;
};

} // namespace pelnor
