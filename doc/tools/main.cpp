// pelnor_manual_tool: turns the manual's sources into the Qt Help project and manual.pdf.
// Usage: pelnor_manual_tool <manual folder> <staging folder> [<manual.pdf>]
// Exits with 1 and a message naming the file to fix when the sources are wrong.
#include "HelpProject.h"
#include "ManualPages.h"
#include "ManualPdf.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    // Fonts without a display: the build machine has none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3 || arguments.size() > 4) {
        std::fputs("usage: pelnor_manual_tool <manual folder> <staging folder> [<manual.pdf>]\n", stderr);
        return 2;
    }
    try {
        const auto pages = pelnor::doc::ReadManual(arguments[1]);
        pelnor::doc::WriteHelpProject(pages, arguments[1], arguments[2]);
        if (arguments.size() == 4)
            pelnor::doc::WriteManualPdf(pages, arguments[1], arguments[3]);
    } catch (const pelnor::doc::ManualError& error) {
        std::fprintf(stderr, "pelnor_manual_tool: error: %s\n", error.what());
        return 1;
    }
    return 0;
}
