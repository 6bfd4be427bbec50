/*
 * Prints the read pages into one A4 PDF. Each manual page is laid out as its own QTextDocument
 * sized to the sheet's body, so every page begins on a fresh sheet. The document's layout pages
 * are drawn one by one, each with a footer showing the page title and a running sheet number.
 * Relative image sources resolve against the page's file through the document's base URL. The
 * sheet counter runs across all pages and is returned as the total.
 */
#include "ManualPdf.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

namespace pelnor::doc {

namespace {

// The writer paints at the resolution QTextDocument lays out in, so pictures
// keep their size; text and lines stay vectors in the PDF.
constexpr int Resolution = 96;
// Height of the footer strip in pixels at Resolution, taken from the bottom of the paint area.
constexpr qreal FooterHeight = 28;

} // namespace

int WriteManualPdf(const std::vector<ManualPage>& pages, const QString& manualFolder,
                   const QString& pdfPath) {
    QDir().mkpath(QFileInfo(pdfPath).path());
    QPdfWriter writer(pdfPath);
    writer.setResolution(Resolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(18, 16, 18, 12), QPageLayout::Millimeter));
    writer.setTitle(QStringLiteral("POP3 Pelnor manual"));
    writer.setCreator(QStringLiteral("Pelnor"));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ManualError(QStringLiteral("cannot write %1").arg(pdfPath).toStdString());

    // The area inside the margins, in pixels at 96 per inch. The text body is this area minus the
    // footer strip.
    const QRectF paper = writer.pageLayout().paintRectPixels(Resolution).toRectF();
    const QSizeF body(paper.width(), paper.height() - FooterHeight);
    QFont footerFont = painter.font();
    footerFont.setPointSizeF(8);
    int sheet = 0;
    for (const ManualPage& page : pages) {
        QTextDocument document;
        QFont text = document.defaultFont();
        text.setPointSizeF(10); // the same on every build machine, whatever its desktop's font
        document.setDefaultFont(text);
        // Gives relative img sources a base, so they load from the manual folder whatever the
        // working folder is.
        document.setBaseUrl(QUrl::fromLocalFile(QDir(manualFolder).filePath(page.FileName)));
        document.setHtml(page.Html);
        document.setPageSize(body);
        // pageCount is read only after setPageSize, because the count depends on the page size.
        const int sheets = document.pageCount();
        for (int k = 0; k < sheets; ++k) {
            // The writer already stands on its first sheet, so newPage is called only from the
            // second sheet on. The post-increment also makes sheet the 1-based number printed in
            // the footer.
            if (sheet++ > 0)
                writer.newPage();
            painter.save();
            // Shifting up by k body heights and clipping to the k-th band draws just that slice at
            // the top of the sheet. With a 1000-pixel body, k=2 shows document y 2000 to 3000.
            painter.translate(0, -k * body.height());
            document.drawContents(&painter, QRectF(QPointF(0, k * body.height()), body));
            // Restores before drawing the footer, so the footer is placed in unshifted sheet
            // coordinates.
            painter.restore();
            painter.setFont(footerFont);
            painter.setPen(Qt::darkGray);
            const QRectF foot(0, body.height(), body.width(), FooterHeight);
            painter.drawText(foot, Qt::AlignLeft | Qt::AlignBottom, page.Title);
            painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom, QString::number(sheet));
        }
    }
    painter.end();
    return sheet;
}

} // namespace pelnor::doc
