#pragma once
// manual.pdf: the pages in reading order on A4, each page of the manual
// starting a new sheet, with the page's title and the sheet number at the foot.

#include "ManualPages.h"

#include <vector>

namespace pelnor::doc {

// Returns the number of sheets written.
int WriteManualPdf(const std::vector<ManualPage>& pages, const QString& manualFolder, const QString& pdfPath);

} // namespace pelnor::doc
