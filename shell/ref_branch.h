#pragma once
// TRef_Branch: the branch choice window. It writes the branch number of the
// installation into the table `branch` of the local database file
// "data_velto.ldb" in the working directory, then ends the program: the
// choice takes effect at the next start. A save that fails says so and the
// program keeps running.

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"

class TRef_Branch : public vcl::TForm {
 public:
  explicit TRef_Branch(vcl::TComponent* owner);

  vcl::TLabel* Label1;
  vcl::TEdit* ComBoBox1;  // the branch number, one character
  vcl::TButton* Button2;  // Edit
  vcl::TButton* Button1;  // Save
  vcl::TButton* Button3;  // Cancel

  ldb::TLDBDatabase* LDBDatabase1;
  ldb::TLDBQuery* LDBQuery1;  // reads the branch
  ldb::TLDBQuery* LDBQuery2;  // writes it

  void FormCreate();
  void FormClose(vcl::TCloseAction& action);
  void Button2Click();
  void Button3Click();
  void Button1Click();

 private:
  void ReadBranch();
  void BrowseState();
};
