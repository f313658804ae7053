#pragma once
// TPartyListReport: the printed customer or supplier list, over the rows a
// list window found, in their order. Letter paper, portrait, 10 mm margins.
// Each party takes two lines: its running number, code, name and group, and
// under them its composed address; the page header carries the title and
// the print date, the footer the page number.

#include <string>

#include "platform/data/dataset.h"
#include "platform/report/band.h"
#include "platform/report/computed_text.h"
#include "platform/report/quick_rep.h"
#include "platform/report/text_elements.h"

namespace registers {

// The address line of a listed party: street, sub-district, province and
// postal code separated by two blanks, then " โทร. " and the telephone and
// " แฟกซ์ " and the fax; each piece only when its column is not empty.
std::string ComposedAddress(const std::string& street, const std::string& district, const std::string& province,
                            const std::string& zip, const std::string& tel, const std::string& fax);

class TPartyListReport : public report::TQuickRep {
 public:
  explicit TPartyListReport(vcl::TComponent* owner);

  // Lists the rows of `parties`: `title` heads the pages, `codeCaption` and
  // `nameCaption` stand before the code and the name of each party.
  void ListParties(data::TDataSet* parties, const std::string& title, const std::string& codeCaption,
                   const std::string& nameCaption);

  report::TQRBand* PageHeaderBand1;
  report::TQRBand* ColumnHeaderBand1;
  report::TQRBand* DetailBand1;
  report::TQRBand* PageFooterBand1;
  report::TQRLabel* Title;
  report::TQRLabel* CodeCaption;
  report::TQRDBText* Code;
  report::TQRLabel* NameCaption;
  report::TQRDBText* Name;
  report::TQRDBText* Group;
  report::TQRLabel* Address;

 private:
  void DetailBand1BeforePrint();
  std::string Column(const char* name) const;

  data::TDataSet* parties_ = nullptr;
};

}  // namespace registers
