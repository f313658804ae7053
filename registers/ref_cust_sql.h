#pragma once
// TRef_Cust_Sql: the customer and member register (table `customer`), the
// richest of the party registers (party_register_form.h): sex, birth date,
// identity card, member card dates, member grade with its discount, credit
// term, note and photo.
//
//  - Choosing a grade while adding or editing fills the discount from the
//    grade's row (0 when the grade has none); the discount may still be
//    overtyped. Browsing, the grade, sex and credit boxes change nothing.
//  - The credit term must be one of the sixteen of the language setting.
//  - Customer "0" cannot be deleted and its code cannot be changed.
//  - The photo is "pict_cust/" + code + ".jpg" in the data folder; a missing
//    one shows the placeholder "temp.jpg" and says so under the photo.
//  - The member card button prints the card of the customer the rows stand
//    on, with the photo named under the picture, in every state.
//  - Opened from the menu it browses; opened by the sales or stock-in window
//    (CustomerPickMode Pick) its close hands the shown customer back;
//    Cancel ends such a pick.

#include <string>

#include "platform/vcl/edits.h"
#include "registers/member_card.h"
#include "registers/party_register_form.h"

class TRef_Cust_Sql : public registers::PartyRegisterForm {
 public:
  explicit TRef_Cust_Sql(vcl::TComponent* owner);

  vcl::TComboBox* ComboBox1;     // sex
  vcl::TEdit* Edit12;            // birth date
  vcl::TEdit* Edit9;             // identity or tax number
  vcl::TEdit* Edit10;            // card issue date
  vcl::TEdit* Edit11;            // card expiry date
  vcl::TComboBox* ComboBox2;     // member grade
  vcl::TComboBox* DBComboBox1;   // credit term
  vcl::TEdit* DBEdit8;           // discount percent
  vcl::TEdit* Edit2;             // office
  vcl::TEdit* Edit4;             // office, shown beside the photo
  vcl::TEdit* Edit1;             // contact or e-mail
  vcl::TMemo* Memo1;             // note
  vcl::TEdit* DBEdit7;           // hidden
  vcl::TImage* Image2;           // photo
  vcl::TLabel* Label25;          // photo file name
  // Captions that change with the language.
  vcl::TLabel* FaxCaption;
  vcl::TLabel* EmailCaption;
  vcl::TLabel* CreditCaption;
  vcl::TLabel* DiscountCaption;
  vcl::TLabel* GradeNote;
  vcl::TLabel* NoteCaption;
  registers::TMemberCard* QuickCard1;

  void FormCreate();
  void FormClose(vcl::TCloseAction& action);
  void ComboBox1Exit();
  void ComboBox2Change();
  void DBComboBox1Enter();
  void SpeedButton7Click();
  void ShowRecord() override;

  // The discount of a member grade, as text: "0" when the grade has no row.
  std::string GradeDiscount(const std::string& grade);
  // "หญิง" "1", "ชาย" "2", anything else "3".
  static std::string SexCode(const std::string& caption);

 protected:
  void ClearFields() override;
  void ApplyLanguage() override;
  bool SaveChecksPass() override;
  void BuildSave(bool adding, const std::string& oldCode) override;
  bool Picking() const override;
  void CancelPick() override;
  void EditStarted() override;
  bool DeleteAllowed() override;

 private:
  void CreateBoxes();
  void ConnectEnterOrder();
  void ShowPhoto(const std::string& code);

  std::string shownSex_;  // the sex caption of the customer shown
};
