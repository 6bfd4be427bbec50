#pragma once
// A combo box whose list is always shown under its text box: choosing an item
// puts its text into the box. Its items are shown in the order given.

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;

namespace pelnor {

class SimpleCombo : public QWidget {
    Q_OBJECT

public:
    explicit SimpleCombo(const QString& name, QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    void SetItems(const QStringList& items);
    QStringList Items() const;
    QLineEdit* Edit() const { return edit_; }
    QListWidget* List() const { return list_; }

signals:
    // The user changed the box's text: typed, deleted or pasted. Choosing an
    // item, and keys that move the focus or the cursor, are no edit.
    void Edited();

private:
    QLineEdit* edit_;
    QListWidget* list_;
};

} // namespace pelnor
