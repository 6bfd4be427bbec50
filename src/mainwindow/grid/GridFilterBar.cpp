/*
 * The filter row over the grid. Each change of the field's text refilters the grid's rows through
 * its logic and recomputes the count. The grid's RowsShown signal refreshes the count when rows
 * change without typing. ShowCount sends CountChanged only when the wording differs from
 * countText_, so a repeat of the same numbers sends nothing.
 */
#include "mainwindow/grid/GridFilterBar.h"

#include "mainwindow/grid/MailGridWidget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

namespace pelnor {

GridFilterBar::GridFilterBar(MailGridWidget& grid, QWidget* parent)
    : QWidget(parent), grid_(grid), txtFilter_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("frameFilter"));
    txtFilter_->setObjectName(QStringLiteral("txtFilter"));
    txtFilter_->setPlaceholderText(QStringLiteral("Filter: type words to find (Ctrl+F)"));
    txtFilter_->setClearButtonEnabled(true);
    txtFilter_->setAccessibleName(QStringLiteral("Filter"));
    txtFilter_->setAccessibleDescription(
        QStringLiteral("Shows only the messages whose texts contain every word typed; Escape clears it"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtFilter_, 1);
    // Connected to textChanged rather than textEdited, so the clear button, Esc and code also
    // refilter.
    connect(txtFilter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        grid_.Logic().FilterRows(text.toStdString());
        ShowCount(grid_.Logic().MessagesShown(), grid_.Logic().Order().Total());
    });
    txtFilter_->installEventFilter(this);
    connect(&grid_, &MailGridWidget::RowsShown, this,
            [this](int shown, int total) { ShowCount(shown, total); });
}

bool GridFilterBar::eventFilter(QObject* watched, QEvent* event) {
    // Esc in the field clears it (and shows every row again); elsewhere it is the window's.
    if (watched == txtFilter_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !txtFilter_->text().isEmpty()) {
        // clear() fires textChanged, which shows every row again and empties the count. Returning
        // true keeps this Esc from the window; an Esc in an empty field passes on.
        txtFilter_->clear();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void GridFilterBar::FocusField() {
    txtFilter_->setFocus(Qt::ShortcutFocusReason);
    txtFilter_->selectAll();
}

QString GridFilterBar::ShownText(bool filtering, int shown, int total) {
    if (!filtering)
        return {};
    // The plural follows the total, not the count shown: (true, 12, 225) gives "Showing 12 of 225
    // messages", and (true, 1, 1) gives "Showing 1 of 1 message".
    return QStringLiteral("Showing %1 of %2 message%3").arg(shown).arg(total).arg(total == 1 ? "" : "s");
}

void GridFilterBar::ShowCount(int shown, int total) {
    // Filtering is judged on the trimmed text, so a field of blanks reports no count.
    QString text = ShownText(!txtFilter_->text().trimmed().isEmpty(), shown, total);
    if (text == countText_)
        return;
    countText_ = std::move(text);
    emit CountChanged(countText_);
}

} // namespace pelnor
