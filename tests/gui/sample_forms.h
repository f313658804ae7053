#pragma once
// Windows built the way the system's windows are built, for the front-end
// tests: named component members, a constructor that is the form
// description, handlers that record what they saw.

#include <string>
#include <vector>

#include "platform/data/data_source.h"
#include "platform/data/rowset_dataset.h"
#include "platform/vcl/vcl.h"

namespace gui::sample {

// An entry window: typing "+" into Edit1 is swallowed, Enter there hides
// Panel2, Button1 shows it again; a grid over three rows.
class TEntry : public vcl::TForm {
 public:
  explicit TEntry(vcl::TComponent* owner);

  vcl::TPanel* Panel1;
  vcl::TLabel* Label1;
  vcl::TEdit* Edit1;
  vcl::TEdit* Edit2;
  vcl::TPanel* Panel2;
  vcl::TButton* Button1;
  vcl::TCheckBox* CheckBox1;
  vcl::TComboBox* ComboBox1;
  vcl::TRadioGroup* RadioGroup1;
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet* TabSheet1;
  vcl::TTabSheet* TabSheet2;
  vcl::TMemo* Memo1;
  vcl::TImage* Image1;
  vcl::TShape* Shape1;
  vcl::TDateTimePicker* DateTimePicker1;
  vcl::TDBGrid* DBGrid1;
  vcl::TDBNavigator* DBNavigator1;
  vcl::TTimer* Timer1;
  data::TRowsetDataSet* Table1;
  data::TDataSource* DataSource1;

  std::vector<std::string> log;

  void Edit1KeyPress(char32_t& key);
  void Edit1Change();
  void Button1Click();
  void DBGrid1CellClick(vcl::TColumn& column);
  void Timer1Timer();
};

// The frame: an MDI form, maximised, with a menu whose "Open" item opens a
// TDocument inside it and whose "Later" item starts disabled.
class TFrame : public vcl::TForm {
 public:
  explicit TFrame(vcl::TComponent* owner);

  vcl::TMainMenu* MainMenu1;
  vcl::TMenuItem* N1;
  vcl::TMenuItem* mmOpen;
  vcl::TMenuItem* mmLater;
  vcl::TMenuItem* mmHidden;
  vcl::TMenuItem* N17;

  std::vector<std::string> log;
};

// An MDI child.
class TDocument : public vcl::TForm {
 public:
  explicit TDocument(vcl::TComponent* owner);

  vcl::TEdit* Edit1;
};

// A modal dialog with OK (Default) and Cancel buttons.
class TAsk : public vcl::TForm {
 public:
  explicit TAsk(vcl::TComponent* owner);

  vcl::TEdit* Edit1;
  vcl::TButton* ButtonOk;
  vcl::TButton* ButtonCancel;
};

void RegisterSampleForms(vcl::TApplication& application);

}  // namespace gui::sample
