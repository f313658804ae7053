#pragma once
// TRef_Supply_Sql: the supplier register (table `supply`), the party
// register design (party_register_form.h) with a tax number, an office and
// branch text, a credit term and a one-character grade. Opened by the
// stock-in window (SupplierPickMode ForStockIn) its close hands the shown supplier
// back; Cancel ends such a pick.

#include <string>

#include "registers/party_register_form.h"

class TRef_Supply_Sql : public registers::PartyRegisterForm {
 public:
  explicit TRef_Supply_Sql(vcl::TComponent* owner);

  vcl::TEdit* Edit2;            // tax identification number
  vcl::TEdit* Edit3;            // office and branch
  vcl::TComboBox* DBComboBox1;  // credit term
  vcl::TEdit* DBEdit7;          // grade
  vcl::TEdit* DBEdit8;          // discount (hidden)
  vcl::TLabel* FaxCaption;
  vcl::TLabel* CreditCaption;
  vcl::TLabel* GradeCaption;
  vcl::TLabel* GradeNote;

  void FormCreate();
  void FormClose(vcl::TCloseAction& action);
  void DBComboBox1Enter();
  void ShowRecord() override;

 protected:
  void ClearFields() override;
  void ApplyLanguage() override;
  bool SaveChecksPass() override;
  void BuildSave(bool adding, const std::string& oldCode) override;
  bool Picking() const override;
  void CancelPick() override;

 private:
  void CreateBoxes();
  void ConnectEnterOrder();
};
