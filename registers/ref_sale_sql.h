#pragma once
// TRef_Sale_Sql: the sales staff register (table `sale`), the party register
// design (party_register_form.h) with a division, salary and commission. Its
// save and delete run in a transaction. Opened by the stock-in window
// (StaffPickMode ForStockIn) or the sales window (ForSales), its close hands the shown
// salesperson's code and name back; its Cancel does not end the pick.

#include <string>

#include "registers/party_register_form.h"

class TRef_Sale_Sql : public registers::PartyRegisterForm {
 public:
  explicit TRef_Sale_Sql(vcl::TComponent* owner);

  vcl::TEdit* Edit1;     // division
  vcl::TEdit* DBEdit8;   // salary
  vcl::TEdit* DBEdit7;   // commission percent
  vcl::TLabel* DivisionCaption;
  vcl::TLabel* DivisionNote;
  vcl::TLabel* SalaryCaption;
  vcl::TLabel* CommissionCaption;

  void FormCreate();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void ShowRecord() override;

 protected:
  void ClearFields() override;
  void ApplyLanguage() override;
  void BuildSave(bool adding, const std::string& oldCode) override;
  bool Picking() const override;

 private:
  void CreateBoxes();
  void ConnectEnterOrder();
};
