#pragma once
// TCt_Rent: the rental contract window (" ใบสัญญา เช่า / ยืม"). A contract is
// one line of table `contract`: one product and lot, a quantity, a period,
// a price per period, a deposit and the place of delivery, numbered on its
// own ("CNTN" + VAT digit + six digits; "ULN_" for the Uln layout set). The
// window records no returns and has no finishing step: it writes, edits and
// deletes contracts and prints them on the contract layout.
//
// Modes (RadioGroup1, changed only while no customer is chosen):
//   0 "สัญญาใหม่"      write a new contract for the customer;
//   1 "&แก้ไข สัญญา"   move through the customer's contracts, edit, delete,
//                      print;
//   2 "--"             list the customer's returned contract lines.
//
// The handlers are grouped in files by what they serve:
//   ct_rent_form.cpp   the form description
//   ct_rent.cpp        activation, customer, period, product pick, compute
//   ct_rent_lines.cpp  saving, editing, deleting, totals and printing

#include <memory>
#include <string>

#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dates.h"
#include "platform/vcl/db_navigator.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/label.h"
#include "rental/rental_document_window.h"
#include "rental/rental_line.h"
#include "rental/rental_numbering.h"
#include "rental/tier_pricing.h"

class TCt_Rent : public TRentalDocumentWindow {
 public:
  explicit TCt_Rent(vcl::TComponent* owner);
  ~TCt_Rent() override;

  enum class WindowMode { NewContract = 0, EditContract = 1, Returned = 2 };

  // --- main page: editing, deleting and moving through the contracts ---
  vcl::TButton *Button10, *Button17;
  vcl::TDBNavigator* DBNavigator1;

  // --- entry panel (`Panel4`) under its heading `Label17` ---
  vcl::TPanel* Panel4;
  vcl::TLabel* Label17;
  // The product, its name and lot, the quantity.
  vcl::TEdit *Edit3, *Edit4, *Edit56, *Edit5;
  // The price mode, the start and due dates.
  vcl::TComboBox* ComboBox2;
  vcl::TDateTimePicker *Edit7, *Edit9;
  // The periods, deposit per unit, unit price and discount percent.
  vcl::TEdit *Edit57, *Edit10, *Edit11, *Edit59;
  // The condition, the place of delivery with its address, province, zip and telephone.
  vcl::TEdit *Edit62, *Edit55, *Edit12, *Edit13, *Edit14, *Edit15, *Edit61;
  // The rent and the deposit computed.
  vcl::TLabel *Label50, *Label117;
  // Compute, save, cancel, print, and the surcharge.
  vcl::TButton *Button37, *Button42, *Button41, *Button4, *Button35;
  // The surcharge panel (ExtraChargePanel).
  vcl::TPanel* Panel11;
  vcl::TEdit* Edit60;
  vcl::TButton* Button40;

  // The product page's lot field ("S / N").
  vcl::TEdit* Edit63;

  // --- activation, customer, period, pick and compute (ct_rent.cpp) ---
  void FormCreate();
  void FormActivate();
  void ResetContractWindow();
  void Button32Click();
  void Button39Click() override;
  void Edit2KeyPress(char32_t& key);
  void Button22Click();
  void Edit63KeyPress(char32_t& key);
  void CheckPickedLot();
  void Button23Click();
  void Button31Click();
  void Button37Click();
  void Button41Click();
  void Button35Click();
  void Button40Click();
  void RadioGroup1Click();

  // --- saving, editing, deleting, totals, printing (ct_rent_lines.cpp) ---
  void Button42Click();
  void Button10Click();
  void Button17Click();
  void Button15Click();
  void DataSource1DataChange() override;
  void PrintContract();
  void Button4Click() { PrintContract(); }

  WindowMode Mode() const { return mode_; }
  const std::string& ContractNo() const { return numbering_->RentNo(); }

 protected:
  void LoadCustomerLines() override;

 private:
  // Form description (ct_rent_form.cpp).
  void CreateCustomerPanel();
  void CreateMainPage();
  void CreateEntryPanel();
  void CreateSharedParts();

  void ReadSettings();
  void UnlockCustomerEntry();
  void ClearLineEntry();
  void ShowProductEntry(bool visible);
  void RefreshPeriodCaption();
  void ShowCurrentLine();
  // The values of the entry panel read into `line`; false (after telling
  // the user) when a number or the period is not usable.
  bool ReadEntry(rental::RentalLine& line);
  bool SaveNewLine();
  bool SaveEditedLine();
  void InsertLine(const rental::RentalLine& line) override;
  bool CustomerHasContractFor(const std::string& productCode);
  bool OpenProduct(const std::string& productCode);
  void OpenCustomerList() override;
  std::string LinesTable() const override { return rental::kContractLines; }
  void OpenOutstandingLines();
  bool ListHasLines() const;
  void SumContractLines();
  void ClearTotals();
  void LeaveEditing();

  WindowMode mode_ = WindowMode::NewContract;
  bool firstActivation_ = true;
  rental::TierPricing pricing_;
  std::string customerCode_;
  std::string customerName_;
  rental::RentalLine line_;  // ContractCurrentLine
  bool editing_ = false;
  std::string checkedLot_;  // the lot CheckPickedLot found for the row
};
