#pragma once
// Sending a report's pages to a printer or a PDF file. The paper of the
// printer is the report's (the size of its first page), with no margins of
// the printer's own: the pages carry their margins.

#include <QPrinter>
#include <QString>
#include <vector>

#include "platform/report/page.h"

namespace gui {

// Sets the paper to the pages' size.
void PreparePrinter(QPrinter& printer, const std::vector<report::Page>& pages);
// Draws every page, one sheet each. False when the printer cannot be opened.
bool PrintPages(QPrinter& printer, const std::vector<report::Page>& pages);
// Writes the pages into a PDF file. False when the file cannot be written.
bool WritePdf(const std::vector<report::Page>& pages, const QString& path);

}  // namespace gui
