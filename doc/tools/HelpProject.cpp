/*
 * Builds the Qt Help sources for the manual. WriteHelpProject first makes the staging folder and
 * copies each page, and each image it shows, from the manual folder to the same relative place
 * there. It then writes pelnor.qhp from HelpProjectXml and pelnor.qhcp from CollectionProjectXml,
 * both as UTF-8. HelpProjectXml walks the pages three times, for the contents, the keyword index
 * and the file list, so the page order sets the order of each. A read or write failure throws
 * ManualError and stops the work, leaving the files already copied in place.
 */
#include "HelpProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

namespace pelnor::doc {

namespace {

// Truncates and writes in one call. A failed open and a short write both throw ManualError with
// Qt's error text.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw ManualError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()).toStdString());
}

void CopyInto(const QString& from, const QString& to) {
    // Makes the parent folder first so that an image in a subfolder, such as img/a.png, can be
    // written. A failure here is not checked on its own and shows up as the write's error.
    QDir().mkpath(QFileInfo(to).path());
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw ManualError(QStringLiteral("cannot read %1: %2").arg(from, source.errorString()).toStdString());
    WriteFile(to, source.readAll());
}

} // namespace

QString HelpProjectXml(const std::vector<ManualPage>& pages) {
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("QtHelpProject"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    xml.writeTextElement(QStringLiteral("namespace"), HelpNamespace);
    xml.writeTextElement(QStringLiteral("virtualFolder"), HelpVirtualFolder);
    xml.writeStartElement(QStringLiteral("filterSection"));

    xml.writeStartElement(QStringLiteral("toc"));
    // Each page becomes one flat section in reading order, so the contents have no nesting.
    for (const ManualPage& page : pages) {
        xml.writeEmptyElement(QStringLiteral("section"));
        xml.writeAttribute(QStringLiteral("title"), page.Title);
        xml.writeAttribute(QStringLiteral("ref"), page.FileName);
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("keywords"));
    // A keyword shared by two pages gets one entry per page, each with that page's ref. Only the
    // file list below drops repeats.
    for (const ManualPage& page : pages)
        for (const QString& keyword : page.Keywords) {
            xml.writeEmptyElement(QStringLiteral("keyword"));
            xml.writeAttribute(QStringLiteral("name"), keyword);
            xml.writeAttribute(QStringLiteral("ref"), page.FileName);
        }
    xml.writeEndElement();

    // An image shown by several pages is listed once, after the first page that shows it. Page
    // names are not checked for repeats here, because ReadManual rejects a page listed twice.
    // Example: a.html and b.html both showing img/x.png give a.html, img/x.png, b.html.
    QStringList files;
    for (const ManualPage& page : pages) {
        files << page.FileName;
        for (const QString& image : page.Images)
            if (!files.contains(image))
                files << image;
    }
    xml.writeStartElement(QStringLiteral("files"));
    for (const QString& file : files)
        xml.writeTextElement(QStringLiteral("file"), file);
    xml.writeEndElement();

    xml.writeEndElement(); // filterSection
    xml.writeEndElement(); // QtHelpProject
    xml.writeEndDocument();
    return text;
}

QString CollectionProjectXml() {
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("QHelpCollectionProject"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("docFiles"));
    // The generate entry turns pelnor.qhp into pelnor.qch, and the register entry adds that same
    // pelnor.qch to the collection. These names must match the files WriteHelpProject writes.
    xml.writeStartElement(QStringLiteral("generate"));
    xml.writeStartElement(QStringLiteral("file"));
    xml.writeTextElement(QStringLiteral("input"), QStringLiteral("pelnor.qhp"));
    xml.writeTextElement(QStringLiteral("output"), QStringLiteral("pelnor.qch"));
    xml.writeEndElement();
    xml.writeEndElement(); // generate
    xml.writeStartElement(QStringLiteral("register"));
    xml.writeTextElement(QStringLiteral("file"), QStringLiteral("pelnor.qch"));
    xml.writeEndElement();
    xml.writeEndElement(); // docFiles
    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}

void WriteHelpProject(const std::vector<ManualPage>& pages, const QString& manualFolder,
                      const QString& stageFolder) {
    const QDir manual(manualFolder);
    const QDir stage(stageFolder);
    // mkpath also succeeds when the folder already exists, so a rerun overwrites the staged files
    // in place.
    if (!QDir().mkpath(stageFolder))
        throw ManualError(QStringLiteral("cannot make the folder %1").arg(stageFolder).toStdString());
    for (const ManualPage& page : pages) {
        // Image names in Images are already relative to the manual folder, because ReadManual
        // resolves them against the page's folder. The same name therefore serves for both the
        // source and the copy.
        CopyInto(manual.filePath(page.FileName), stage.filePath(page.FileName));
        for (const QString& image : page.Images)
            CopyInto(manual.filePath(image), stage.filePath(image));
    }
    WriteFile(stage.filePath(QStringLiteral("pelnor.qhp")), HelpProjectXml(pages).toUtf8());
    WriteFile(stage.filePath(QStringLiteral("pelnor.qhcp")), CollectionProjectXml().toUtf8());
}

} // namespace pelnor::doc
