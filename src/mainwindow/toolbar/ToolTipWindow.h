#pragma once
// frmToolTip: the toolbar's own tooltip window, a pale yellow box with one
// self-sizing label that never takes the focus from the main window.

#include <QFrame>
#include <QString>

class QLabel;

namespace pelnor {

class ToolTipWindow : public QFrame {
    Q_OBJECT
public:
    explicit ToolTipWindow(QWidget* parent = nullptr);

    // Shows text with the window's top 18 pixels below and its left 2 pixels
    // left of the pointer's screen position.
    void ShowText(const QString& text, QPoint pointer);
    QString Text() const;
    QLabel* lblToolTip() const { return label_; }

private:
    QLabel* label_;
};

} // namespace pelnor
