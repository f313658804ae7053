#pragma once
// Tadmin_report: the host connection window. It shows the host's connection
// string, kept in the control database, lets the user build a new one in the
// data-link dialog and saves it back. A save that fails says so and keeps
// the window open.

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "platform/ado/ado_connection.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"

class Tadmin_report : public vcl::TForm {
 public:
  explicit Tadmin_report(vcl::TComponent* owner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet* TabSheet1;  // connection settings
  vcl::TLabel* Label1;        // the warning
  vcl::TLabel* Label2;
  vcl::TLabel* Label3;
  vcl::TEdit* Edit1;          // the host's connection string
  vcl::TLabel* Label4;        // status
  vcl::TButton* Button3;      // edit the provider
  vcl::TButton* Button4;      // cancel the edit
  vcl::TButton* Button2;      // save
  vcl::TButton* Button1;      // exit

  ldb::TLDBDatabase* LDBDatabase1;
  ldb::TLDBQuery* LDBQuery1;
  ado::TADOConnection* ADOConnection1;

  void FormCreate();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void Button3Click();
  void Button4Click();
  void Button2Click();
  void Button1Click();

 private:
  bool firstActivation_ = true;
};
