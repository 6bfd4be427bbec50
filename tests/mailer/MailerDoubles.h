#pragma once
// Recording stand-ins for the window system and the program launcher.

#include "platform/ProgramLauncher.h"
#include "platform/WindowSystem.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace pelnor::test {

// A desktop of windows listed front to back; every call that changes something is recorded.
class RecordingWindowSystem : public WindowSystem {
public:
    struct Window {
        WindowId Id;
        std::string Title;
        bool Minimised = false;
    };
    std::vector<Window> Windows;
    std::vector<std::string> Calls; // "restore 2", "foreground 2", "keys ^r"
    int ListingCalls = 0;
    bool ForegroundSucceeds = true;
    bool TypingSucceeds = true;
    std::string Unavailable; // why no keys can be sent; empty: they can

    std::string WhyKeystrokesCannotBeSent() override { return Unavailable; }

    std::vector<WindowId> TopLevelWindows() override {
        ++ListingCalls;
        std::vector<WindowId> ids;
        for (const auto& window : Windows)
            ids.push_back(window.Id);
        return ids;
    }
    std::string WindowTitle(WindowId id) override { return Find(id).Title; }
    bool IsMinimised(WindowId id) override { return Find(id).Minimised; }
    bool Restore(WindowId id) override {
        Calls.push_back("restore " + std::to_string(id));
        Find(id).Minimised = false;
        return true;
    }
    bool BringToForeground(WindowId id) override {
        Calls.push_back("foreground " + std::to_string(id));
        return ForegroundSucceeds;
    }
    bool SendKeystrokes(const std::string& notation) override {
        Calls.push_back("keys " + notation);
        return TypingSucceeds;
    }

private:
    Window& Find(WindowId id) {
        for (auto& window : Windows)
            if (window.Id == id)
                return window;
        throw std::out_of_range("no such window");
    }
};

class RecordingLauncher : public ProgramLauncher {
public:
    struct Request {
        std::string File, Arguments, Directory;
        bool operator==(const Request&) const = default;
    };
    std::vector<Request> Requests;
    int Result = LaunchResult::Started;
    bool Throws = false;
    int OpenFile(const std::string& file, const std::string& arguments,
                 const std::string& directory) override {
        Requests.push_back({file, arguments, directory});
        if (Throws)
            throw std::runtime_error("launcher failed");
        return Result;
    }
};

} // namespace pelnor::test
