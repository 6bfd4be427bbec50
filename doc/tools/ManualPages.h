#pragma once
// The manual's sources: doc/manual/pages.txt names the pages in reading order,
// each page carries its contents entry in <title> and its index keywords in
// <meta name="keywords" content="One; Two">.

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace pelnor::doc {

struct ManualPage {
    QString FileName; // as listed, relative to the manual folder
    QString Html;
    QString Title;
    QStringList Keywords;
    QStringList Images; // relative file names the page shows
};

// A fault in the sources that must stop the build; what() says what to fix.
class ManualError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every page of pages.txt in order. Throws ManualError for a listed page that
// is missing, a page listed twice, an .html page in the folder that pages.txt
// does not list, an empty list, or an image that is not there.
std::vector<ManualPage> ReadManual(const QString& manualFolder);

// The parts of one page's text (exposed for the tests).
QString PageTitle(const QString& html);
QStringList PageKeywords(const QString& html);
QStringList PageImages(const QString& html);

} // namespace pelnor::doc
