#pragma once
// A label whose text, when longer than the label, ends in "…" at the last
// character that fits instead of being cut off mid-word. text() stays whole.

#include <QLabel>

namespace pelnor {

class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    // The text as it is drawn in the label's present width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace pelnor
