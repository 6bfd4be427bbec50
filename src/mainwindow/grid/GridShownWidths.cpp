// grdMail's column widths: given and kept in twips, shown in pixels. The design
// twips were made for a narrower font than a Linux desktop's (or a HiDPI one's),
// so the columns of numbers, sizes, dates and times are shown at least as wide
// as their widest value needs in the grid's font, in bold (a new message's row).
#include "mainwindow/grid/MailGridWidget.h"

#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace pelnor {

namespace {

bool IsTextColumn(GridColumn role) {
    return role == GridColumn::To || role == GridColumn::EnvTo || role == GridColumn::From ||
           role == GridColumn::EnvFrom || role == GridColumn::Subject;
}

// Pixels of the widest value the grid writes in a fixed column; 0 for the picture columns.
int WidestValue(GridColumn role, const QFontMetricsF& metrics) {
    // The widest of the digits: a font's digits need not all be as wide.
    QChar digit = QLatin1Char('0');
    for (char d = '1'; d <= '9'; ++d)
        if (metrics.horizontalAdvance(QLatin1Char(d)) > metrics.horizontalAdvance(digit))
            digit = QLatin1Char(d);
    const auto digits = [&](int count) { return QString(count, digit); };
    qreal width = 0;
    switch (role) {
    case GridColumn::Number: // up to 32767
        width = metrics.horizontalAdvance(digits(5));
        break;
    case GridColumn::Size: // a blank and up to nine digits
        width = metrics.horizontalAdvance(QLatin1Char(' ') + digits(9));
        break;
    case GridColumn::Time: // "hh:mm"
        width = metrics.horizontalAdvance(digits(2) + QLatin1Char(':') + digits(2));
        break;
    case GridColumn::Date: // "dd Mmm yy"
        for (const char* month :
             {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"})
            width = std::max(width,
                             metrics.horizontalAdvance(digits(2) + QLatin1Char(' ') + QLatin1String(month) +
                                                       QLatin1Char(' ') + digits(2)));
        break;
    default:
        break;
    }
    return static_cast<int>(std::ceil(width));
}

} // namespace

// The pixels a fixed column needs for its widest value and its header text.
int MailGridWidget::ContentPixels(int position) const {
    const GridColumn role = roles_.at(static_cast<std::size_t>(position));
    QFont bold = font();
    bold.setBold(true);
    const int value = WidestValue(role, QFontMetricsF(bold));
    if (value == 0)
        return 0;
    // An item's text keeps a margin on either side; the grid line takes a pixel.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int cell = value + 2 * margin + (showGrid() ? 1 : 0);
    const QString header = TextAt(0, position);
    const int headerMargin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
    const int title = header.isEmpty() ? 0
                                       : QFontMetrics(horizontalHeader()->font()).horizontalAdvance(header) +
                                             2 * headerMargin;
    return std::max(cell, title);
}

void MailGridWidget::ShowColumnWidths() {
    const std::size_t count = std::min(twips_.size(), static_cast<std::size_t>(ColumnCount()));
    std::vector<int> pixels(count);
    int extra = 0;
    int textColumns = 0;
    for (std::size_t i = 0; i < count; ++i) {
        pixels[i] = std::max(0, TwipsToPixels(twips_[i]));
        if (IsTextColumn(roles_[i])) {
            ++textColumns;
            continue;
        }
        const int wanted = ContentPixels(static_cast<int>(i));
        if (wanted > pixels[i]) {
            extra += wanted - pixels[i];
            pixels[i] = wanted;
        }
    }
    // The text columns give up those pixels between them, so the row stays as
    // wide as its twips made it; none gives up more than half of itself.
    int k = 0;
    for (std::size_t i = 0; i < count && textColumns > 0; ++i) {
        if (!IsTextColumn(roles_[i]))
            continue;
        const int share = extra / textColumns + (k++ < extra % textColumns ? 1 : 0);
        pixels[i] -= std::min(share, pixels[i] / 2);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const int position = static_cast<int>(i);
        if (columnWidth(position) != pixels[i])
            setColumnWidth(position, pixels[i]);
        shown_[i] = pixels[i];
    }
}

int MailGridWidget::ColumnWidth(int position) const {
    const int pixels = columnWidth(position);
    const auto i = static_cast<std::size_t>(position);
    // A column still shown as it was given reports the twips it was given.
    if (i < shown_.size() && pixels == shown_[i])
        return twips_[i];
    return pixels * TwipsPerPixel;
}

void MailGridWidget::SetColumnWidth(int position, int twips) {
    const auto i = static_cast<std::size_t>(position);
    if (position < 0 || i >= twips_.size())
        return;
    twips_[i] = twips;
    ShowColumnWidths();
}

// Widths the user dragged are the columns' widths from now on.
void MailGridWidget::KeepDraggedWidths() {
    for (std::size_t i = 0; i < shown_.size() && i < static_cast<std::size_t>(ColumnCount()); ++i) {
        const int pixels = columnWidth(static_cast<int>(i));
        if (pixels != shown_[i]) {
            twips_[i] = pixels * TwipsPerPixel;
            shown_[i] = pixels;
        }
    }
}

void MailGridWidget::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        ShowColumnWidths();
}

} // namespace pelnor
