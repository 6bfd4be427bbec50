/*
 * Reads the manual's sources. ListedPages takes the reading order from pages.txt, and ReadManual
 * checks that order against the .html files present. ReadManual then reads each page and pulls its
 * title, keywords and images out of the raw text with regular expressions rather than an HTML
 * parser. Titles and keywords pass through QTextDocumentFragment, so entities and runs of blanks
 * read as a reader sees them. Every problem found throws ManualError with a message naming the
 * file to change.
 */
#include "ManualPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocumentFragment>

namespace pelnor::doc {

namespace {

// Short names for the pattern options used below. AnyLine lets a title run across line breaks.
constexpr auto Insensitive = QRegularExpression::CaseInsensitiveOption;
constexpr auto AnyLine = QRegularExpression::DotMatchesEverythingOption;

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ManualError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString());
    const QByteArray bytes = file.readAll();
    // UTF-8 unless the page's <meta charset> names another encoding.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    // decoderForHtml looks for a byte-order mark or a charset declaration. When it yields no valid
    // decoder, the bytes are taken as UTF-8.
    return decoder.isValid() ? QString(decoder.decode(bytes)) : QString::fromUtf8(bytes);
}

// The value of one attribute of a tag's text, in single, double or no quotes.
QString Attribute(const QString& tag, const QString& name) {
    // The \b before the name keeps it from matching the tail of a longer word. The three
    // alternatives cover double, single and no quotes, with one capture group each.
    const QRegularExpression pattern(
        QStringLiteral("\\b%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(name), Insensitive);
    const QRegularExpressionMatch match = pattern.match(tag);
    if (!match.hasMatch())
        return {};
    // Only the group of the alternative that matched has a start. So alt="" still has a start of 0
    // or more and returns an empty string rather than falling through.
    for (int group = 1; group <= 3; ++group)
        if (match.capturedStart(group) >= 0)
            return match.captured(group);
    return {};
}

// Entities and stray blanks as a reader sees them.
QString PlainText(const QString& html) {
    // simplified() turns a value split over several lines into single spaces.
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

QStringList ListedPages(const QString& manualFolder) {
    QStringList pages;
    const QString list = ReadText(manualFolder + QStringLiteral("/pages.txt"));
    // Lines are split on LF only, and trimmed() drops the CR left by CR LF line ends.
    for (QString line : list.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        // A byte-order mark left at the start of a line is dropped, so that line's name still
        // matches its file.
        if (line.startsWith(QChar(0xFEFF)))
            line = line.mid(1).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Names are compared exactly, so A.html and a.html count as two different pages.
        if (pages.contains(line))
            throw ManualError(QStringLiteral("pages.txt lists %1 twice").arg(line).toStdString());
        pages << line;
    }
    if (pages.isEmpty())
        throw ManualError("pages.txt lists no page");
    return pages;
}

} // namespace

QString PageTitle(const QString& html) {
    // Inverted greediness makes .* stop at the first </title>, so only the first title element
    // counts.
    static const QRegularExpression title(QStringLiteral("<title[^>]*>(.*)</title\\s*>"),
                                          Insensitive | AnyLine |
                                              QRegularExpression::InvertedGreedinessOption);
    const QRegularExpressionMatch match = title.match(html);
    return match.hasMatch() ? PlainText(match.captured(1)) : QString();
}

QStringList PageKeywords(const QString& html) {
    static const QRegularExpression meta(QStringLiteral("<meta\\b[^>]*>"), Insensitive);
    QStringList keywords;
    for (const QRegularExpressionMatch& match : meta.globalMatch(html)) {
        const QString tag = match.captured(0);
        // Only meta tags whose name is keywords, in any case, are used; charset and other meta
        // tags are skipped.
        if (Attribute(tag, QStringLiteral("name")).compare(QLatin1String("keywords"), Qt::CaseInsensitive) !=
            0)
            continue;
        // Keywords are split on ';' and cleaned as text. Blanks and repeats are dropped, and
        // first-seen order is kept: content="One; ;Two;One" gives One, Two.
        for (const QString& keyword : Attribute(tag, QStringLiteral("content")).split(QLatin1Char(';'))) {
            const QString plain = PlainText(keyword);
            if (!plain.isEmpty() && !keywords.contains(plain))
                keywords << plain;
        }
    }
    return keywords;
}

QStringList PageImages(const QString& html) {
    static const QRegularExpression image(QStringLiteral("<img\\b[^>]*>"), Insensitive);
    QStringList images;
    for (const QRegularExpressionMatch& match : image.globalMatch(html)) {
        // Sources are kept as written, once each per page. Resolving them against the page's
        // folder is ReadManual's work.
        const QString source = Attribute(match.captured(0), QStringLiteral("src"));
        if (!source.isEmpty() && !images.contains(source))
            images << source;
    }
    return images;
}

std::vector<ManualPage> ReadManual(const QString& manualFolder) {
    const QStringList listed = ListedPages(manualFolder);
    const QDir folder(manualFolder);
    // Only .html files at the folder's top level are compared with the list. A listed page in a
    // subfolder is not looked for here, but it is still read below.
    for (const QString& present : folder.entryList({QStringLiteral("*.html")}, QDir::Files))
        if (!listed.contains(present))
            throw ManualError(
                QStringLiteral("%1 is not listed in pages.txt: add it there in reading order, or remove it")
                    .arg(folder.filePath(present))
                    .toStdString());
    std::vector<ManualPage> pages;
    for (const QString& name : listed) {
        const QString path = folder.filePath(name);
        if (!QFileInfo(path).isFile())
            throw ManualError(
                QStringLiteral("pages.txt lists %1, but %2 does not exist").arg(name, path).toStdString());
        // Title, Keywords and Images start empty and are filled in by the steps below.
        ManualPage page{name, ReadText(path), {}, {}, {}};
        page.Title = PageTitle(page.Html);
        if (page.Title.isEmpty())
            page.Title = QFileInfo(name).completeBaseName(); // still reachable from the contents
        page.Keywords = PageKeywords(page.Html);
        const QString pageFolder = QFileInfo(name).path();
        for (const QString& image : PageImages(page.Html)) {
            // Joins the image to the page's folder and cleans the result. guide/a.html showing
            // ../img/x.png gives img/x.png. A source that climbs out of the manual folder starts
            // with .. and is refused below.
            const QString relative = QDir::cleanPath(pageFolder + QLatin1Char('/') + image);
            // An absolute source is refused separately. For a top-level page, /x.png cleans to
            // x.png, which would otherwise pass as a file of the folder.
            if (relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(image) ||
                !QFileInfo(folder.filePath(relative)).isFile())
                throw ManualError(QStringLiteral("%1 shows %2, which is not a file of the manual folder")
                                      .arg(name, image)
                                      .toStdString());
            page.Images << relative;
        }
        pages.push_back(page);
    }
    return pages;
}

} // namespace pelnor::doc
