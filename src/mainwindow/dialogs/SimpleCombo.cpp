/*
 * A text box stacked directly over a list, with no margins or spacing between them, so the pair
 * reads as one control. The box is the focus proxy, so focusing the combo puts the cursor in the
 * text. Only QLineEdit::textEdited is passed on as Edited; Qt raises it for the user's own edits,
 * not for setText, so neither SetText nor choosing a list item counts as an edit.
 */
#include "mainwindow/dialogs/SimpleCombo.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace pelnor {

SimpleCombo::SimpleCombo(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(name + QStringLiteral("Text"));
    list_ = new QListWidget(this);
    list_->setObjectName(name + QStringLiteral("List"));
    layout->addWidget(edit_);
    layout->addWidget(list_);
    setFocusProxy(edit_);
    connect(edit_, &QLineEdit::textEdited, this, &SimpleCombo::Edited);
    // A chosen item's text replaces the box's text. An empty current text, as when the list is
    // cleared or loses its current item, leaves the box as it was.
    connect(list_, &QListWidget::currentTextChanged, edit_, [this](const QString& text) {
        if (!text.isEmpty())
            edit_->setText(text);
    });
}

QString SimpleCombo::Text() const {
    return edit_->text();
}

void SimpleCombo::SetText(const QString& text) {
    edit_->setText(text);
}

void SimpleCombo::SetItems(const QStringList& items) {
    // While the list is emptied and refilled, currentTextChanged is blocked so the box keeps what
    // it holds.
    const QSignalBlocker quiet(list_); // refilling chooses nothing
    list_->clear();
    list_->addItems(items);
}

QStringList SimpleCombo::Items() const {
    QStringList items;
    for (int row = 0; row < list_->count(); ++row)
        items << list_->item(row)->text();
    return items;
}

} // namespace pelnor
