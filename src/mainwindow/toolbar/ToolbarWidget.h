#pragma once
// picToolbar: the main window's toolbar, one painted widget with 19 buttons.
// The rules live in ToolbarControl; this widget paints the faces, feeds it the
// mouse and Timer1, shows frmToolTip and emits the chosen commands.

#include "maillist/ToolbarControl.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <string>

namespace pelnor {

class FatalErrorReporter;
class ToolTipWindow;

class ToolbarWidget : public QWidget, private ToolbarSurface {
    Q_OBJECT
public:
    explicit ToolbarWidget(FatalErrorReporter& reporter, QWidget* parent = nullptr);
    ~ToolbarWidget() override;

    // Draws a button in a state: 0 up, 1 down, 2 disabled.
    void ChangeToolbarButton(int button, int state);
    int ButtonState(int button) const { return control_.ButtonState(button); }
    // Button 0 shows and runs Disconnect while set; the face changes at its next drawing.
    bool ToolbarConnected() const { return control_.ToolbarConnected(); }
    void SetToolbarConnected(bool connected) { control_.SetToolbarConnected(connected); }

    // Shows text beside the pointer, or hides the tooltip when text is empty.
    void DisplayTooltip(const std::string& text);
    void HideToolTip() { DisplayTooltip(""); }
    void ShowToolbar(bool visible) { setVisible(visible); }
    // A press through assistive technology: what a click in the button runs.
    void PressButton(int button);

    // Timer1 of the main window, which drives the tooltips.
    void StartTimer1(int intervalMs);
    QTimer& Timer1() { return timer1_; }
    void Timer1_Timer();

    // How the tick learns about the pointer and the time; tests replace them.
    using PointerProbe = std::function<ToolbarPointer()>;
    void SetPointerProbe(PointerProbe probe) { probe_ = std::move(probe); }
    void SetClock(std::function<double()> seconds) { seconds_ = std::move(seconds); }

    const ToolbarControl& Control() const { return control_; }
    // Null until the first tooltip is shown.
    ToolTipWindow* frmToolTip() const { return toolTip_; }

    QSize sizeHint() const override;

signals:
    void CommandTriggered(pelnor::ToolbarCommand command);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // ToolbarSurface
    void DrawToolbarFace(int button, int state, bool disconnectFace) override;
    void ShowTooltipWindow(const std::string& text) override;
    void HideTooltipWindow() override;
    void SetTimerInterval(int milliseconds) override;
    double NowSeconds() override;
    void RunToolbarCommand(ToolbarCommand command) override;

    ToolbarPointer ProbePointer() const;
    const QPixmap& Face(int button, int state, bool disconnectFace);

    // Faces within a group overlap by one pixel column; as on a canvas that
    // keeps its drawing, the face drawn last shows there.
    struct DrawnFace {
        int State = 0;
        bool Disconnect = false;
        unsigned long Sequence = 0;
    };

    FatalErrorReporter& reporter_;
    ToolbarControl control_;
    std::array<DrawnFace, ToolbarButtonCount> drawn_{};
    unsigned long drawings_ = 0;
    std::map<int, QPixmap> faces_;
    qreal facesRatio_ = 0;
    QTimer timer1_;
    QElapsedTimer elapsed_;
    PointerProbe probe_;
    std::function<double()> seconds_;
    ToolTipWindow* toolTip_ = nullptr;
};

} // namespace pelnor
