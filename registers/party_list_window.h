#pragma once
// TPartyListWindow: the customer and supplier lists (Trepcust, Trepsupply).
// The user picks one of seven searches (whole name, part of the name, whole
// code, part of the code, group, part of the province, everything), types
// the text and runs it; the rows come in the chosen order (name, code,
// group) and can be printed (TPartyListReport) or exported as a CSV file
// into the data folder's "CSV/" folder.
//
// The search text is a pattern of the database's LIKE, bound as a parameter:
// "%" and "_" typed by the user are wildcards, the "part of" searches put
// "%" around the text. Print and Export follow the rows found: enabled with
// rows, disabled without (and disabled right after the first search).
// The export confirms only a file that was written.

#include <string>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/data/field_type.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"

namespace registers {

class TPartyListWindow : public vcl::TForm {
 public:
  vcl::TRadioGroup* RadioGroup1;  // search mode
  vcl::TRadioGroup* RadioGroup2;  // sort order
  vcl::TLabel* Label1;            // names the search mode
  vcl::TEdit* Edit1;              // search text
  vcl::TButton* Button1;          // run
  vcl::TSpeedButton* SpeedButton8;  // print
  vcl::TButton* Button2;          // export CSV
  vcl::TSpeedButton* SpeedButton2;  // close
  vcl::TDBGrid* DBGrid2;

  ado::TADOConnection* Database1;
  ado::TADOQuery* Query1;
  data::TDataSource* DataSource1;

  void FormCreate();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void RadioGroup1Click();
  void Edit1KeyPress(char32_t& key);
  void Button1Click();
  void SpeedButton8Click();
  void Button2Click();
  void SpeedButton2Click();
  void DBGrid2CellClick(vcl::TColumn& column);
  void DataSource1DataChange();

  // Runs the search of the chosen mode with the box's text.
  void RunSearch();

 protected:
  struct TListField {
    const char* name;
    data::TFieldType type;
    int size = 0;
  };
  struct TListDesign {
    const char* caption;
    const char* table;
    const char* reportTitle;
    const char* codeCaption;  // also the title of the code column
    const char* nameCaption;
    const char* csvFile;
    // The query's fields, in the order of the CSV file.
    std::vector<TListField> fields;
    int gridColumns;  // the first n of the common columns
  };

  TPartyListWindow(vcl::TComponent* owner, TListDesign design);

  // Shows what belongs to the current row (the customer list's note).
  virtual void ShowRow() {}

 private:
  void EnableOutput(bool enabled);
  std::string SearchStatement() const;

  TListDesign design_;
  bool firstActivation_ = true;
};

}  // namespace registers
