#pragma once
// The filter field above grdMail: the grid shows only the rows whose texts hold
// every word typed (letter case ignored), and a count of how many of the account's
// messages that leaves goes out for the window's status row. Esc in the field clears it.

#include <QWidget>

class QLineEdit;

namespace pelnor {

class MailGridWidget;

class GridFilterBar : public QWidget {
    Q_OBJECT

public:
    GridFilterBar(MailGridWidget& grid, QWidget* parent = nullptr);

    QLineEdit* Field() const { return txtFilter_; }
    // The count last sent out: empty while nothing is filtered.
    const QString& CountText() const { return countText_; }
    // Ctrl+F: the field takes the focus with its words selected, ready to be typed over.
    void FocusField();
    // "Showing 12 of 225 messages" while words filter the rows; empty otherwise.
    static QString ShownText(bool filtering, int shown, int total);

signals:
    void CountChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowCount(int shown, int total);

    MailGridWidget& grid_;
    QLineEdit* txtFilter_;
    QString countText_;
};

} // namespace pelnor
