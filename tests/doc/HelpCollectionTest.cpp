// What the build made of doc/manual in its data folder: the help collection
// opens read-only from wherever it is put, its contents follow pages.txt, and
// each settings dialog's keyword leads to a page; manual.pdf has a sheet or
// more per page; changes.txt is there as the release notes are kept.
#include "support/QtWait.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpLink>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace pelnor::test {
namespace {

namespace fs = std::filesystem;

const std::string DataDir = PELNOR_BUILD_DATA_DIR;

// The pages pages.txt lists, in order.
std::vector<std::string> ListedPages() {
    std::vector<std::string> pages;
    const QString list = QString::fromStdString(ReadBytes(std::string(PELNOR_DOC_DIR) + "/manual/pages.txt"));
    for (QString line : list.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            pages.push_back(line.toStdString());
    }
    return pages;
}

class HelpCollectionTest : public ::testing::Test {
protected:
    TempFolder dir;
    std::unique_ptr<QHelpEngine> engine;

    // The pair as the install puts it, in a folder nobody may write to.
    void OpenCopy() {
        for (const char* file : {"pelnor.qhc", "pelnor.qch"})
            fs::copy_file(DataDir + "/" + file, dir.File(file));
        fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
        engine = std::make_unique<QHelpEngine>(QString::fromStdString(dir.File("pelnor.qhc")));
        engine->setReadOnly(true);
        engine->setUsesFilterEngine(true);
        ASSERT_TRUE(engine->setupData()) << engine->error().toStdString();
    }
};

TEST_F(HelpCollectionTest, EachDialogKeywordLeadsToAPageOfTheManual) {
    OpenCopy();
    for (const char* keyword :
         {"Mail Kill Configuration", "Global Options", "Account Options", "Account Configuration"}) {
        const QList<QHelpLink> links = engine->documentsForKeyword(QString::fromLatin1(keyword));
        ASSERT_FALSE(links.isEmpty()) << keyword;
        const QByteArray page = engine->fileData(links.first().url);
        EXPECT_TRUE(page.contains("<title") || page.contains("<TITLE")) << keyword;
    }
    EXPECT_TRUE(engine->documentsForKeyword(QStringLiteral("No Such Keyword Anywhere")).isEmpty());
    // Nothing was written beside the collection.
    EXPECT_EQ(2, std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()));
}

TEST_F(HelpCollectionTest, ContentsListEveryPageInTheOrderOfPagesTxt) {
    OpenCopy();
    QHelpContentModel* model = engine->contentModel();
    const std::vector<std::string> pages = ListedPages();
    ASSERT_TRUE(WaitUntil([&] { return !model->isCreatingContents() && model->rowCount() > 0; }));
    ASSERT_EQ(int(pages.size()), model->rowCount());
    for (int row = 0; row < model->rowCount(); ++row) {
        QHelpContentItem* item = model->contentItemAt(model->index(row, 0));
        ASSERT_NE(nullptr, item);
        EXPECT_TRUE(item->url().path().endsWith(QString::fromStdString("/" + pages[row]))) << pages[row];
        EXPECT_FALSE(item->title().isEmpty()) << pages[row];
        EXPECT_FALSE(engine->fileData(item->url()).isEmpty()) << pages[row];
    }
}

TEST(BuiltManual, ThePdfHasASheetOrMorePerPage) {
    const std::string pdf = ReadBytes(DataDir + "/manual.pdf");
    ASSERT_EQ(0u, pdf.rfind("%PDF", 0));
    static const QRegularExpression sheet(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    EXPECT_GE(QString::fromLatin1(pdf).count(sheet), int(ListedPages().size()));
}

TEST(BuiltManual, ReleaseNotesAreCopiedByteForByteWithCrLf) {
    const std::string notes = ReadBytes(DataDir + "/changes.txt");
    EXPECT_EQ(ReadBytes(std::string(PELNOR_DOC_DIR) + "/changes.txt"), notes);
    ASSERT_FALSE(notes.empty());
    for (std::size_t at = notes.find('\n'); at != std::string::npos; at = notes.find('\n', at + 1))
        EXPECT_TRUE(at > 0 && notes[at - 1] == '\r') << "bare LF at byte " << at;
}

} // namespace
} // namespace pelnor::test
