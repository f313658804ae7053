// A build without the front end cannot draw pages: asking for PDF files
// there is a mistake the test run should show, not pass over.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/printout_pdf.h"

namespace testsupport {

void KeepPrintoutWhenAsked(const std::string& name, const std::vector<report::Page>&) {
  if (std::getenv("VELTORENT_PRINTOUT_PDF_DIR") == nullptr) return;
  ADD_FAILURE() << name << ".pdf: this build has no front end to draw PDF files (VELTORENT_BUILD_GUI is off)";
}

}  // namespace testsupport
