#pragma once
// The main window's placement as pelnor.ini reads and writes it, in twips.
// The reader moves and sizes the window at once; the writer takes the normal
// state's placement back. Failures to move or size are ignored by the reader.

namespace pelnor {

namespace WindowState {
constexpr int Normal = 0;
constexpr int Minimised = 1;
constexpr int Maximised = 2;
} // namespace WindowState

class MainWindowFrame {
public:
    virtual ~MainWindowFrame() = default;
    virtual int State() const = 0; // a WindowState value
    virtual void SetState(int state) = 0;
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
    int StateValue = WindowState::Normal;
    int TopValue = 0, LeftValue = 0, WidthValue = 9600, HeightValue = 4800;
    int State() const override { return StateValue; }
    void SetState(int state) override { StateValue = state; }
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
