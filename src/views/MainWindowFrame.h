#pragma once
// The main window's placement as pelnor.ini reads and writes it, in twips.
// The reader moves and sizes the window at once; the writer takes the normal
// state's placement back. Failures to move or size are ignored by the reader.

namespace pelnor {

enum class WindowState { Normal = 0, Minimised = 1, Maximised = 2 };

class MainWindowFrame {
public:
    virtual ~MainWindowFrame() = default;
    virtual WindowState State() const = 0;
    virtual void SetState(WindowState state) = 0;
    // Placement in the normal state, whole twips.
    virtual int Top() const = 0;
    virtual int Left() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void MoveTop(int twips) = 0;
    virtual void MoveLeft(int twips) = 0;
    // Sizing runs with the window's own resize handling suppressed.
    virtual void SetWidthQuietly(int twips) = 0;
    virtual void SetHeightQuietly(int twips) = 0;
};

// A frame without a window: keeps the placement in memory (tests, runs without a window).
class DetachedWindowFrame : public MainWindowFrame {
public:
    WindowState StateValue = WindowState::Normal;
    int TopValue = 0, LeftValue = 0, WidthValue = 9600, HeightValue = 4800;
    WindowState State() const override { return StateValue; }
    void SetState(WindowState state) override { StateValue = state; }
    int Top() const override { return TopValue; }
    int Left() const override { return LeftValue; }
    int Width() const override { return WidthValue; }
    int Height() const override { return HeightValue; }
    void MoveTop(int twips) override { TopValue = twips; }
    void MoveLeft(int twips) override { LeftValue = twips; }
    void SetWidthQuietly(int twips) override { WidthValue = twips; }
    void SetHeightQuietly(int twips) override { HeightValue = twips; }
};

} // namespace pelnor
