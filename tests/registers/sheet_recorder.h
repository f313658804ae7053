#pragma once
// Stand-ins for the world around the label sheets and lists: an output that
// keeps every page a report previews (with the class of the window or report
// that previewed it), and the product register's fields that the price and
// medicine labels read.

#include <memory>
#include <string>
#include <vector>

#include "platform/report/output.h"
#include "platform/report/page.h"
#include "platform/vcl/application.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"

namespace registers_test {

struct PreviewedReport {
  std::string owner;  // class of the window that owns the report, or of the report
  std::vector<report::Page> pages;
};

class SheetRecorder : public report::ReportOutput {
 public:
  void ShowPreview(report::TQuickRep& report) override;
  void SendToPrinter(report::TQuickRep& report) override;

  std::vector<PreviewedReport> previews;
  // The first page of the last preview.
  const report::Page& LastPage() const { return previews.back().pages.front(); }
};

// Installs a recorder for the lifetime of the object.
class RecordedPreviews {
 public:
  RecordedPreviews() : recorder(std::make_shared<SheetRecorder>()), scope_(recorder) {}
  std::shared_ptr<SheetRecorder> recorder;

 private:
  report::ScopedReportOutput scope_;
};

// The product register as far as the labels read it: the code, the name and
// the sale price of level 1 of the product shown.
class ProductRegisterStandIn : public vcl::TForm {
 public:
  explicit ProductRegisterStandIn(vcl::TComponent* owner);
  vcl::TEdit* DBEdit6;
  vcl::TEdit* DBEdit7;
  vcl::TEdit* DBEdit4;
};

// Registers the stand-in as "TRef_Part_Sql" in place of the real register and
// opens it showing the product.
ProductRegisterStandIn& ShowProductInRegister(vcl::TApplication& application, const std::string& code,
                                              const std::string& name, const std::string& price);

// Every text line the component printed on the page, top to bottom.
std::vector<std::string> TextsOf(const report::Page& page, const std::string& component);
// The text of the component's first line, "" when it printed none.
std::string TextOf(const report::Page& page, const std::string& component);
// The box of the component's bars, or nullptr when it printed none.
const report::PageBars* BarsOf(const report::Page& page, const std::string& component);
// How many symbols the page carries.
int SymbolCount(const report::Page& page);

}  // namespace registers_test
