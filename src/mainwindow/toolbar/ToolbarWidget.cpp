// picToolbar: construction, faces and painting.
#include "mainwindow/toolbar/ToolbarWidget.h"

#include "failure/ErrorTrap.h"
#include "mainwindow/pictures/Pictures.h"
#include "mainwindow/toolbar/ToolTipWindow.h"
#include "mainwindow/toolbar/ToolbarAccessible.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <numeric>

namespace pelnor {

namespace {
constexpr int ToolbarWidth = 495 + ToolbarFaceSize; // to the right edge of the last face
} // namespace

ToolbarWidget::ToolbarWidget(FatalErrorReporter& reporter, QWidget* parent)
    : QWidget(parent), reporter_(reporter), control_(*this) {
    setObjectName("picToolbar");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedHeight(ToolbarFaceSize);
    setMinimumWidth(ToolbarWidth);
    timer1_.setObjectName("Timer1");
    timer1_.setInterval(ToolbarIdleInterval);
    connect(&timer1_, &QTimer::timeout, this, &ToolbarWidget::Timer1_Timer);
    elapsed_.start();
    // The static initializer runs once per process, so the factory is installed by the first
    // toolbar built and never again.
    static const bool accessible = [] {
        QAccessible::installFactory(ToolbarAccessibleFactory);
        return true;
    }();
    (void)accessible;
    // All buttons start up.
    for (int button = 0; button < ToolbarButtonCount; ++button)
        control_.ChangeToolbarButton(button, ToolbarButtonState::Up);
}

ToolbarWidget::~ToolbarWidget() = default;

QSize ToolbarWidget::sizeHint() const {
    return QSize(ToolbarWidth, ToolbarFaceSize);
}

void ToolbarWidget::ChangeToolbarButton(int button, int state) {
    Trapped(reporter_, "frmMain", "ChangeToolbarButton",
            [&] { control_.ChangeToolbarButton(button, state); });
}

void ToolbarWidget::PressButton(int button) {
    Trapped(reporter_, "frmMain", "picToolbar_Press", [&] { control_.Press(button); });
}

void ToolbarWidget::StartTimer1(int intervalMs) {
    timer1_.start(intervalMs);
}

void ToolbarWidget::DrawToolbarFace(int button, int state, bool disconnectFace) {
    // Only records what to paint; the rising sequence number lets paintEvent repeat the drawing
    // order, so the face drawn last covers the one-pixel overlap with its neighbour.
    drawn_[button] = DrawnFace{state, disconnectFace, ++drawings_};
    update(QRect(ToolbarButtonLeft(button), 0, ToolbarFaceSize, ToolbarFaceSize));
}

const QPixmap& ToolbarWidget::Face(int button, int state, bool disconnectFace) {
    const qreal ratio = devicePixelRatioF();
    // Cached faces are rendered for one device pixel ratio; on a screen with another ratio the
    // cache is emptied and faces are made again.
    if (ratio != facesRatio_) {
        faces_.clear();
        facesRatio_ = ratio;
    }
    // One key per button, state (0 to 2) and disconnect flag, e.g. button 4 in state 1 without
    // disconnect gives (4*3+1)*2+0 = 26, and with it 27.
    const int key = (button * 3 + state) * 2 + (disconnectFace ? 1 : 0);
    auto found = faces_.find(key);
    if (found == faces_.end())
        found = faces_
                    .emplace(key,
                             ToolbarFace(button, static_cast<ToolbarFaceState>(state), disconnectFace, ratio))
                    .first;
    return found->second;
}

void ToolbarWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // WA_OpaquePaintEvent leaves old pixels in the damaged area, so it is filled grey before the
    // faces go on.
    painter.fillRect(event->rect(), ToolbarGrey());
    std::array<int, ToolbarButtonCount> order;
    std::iota(order.begin(), order.end(), 0);
    // Sorted by last drawing, oldest first; a button never drawn keeps sequence 0 and is painted
    // before all others.
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return drawn_[a].Sequence < drawn_[b].Sequence; });
    for (int button : order) {
        const QRect place(ToolbarButtonLeft(button), 0, ToolbarFaceSize, ToolbarFaceSize);
        // Only faces touching the damaged area are drawn.
        if (place.intersects(event->rect()))
            painter.drawPixmap(place.topLeft(),
                               Face(button, drawn_[button].State, drawn_[button].Disconnect));
    }
}

void ToolbarWidget::SetTimerInterval(int milliseconds) {
    timer1_.setInterval(milliseconds);
}

double ToolbarWidget::NowSeconds() {
    // A clock set through SetClock takes precedence; otherwise it gives seconds since construction
    // from the monotonic elapsed timer.
    if (seconds_)
        return seconds_();
    return elapsed_.nsecsElapsed() / 1e9;
}

void ToolbarWidget::RunToolbarCommand(ToolbarCommand command) {
    // The command chosen by the control leaves the widget as a Qt signal for whatever is connected
    // to it.
    emit CommandTriggered(command);
}

} // namespace pelnor
