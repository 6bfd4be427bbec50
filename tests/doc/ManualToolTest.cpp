// pelnor_manual_tool on small manuals of the tests' own: what pages.txt and the
// pages' title and keyword tags become in pelnor.qhp and manual.pdf, and the
// faults in the sources that must stop the build.
#include "support/TempFolder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pelnor::test {
namespace {

// Wraps the head and body markup in a minimal html document; the body defaults to one paragraph.
std::string Page(const std::string& head, const std::string& body = "<p>Text.</p>") {
    return "<html><head>" + head + "</head><body>" + body + "</body></html>";
}

struct ToolRun {
    // The value stays -1 when the run fails to produce one.
    int ExitCode = -1;
    std::string Errors;
};

class ManualToolTest : public ::testing::Test {
protected:
    TempFolder dir;
    // Members are initialised in declaration order, so dir exists before these paths are taken
    // from it; dir has to stay declared first.
    std::string manual = dir.File("manual");
    std::string stage = dir.File("stage");
    std::string pdf = dir.File("out/manual.pdf");

    ManualToolTest() { std::filesystem::create_directories(manual + "/images"); }
    void Write(const std::string& name, const std::string& bytes) { WriteBytes(manual + "/" + name, bytes); }
    // Runs the tool with three arguments: the manual folder, the stage folder, and the PDF path. A
    // run that does not finish within 60 s fails the test, but its exit code and standard error
    // are still returned.
    ToolRun Run() {
        QProcess tool;
        tool.start(
            QStringLiteral(PELNOR_MANUAL_TOOL),
            {QString::fromStdString(manual), QString::fromStdString(stage), QString::fromStdString(pdf)});
        EXPECT_TRUE(tool.waitForFinished(60000));
        return {tool.exitCode(), tool.readAllStandardError().toStdString()};
    }
    // Every element of one kind in pelnor.qhp: its attributes, or its text as "text".
    std::vector<std::map<std::string, std::string>> Elements(const char* name) {
        std::vector<std::map<std::string, std::string>> found;
        QXmlStreamReader xml(QString::fromStdString(ReadBytes(stage + "/pelnor.qhp")));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String(name))
                continue;
            std::map<std::string, std::string> element;
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                element[attribute.name().toString().toStdString()] =
                    attribute.value().toString().toStdString();
            if (element.empty())
                element["text"] = xml.readElementText().toStdString();
            found.push_back(element);
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return found;
    }
};

TEST_F(ManualToolTest, ContentsFollowPagesTxtAndKeywordsComeFromTheMetaTags) {
    // CRLF lines, a comment, a blank line and surrounding spaces must all be handled, leaving
    // second.html and then first.html as the reading order.
    Write("pages.txt", "# reading order\r\nsecond.html\r\n\r\n  first.html  \r\n");
    // Upper-case TITLE, an entity, an unquoted name and reversed attribute order test how loosely
    // the head is read; "Mail &amp; Kill" must become "Mail & Kill".
    Write("first.html", Page("<TITLE>Mail &amp; Kill</TITLE>"
                             "<meta content='Mail Kill Configuration; Kill rules' name=keywords>",
                             "<p><img src=\"images/rule.png\"></p>"));
    // The title's newlines and indentation are trimmed, and the description meta is ignored. The
    // empty item between ";;" is dropped and "  First run " is trimmed.
    Write("second.html",
          Page("<title>\n  Starting\n</title><meta name=\"description\" content=\"Not; these\">"
               "<meta name=\"Keywords\" content=\"Account Configuration;;  First run \">"));
    Write("images/rule.png", "not really a picture");
    const ToolRun run = Run();
    ASSERT_EQ(0, run.ExitCode) << run.Errors;

    using Entry = std::map<std::string, std::string>;
    EXPECT_EQ((std::vector<Entry>{{{"title", "Starting"}, {"ref", "second.html"}},
                                  {{"title", "Mail & Kill"}, {"ref", "first.html"}}}),
              Elements("section"));
    // Keywords come page by page in reading order, and within a page in the order they are
    // written.
    EXPECT_EQ((std::vector<Entry>{{{"name", "Account Configuration"}, {"ref", "second.html"}},
                                  {{"name", "First run"}, {"ref", "second.html"}},
                                  {{"name", "Mail Kill Configuration"}, {"ref", "first.html"}},
                                  {{"name", "Kill rules"}, {"ref", "first.html"}}}),
              Elements("keyword"));
    // The pages come first in reading order, then the picture that first.html shows.
    EXPECT_EQ((std::vector<Entry>{
                  {{"text", "second.html"}}, {{"text", "first.html"}}, {{"text", "images/rule.png"}}}),
              Elements("file"));
    EXPECT_EQ((std::vector<Entry>{{{"text", "org.pelnor.manual.1.0"}}}), Elements("namespace"));
    EXPECT_EQ((std::vector<Entry>{{{"text", "doc"}}}), Elements("virtualFolder"));
    // qhelpgenerator takes the files beside the project, and registers the .qch it makes.
    for (const char* staged : {"first.html", "second.html", "images/rule.png", "pelnor.qhcp"})
        EXPECT_TRUE(std::filesystem::exists(stage + "/" + staged)) << staged;
    EXPECT_NE(std::string::npos, ReadBytes(stage + "/pelnor.qhcp").find("<register>"));
}

