#pragma once
// The Qt Help project of the manual: the pages and their images copied into a
// staging folder beside pelnor.qhp (qhelpgenerator takes the files relative to
// it) and the collection project pelnor.qhcp that registers pelnor.qch.

#include "ManualPages.h"

#include <vector>

namespace pelnor::doc {

inline const QString HelpNamespace = QStringLiteral("org.pelnor.manual.1.0");
inline const QString HelpVirtualFolder = QStringLiteral("doc");

// The text of pelnor.qhp: contents in page order, keywords, files.
QString HelpProjectXml(const std::vector<ManualPage>& pages);
// The text of pelnor.qhcp.
QString CollectionProjectXml();

// Copies the pages and images from manualFolder and writes both projects into stageFolder.
void WriteHelpProject(const std::vector<ManualPage>& pages, const QString& manualFolder,
                      const QString& stageFolder);

} // namespace pelnor::doc
