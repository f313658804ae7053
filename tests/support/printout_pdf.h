#pragma once
// Keeping a laid-out printout to be looked at: with VELTORENT_PRINTOUT_PDF_DIR
// set, the pages are written there as <name>.pdf through the front end's PDF
// path, drawn as the printer draws them. Without it, nothing is written.

#include <string>
#include <vector>

#include "platform/report/page.h"

namespace testsupport {

void KeepPrintoutWhenAsked(const std::string& name, const std::vector<report::Page>& pages);

}  // namespace testsupport
