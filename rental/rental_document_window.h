#pragma once
// TRentalDocumentWindow: what the rental document windows share - the rental
// counter (TRent_New), the contract window (TCt_Rent) and the quotation and
// booking windows (TRentalOfferWindow). Each is built of the same parts: the
// header with the customer and the list modes (WindowHeader), the row where
// a line starts (ProductEntryRow), the totals under the line list
// (TotalsRow), the queries the window works through (LineListData), the
// period panel, the edit-permission login and the customer and product
// search pages. A window is its header, row, totals and queries: their
// controls and queries are the window's members of the same names.
//
// Written here once: building those parts, Enter in the customer code, the
// customer search page and its hand-back, the period panel's day count and
// Enter, the stock a product search shows, the window's picture, holding the
// header while a customer loads, the way back from the line edit page,
// opening a document's lines, storing a new line under
// the document's number, deleting the document being written when the
// program is ended unattended, and closing. What a window does with the customer
// chosen (LoadCustomerLines), with a row of its list (DataSource1DataChange),
// with the period taken (Button39Click) and how it writes a line
// (InsertLine) stays with the window, as do its kinds, series, columns and
// messages.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/stock_balance.h"
#include "platform/ado/ado_connection.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/form.h"
#include "rental/customer_search_page.h"
#include "rental/edit_login_panel.h"
#include "rental/line_edit_page.h"
#include "rental/line_list_data.h"
#include "rental/period_panel.h"
#include "rental/product_entry_row.h"
#include "rental/product_search_page.h"
#include "rental/rental_document_queries.h"
#include "rental/rental_form_parts.h"
#include "rental/rental_line.h"
#include "rental/rental_numbering.h"
#include "rental/window_header.h"

class TRentalDocumentWindow : public vcl::TForm,
                              public rental::WindowHeader,
                              public rental::ProductEntryRow,
                              public rental::TotalsRow,
                              public rental::LineListData {
 public:
  ~TRentalDocumentWindow() override;

  ado::TADOConnection* Database1;

  // --- the line page and the search pages ---
  vcl::TPageControl* PageControl2;
  vcl::TTabSheet* TabSheet3;
  vcl::TTabSheet* find_member;
  vcl::TTabSheet* find_product;
  vcl::TDBGrid* DBGrid1;

  // The shared parts, with their own named controls.
  rental::PeriodPanel period;
  std::unique_ptr<rental::EditLoginPanel> login;
  std::unique_ptr<rental::CustomerSearchPage> customerSearch;
  std::unique_ptr<rental::ProductSearchPage> productSearch;

  // --- the handlers every rental document window has ---
  void FormClose(vcl::TCloseAction& action);
  void Button11Click();
  void Edit1KeyPress(char32_t& key);
  void Button21Click();
  // The customer search page's "use": the customer chosen is loaded.
  virtual void Button14Click();
  // A calendar of the period panel was picked: the day count follows.
  virtual void MonthCalendar1Click();
  void Edit8KeyPress(char32_t& key);
  virtual void Button39Click() = 0;
  virtual void DataSource1DataChange() = 0;
  void Table1CalcFields();

 protected:
  explicit TRentalDocumentWindow(vcl::TComponent* owner);

  // Loads the customer whose code Edit1 holds, with the lines of the mode.
  virtual void LoadCustomerLines() = 0;

  // The window's lines table ("v_rent", "contract", "tmp_rent", "tmp_book").
  virtual std::string LinesTable() const = 0;
  // Opens the list (Table1) on the lines of the document `number`, or on the
  // customer's lines of the mode.
  void OpenDocumentList(const std::string& number);
  virtual void OpenCustomerList() = 0;
  // Back on the line page after a line was saved on the edit page `page`:
  // the page hidden; the document's lines listed again (`wholeDocument`), or
  // the customer's with the saved line `lineAuto` highlighted; the item code
  // empty, the header usable again, and "กลับ" leaves a customer with
  // nothing to finish. The window's totals follow the list.
  void ReloadAfterLineEdit(const rental::LineEditPage& page, bool wholeDocument, std::int64_t lineAuto);

  // ---- the form description of the parts ----

  // The header on `parent`, with the list modes `modes` and the finish
  // button's caption.
  void CreateHeader(vcl::TWinControl* parent, const std::vector<std::string>& modes,
                    const std::string& finishCaption);
  // PageControl2 on `parent`, its line page (`TabSheet3`, captioned
  // `lineCaption`) and the two search pages; the tabs hidden.
  void CreatePages(vcl::TWinControl* parent, int width, int height, const std::string& lineCaption);
  // On the line page: the row where a line starts (its top at `top`), and the totals row.
  void CreateProductEntryRow(int top);
  void CreateTotalsRow();
  // The period panel on `parent`, its events given to the handlers above.
  void CreatePeriodPanel(vcl::TWinControl* parent);
  // The search pages; a product's stock counts parts used in service as `serviceUse` says.
  void CreateSearchPages(ServiceUse serviceUse);
  // The window's queries; the list (`Table1`) shown in DBGrid1.
  void CreateLineListData();

  // Shows the window's picture ("rent.jpg" of the program's folder) in
  // Image3. A picture that cannot be read is reported and changes nothing
  // else: it only decorates the window.
  void ShowWindowPicture();

  // While the customer typed is loaded: the header's buttons held until it
  // is known, the item code empty.
  void HoldHeaderWhileLoading();

  // Stores a new line under the document's number, which is checked once
  // more first with `recheckNumber` (another counter may have written a first
  // line under the same new number since it was computed). False, after
  // telling the user, when no number is free or the line was not stored; the
  // period panel's calendars then show today and tomorrow again.
  bool StoreNewLine(rental::RentalLine& line, bool recheckNumber);
  // Writes one line of the window's lines table.
  virtual void InsertLine(const rental::RentalLine& line) = 0;

  // The program ended by the system: while a new document is being written
  // (`writingNew`) and has been numbered, the lines of the document the list
  // shows are deleted one by one, as "ลบ" deletes a line, so nothing stays
  // stored that the clerk did not finish. Lines of finished documents stay.
  void DeleteUnfinishedDocument(bool writingNew);

  // The units of a product and lot that can be rented.
  double Balance(const std::string& productCode, const std::string& lot);

  // The window's document numbers and numbering flags.
  std::unique_ptr<rental::RentalNumbering> numbering_;

 private:
  ServiceUse serviceUse_ = ServiceUse::Subtracted;
};
