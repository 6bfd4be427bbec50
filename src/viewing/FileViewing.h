#pragma once
// Looking at files with the program the desktop associates with their type,
// never in a viewer of our own: CopyFile copies a text file line by line, and
// DisplayFile opens a file and explains a failure in a message box.

#include "failure/ErrorTrap.h"
#include "platform/FileOpener.h"
#include "session/ProgramState.h"
#include "views/MessageBoxes.h"

#include <string>

namespace pelnor {

// The stem of a view copy's name ("Copy of log(") and its extension (".txt").
struct CopyKind {
    std::string Stem;
    std::string Extension;
};

// "Copy of log(3).txt" for n 3.
std::string CopyName(const CopyKind& kind, int n);

// The first n from 1 up whose copy does not exist in folder yet.
int FirstFreeCopyNumber(const std::string& folder, const CopyKind& kind);

// The extension of a file name: everything after the first "." of its last
// part (a folder's dot does not count); empty when there is none.
std::string ExtensionOf(const std::string& name);

// Whether a file name ends in ".txt", in any letter case.
bool HasTxtExtension(const std::string& name);

class FileViewer {
public:
    FileViewer(const ProgramState& state, MessageBoxes& boxes, FileOpener& opener, FatalErrorReporter& fatal)
        : state_(state), boxes_(boxes), opener_(opener), fatal_(fatal) {}

    // Copies the source text file to the destination (both full paths), every
    // line ended by CR LF, the bytes unchanged. A file that cannot be opened or
    // written is reported in a box and the copy stops there.
    void CopyFile(const std::string& source, const std::string& destination);

    // Opens name with its associated program: relative to the program folder and
    // started there when inProgramDirectory is 1, else a full path started in "/".
    // extension receives the name's extension. Failures are shown in a box, also
    // those the opener reports only when it ends, after this has returned.
    void DisplayFile(const std::string& name, int inProgramDirectory, std::string& extension);
    // The same for one of the program's own read-only files (the manuals, the
    // release notes), which live in the data folder.
    void DisplayDataFile(const std::string& name, std::string& extension);

private:
    void Display(const std::string& name, const std::string& path, const std::string& directory,
                 std::string& extension);
    void ReportOutcome(const std::string& name, const std::string& extension, const OpenOutcome& outcome);
    void ReportOpenFailure(const std::string& path, int error, bool creating);

    const ProgramState& state_;
    MessageBoxes& boxes_;
    FileOpener& opener_;
    FatalErrorReporter& fatal_;
};

} // namespace pelnor
