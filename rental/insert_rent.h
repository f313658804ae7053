#pragma once
// Tinsert_rent: the add-items window (" เพิ่มรายการในใบเช่าเดิม"). Staff open
// a rent voucher that is still out (its lines in `v_rent`, chosen from the
// list of open vouchers or typed) and add items to it: each new line carries
// that voucher's number and customer, fits the customer's grade quota and the
// stock for rent, and is priced by the quantity tier. The window numbers
// nothing and prints nothing while lines are added.
//
// Everything it works with belongs to the window object. Adding is possible
// only while a voucher with lines is open, so no line is written without a
// voucher number.
//
// The handlers are grouped in files by what they serve:
//   insert_rent_form.cpp  the form description
//   insert_rent.cpp       activation, opening a voucher, the lines and totals
//   insert_rent_add.cpp   the product search page and saving a new line
//   insert_rent_edit.cpp  the line edit page and deleting a line
//   insert_rent_recompute.cpp  the edit page's recompute and withholding gross-up
//   insert_rent_print.cpp the reprint page

#include <memory>
#include <string>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"
#include "rental/edit_login_panel.h"
#include "rental/line_edit_page.h"
#include "rental/line_list_data.h"
#include "rental/line_totals.h"
#include "rental/period_panel.h"
#include "rental/product_search_page.h"
#include "rental/rental_form_parts.h"
#include "rental/rental_line.h"
#include "rental/tier_pricing.h"

class Tinsert_rent : public vcl::TForm, public rental::LineListData {
 public:
  explicit Tinsert_rent(vcl::TComponent* owner);
  ~Tinsert_rent() override;

  // --- pages ---
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet* TabSheet1;
  vcl::TTabSheet* print_all;
  vcl::TPageControl* PageControl2;
  vcl::TTabSheet* TabSheet3;
  vcl::TTabSheet* find_product;
  vcl::TTabSheet* edit_product;

  // --- customer block and voucher choice ---
  vcl::TEdit* Edit1;       // customer code
  vcl::TEdit* Edit6;       // customer name
  vcl::TMemo* Memo1;       // address and telephone
  vcl::TComboBox* OpenVoucherList;
  vcl::TButton* Button21;  // "ค้น": opens the voucher typed or chosen
  vcl::TEdit* Edit2;       // hidden product code of the line being added
  vcl::TImage* Image3;

  // --- line list and totals ---
  vcl::TDBGrid* DBGrid1;
  rental::TotalsRow totals;
  vcl::TLabel* Label23;  // the large grand total
  vcl::TButton* AddItemButton;  // "เพิ่ม"
  vcl::TButton* Button10;  // "แก้ไข"
  vcl::TButton* Button17;  // "ลบ"
  vcl::TButton* Button11;  // "ปิดหน้านี้"
  vcl::TButton* Button15;  // "กลับ"
  vcl::TButton* Button13;  // "ฉุกเฉิน"

  // --- reprint page ---
  vcl::TDBGrid* DBGrid2;
  vcl::TRadioGroup* RadioGroup2;  // sort order
  vcl::TButton* btn_rent;         // "พิมพ์ใบเช่า"
  vcl::TButton* Button2;          // "กลับหน้าหลัก"

  // --- data access: beside the shared queries (the voucher's lines in
  // Table1, its customer in Table_Mem, the product of a new line in Table5),
  // the voucher list of the reprint page ---
  ado::TADOConnection* Database1;
  ado::TADOQuery* Query_Print;
  data::TDataSource* DataSource2;

  // The product search page with the rental period panel on it.
  std::unique_ptr<rental::ProductSearchPage> productSearch;
  rental::PeriodPanel period;
  // The line edit page and the edit-permission login.
  rental::LineEditPage editPage;
  std::unique_ptr<rental::EditLoginPanel> login;

  // --- handlers ---
  void FormCreate();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void Edit1KeyPress(char32_t& key);
  void OpenVoucherListCloseUp();
  void Button21Click();
  void Table1AfterScroll();
  void AddItemButtonClick();
  void Button10Click();
  void Button17Click();
  void Button5Click();
  void Button13Click();
  void RadioGroup2Click();
  void btn_rentClick();
  void Button2Click();
  void Button3Click();
  void Button35Click();
  void Button40Click();
  void Button37Click();
  void Button11Click();
  void Button15Click();
  void DBGrid8CellClick();
  void Edit35KeyPress(char32_t& key);
  void CalendarClick();
  void Button23Click();
  void Button31Click();

  // --- routines ---
  // The rent the line being edited would store less its discounts.
  double EditedRent(double rent, double discount) const;
  void OpenVoucher();
  void LoadCurrentVoucherLine();
  void SaveNewLine();
  double TierPrice(rental::PriceBasis basis, double quantity);
  // Units of the product the customer may still take under the grade quota.
  double QuotaLeft(const std::string& customerCode, const std::string& productCode);
  double RentableBalance(const std::string& productCode, const std::string& lot);
  bool ProductNotYetRented(const std::string& customerCode, const std::string& productCode);
  void ReloadVoucherLines();
  void SumVoucherLines();
  void ClearVoucherTotals();
  void UnlockCustomerEntry();
  void ResetWindow();
  void ShowLineForEdit();

  // The number of the open voucher ("" while none is open) and the working line.
  const std::string& InsertRentNo() const { return insertRentNo_; }
  const rental::RentalLine& InsertRentCurrentLine() const { return currentLine_; }

 private:
  void CreateMainPage();
  void CreateProductPage();
  void CreateDataAccess();
  void ReadOpenVouchers();
  void ShowTotals(const rental::LineTotals& sums);
  // Whether a voucher with lines is open; adding is allowed only then.
  bool VoucherOpen() const;
  // The checks of the use button; each refusal says why.
  bool PickedLineAllowed(double& units);
  void ResetPeriodFields();
  void CreateEditPage();
  void CreateReprintPage();
  void EnableNavigation(bool enabled);
  void EnableLineButtons(bool enabled);
  // The edited line read from the page's fields; false when one holds no number.
  bool ReadEditedLine(rental::RentalLine& line);

  rental::TierPricing pricing_;
  rental::RentalLine currentLine_;
  std::string insertRentNo_;
  double insertRentOldQty_ = 0;
  // The unit price the withholding gross-up starts from, and the price it
  // last wrote: a price typed since then is the new base.
  double grossUpBase_ = 0;
  std::string lastGrossedPrice_;
  bool firstActivation_ = true;
};