// The lookahead keeps "/Pages" from counting as a sheet. Latin-1 turns each byte into one
// character, so binary streams do not disturb the count.
int SheetsIn(const std::string& pdfBytes) {
    static const QRegularExpression sheet(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return int(QString::fromLatin1(pdfBytes).count(sheet));
}

TEST_F(ManualToolTest, ThePdfStartsEachPageOnANewSheetAndRunsLongPagesOn) {
    // 150 paragraphs make b.html run onto at least three sheets.
    std::string longBody;
    for (int k = 1; k <= 150; ++k)
        longBody += "<p>Paragraph " + std::to_string(k) + " of a page that needs more than one sheet.</p>";
    Write("pages.txt", "a.html\nb.html\nc.html\n");
    Write("a.html", Page("<title>A</title>"));
    Write("b.html", Page("<title>B</title>", longBody));
    Write("c.html", Page("<title>C</title>"));
    const ToolRun run = Run();
    ASSERT_EQ(0, run.ExitCode) << run.Errors;
    const std::string bytes = ReadBytes(pdf);
    ASSERT_EQ(0u, bytes.rfind("%PDF", 0));
    EXPECT_GE(SheetsIn(bytes), 5); // a, at least three of b, c
    // The upper bound catches sheets being started far too often.
    EXPECT_LE(SheetsIn(bytes), 12);
}

TEST_F(ManualToolTest, FaultsInTheSourcesStopTheBuildNamingWhatToFix) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        const char* message;
    } cases[] = {
        {"listed page missing", {{"pages.txt", "a.html\ngone.html\n"}}, "pages.txt lists gone.html, but"},
        {"page not listed",
         {{"pages.txt", "a.html\n"}, {"extra.html", Page("<title>X</title>")}},
         "extra.html is not listed in pages.txt"},
        {"page listed twice", {{"pages.txt", "a.html\na.html\n"}}, "pages.txt lists a.html twice"},
        {"no page at all", {{"pages.txt", "# nothing yet\n\n"}}, "pages.txt lists no page"},
        {"picture missing",
         {{"pages.txt", "a.html\n"}, {"a.html", Page("", "<img src='images/none.png'>")}},
         "a.html shows images/none.png, which is not a file of the manual folder"},
        {"picture outside",
         {{"pages.txt", "a.html\n"}, {"a.html", Page("", "<img src='../secret.png'>")}},
         "a.html shows ../secret.png"},
    };
    for (const auto& fault : cases) {
        SCOPED_TRACE(fault.name);
        // Every case starts from a fresh manual folder, so one case's files cannot satisfy or
        // break the next.
        std::filesystem::remove_all(manual);
        std::filesystem::create_directories(manual + "/images");
        // secret.png sits beside the manual folder, so "../secret.png" names a real file that lies
        // outside the manual.
        WriteBytes(dir.File("secret.png"), "x");
        // a.html is written before the case's files, so a case can replace it.
        Write("a.html", Page("<title>A</title>"));
        for (const auto& [name, bytes] : fault.files)
            Write(name, bytes);
        const ToolRun run = Run();
        EXPECT_EQ(1, run.ExitCode);
        // Only part of the message has to appear, and it must be found in standard error.
        EXPECT_NE(std::string::npos, run.Errors.find(fault.message)) << run.Errors;
    }
    // Without pages.txt there is nothing to build either.
    std::filesystem::remove(manual + "/pages.txt");
    EXPECT_EQ(1, Run().ExitCode);
}

} // namespace
} // namespace pelnor::test
