#pragma once
// Tpassword_advance: the login window, opened modally from "Login / Logout".
// It checks a user name and password against table `market`, sets the user's
// level and staff name in the shared state and enables the main-menu items
// of the user's rights. For an administrator it widens into the user
// administration: the list of users, adding, editing, deleting and printing
// them with their thirty rights.
//
// Rights are granted once, at login, from the row of the user who logged in;
// browsing the user list only shows each row's rights in the check boxes. A
// failed login and a logout take the three edit rights away with the menu.

#include <array>
#include <string>

#include "common/document_state.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/report/band.h"
#include "platform/report/quick_rep.h"
#include "platform/report/text_elements.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/db_navigator.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"
#include "shell/user_rights.h"

class Tpassword_advance : public vcl::TForm {
 public:
  explicit Tpassword_advance(vcl::TComponent* owner);

  // The login panel.
  vcl::TPanel* Panel1;
  vcl::TLabel* Label1;
  vcl::TLabel* Label2;
  vcl::TEdit* Edit1;
  vcl::TEdit* Edit2;
  vcl::TButton* Button1;
  vcl::TButton* Button2;
  vcl::TButton* Button3;
  vcl::TLabel* Label9;
  vcl::TLabel* Label14;

  // The administration pages.
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet* TabSheet1;
  vcl::TEdit* Edit3;
  vcl::TPanel* Panel2;
  vcl::TDBGrid* DBGrid1;
  vcl::TDBNavigator* DBNavigator1;
  vcl::TEdit* Edit7;
  vcl::TEdit* Edit9;
  vcl::TEdit* Edit4;
  vcl::TEdit* Edit5;
  vcl::TEdit* Edit6;
  vcl::TRadioGroup* RadioGroup2;
  // CheckBox1 ... CheckBox30: element n - 1 shows right flag n.
  std::array<vcl::TCheckBox*, shell::kRightCount> CheckBoxes;
  vcl::TCheckBox* CheckBox51;
  vcl::TButton* Button10;
  vcl::TButton* Button5;
  vcl::TButton* Button6;
  vcl::TButton* Button7;
  vcl::TButton* Button4;
  vcl::TButton* Button11;
  vcl::TButton* Button8;

  // The staff search.
  vcl::TPanel* Panel4;
  vcl::TEdit* Edit8;
  vcl::TRadioGroup* RadioGroup1;
  vcl::TDBGrid* DBGrid2;
  vcl::TButton* Button9;

  // The printout of the user list: one line per user with the password and
  // the thirty rights.
  report::TQuickRep* QuickRep1;
  report::TQRBand* PageHeaderBand1;
  report::TQRLabel* QRLabelTitle;
  report::TQRBand* DetailBand1;

  ado::TADOConnection* Database1;
  ado::TADOQuery* Table1;
  data::TDataSource* DataSource1;
  ado::TADOQuery* Query_Per;
  data::TDataSource* DataSource2;
  ado::TADOQuery* Query1;
  ado::TADOQuery* Query2;

  void FormCreate();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void DataSource1DataChange();
  void Button10Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button4Click();
  void Button11Click();
  void Button8Click();
  void Button9Click();
  void Edit8KeyPress(char32_t& key);
  void RadioGroup1Click();
  void CheckBox51Click();

  // Disables the feature items of the main menu.
  void LockMenus();
  // Enables the main-menu items and sets the edit rights of the current user
  // row's flags.
  void ApplyRights();

  // What the user administration does: browses the users, adds one or edits one.
  EntryMode Mode() const { return mode_; }

 private:
  void CreateLoginPanel();
  void CreateAdministration();
  void CreateStaffSearch();
  void CreateUserListReport();

  void LoginFailed();
  // Shows the rights of the current user row in the check boxes.
  void ShowRights();
  bool RightFlag(int number) const;
  void TakeEditRightsAway();
  void ShowAdministration(bool administrator);
  void OpenUserList();
  void BrowseState();
  void EditState(bool staffSearch);
  void SetFieldsReadOnly(bool readOnly);
  void CheckAllRights(bool checked);
  bool StaffExists(const std::string& staffNo);
  bool LoginExists(const std::string& staffNo);
  // Whether the statement finds a row for the key, bound as :pkey in `where`.
  bool FindsRow(const char* select, const char* where, const std::string& key);
  void InsertUser();
  void UpdateUser();
  // Binds the fields and rights of the boxes to the statement of Query2.
  void BindUserValues();

  EntryMode mode_ = EntryMode::Browsing;
  bool firstActivation_ = true;
  bool selectAll_ = true;  // CheckBox51 ticks all boxes next
  std::string editedStaffNo_;
  std::string editedUserName_;
};
