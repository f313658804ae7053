/*
 * Captures reports in memory and opens a small product window for labels to read. Both output
 * calls append to the one previews list in call order, storing the report's pages under the name
 * that OwnerClass supplies. Tests then take a page from that list and search it by component name
 * with the lookup functions.
 */
#include "tests/registers/sheet_recorder.h"

#include "platform/report/quick_rep.h"

namespace registers_test {

namespace {

std::string OwnerClass(const report::TQuickRep& report) {
  const vcl::TComponent* owner = report.Owner();
  if (owner != nullptr && dynamic_cast<const vcl::TForm*>(owner) != nullptr) return owner->ClassName();
  return report.ClassName();
}

}  // namespace

void SheetRecorder::ShowPreview(report::TQuickRep& report) { previews.push_back({OwnerClass(report), report.Pages()}); }

// The prefix keeps printed reports apart from previewed ones in the shared list: one owned by
// Tbarcode_a4_128 is stored as "printed Tbarcode_a4_128".
void SheetRecorder::SendToPrinter(report::TQuickRep& report) {
  previews.push_back({"printed " + OwnerClass(report), report.Pages()});
}

ProductRegisterStandIn::ProductRegisterStandIn(vcl::TComponent* owner) : vcl::TForm(owner) {
  DBEdit6 = Create<vcl::TEdit>(this, "DBEdit6");
  DBEdit7 = Create<vcl::TEdit>(this, "DBEdit7");
  DBEdit4 = Create<vcl::TEdit>(this, "DBEdit4");
}

ProductRegisterStandIn& ShowProductInRegister(vcl::TApplication& application, const std::string& code,
                                              const std::string& name, const std::string& price) {
  // Replaces the real register where the application already knows it: the
  // form created below is read as the stand-in.
  application.RegisterForm<ProductRegisterStandIn>("TRef_Part_Sql");
  // The static_cast is unchecked, so it relies on CreateForm using the registration made just
  // above for this name.
  auto* productRegister = static_cast<ProductRegisterStandIn*>(application.CreateForm("TRef_Part_Sql"));
  productRegister->DBEdit6->SetText(code);
  productRegister->DBEdit7->SetText(name);
  productRegister->DBEdit4->SetText(price);
  return *productRegister;
}

std::vector<std::string> TextsOf(const report::Page& page, const std::string& component) {
  std::vector<std::string> texts;
  for (const report::PageText* text : page.TextsOf(component)) texts.push_back(text->text);
  return texts;
}

std::string TextOf(const report::Page& page, const std::string& component) {
  const report::PageText* text = page.FindText(component);
  return text != nullptr ? text->text : std::string();
}

// The result points into the page's own list, so it is valid only while that page lives and its
// bars stay unchanged.
const report::PageBars* BarsOf(const report::Page& page, const std::string& component) {
  for (const report::PageBars& bars : page.bars) {
    if (bars.component == component) return &bars;
  }
  return nullptr;
}

int SymbolCount(const report::Page& page) { return static_cast<int>(page.bars.size()); }

}  // namespace registers_test
