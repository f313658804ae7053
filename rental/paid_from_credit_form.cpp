// The paid-from-credit window's form: the component tree and its wiring.

#include "platform/vcl/form_builder.h"
#include "rental/paid_from_credit.h"

using vcl::NewButton;
using vcl::NewLabel;
using vcl::Place;

// Builds the controls and the two queries and wires the events, but opens nothing: the connection
// string, the caption and the first list come from FormCreate, run as OnCreate.
Tpaid_from_credit::Tpaid_from_credit(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetFormStyle(vcl::fsMDIChild);
  SetClientWidth(1000);
  SetClientHeight(560);

  RadioGroup1 = Place<vcl::TRadioGroup>(*this, this, "RadioGroup1", 8, 4, 200, 50);
  RadioGroup1->SetCaption(" ลูกค้า  ");
  RadioGroup1->SetColumns(2);
  // The order of the items matters: OneCustomer takes index 1 as the single-customer choice.
  RadioGroup1->Items().Add("ทั้งหมด");
  RadioGroup1->Items().Add("เฉพาะราย");
  Label1 = NewLabel(*this, this, "Label1", "ลูกค้า", 216, 26, 40);
  Edit1 = Place<vcl::TEdit>(*this, this, "Edit1", 260, 22, 240, 21);
  Button1 = NewButton(*this, this, "Button1", "ค้นหา", 508, 20, 70);
  Label2 = NewLabel(*this, this, "Label2", "ค้นหาเลขใบเช่า", 600, 26, 90);
  Edit2 = Place<vcl::TEdit>(*this, this, "Edit2", 694, 22, 120, 21);
  Edit2->SetMaxLength(11);
  // Captioned like Button1, but it searches the list already loaded, where the start of a voucher
  // number is enough, and rebuilds nothing.
  Button2 = NewButton(*this, this, "Button2", "ค้นหา", 820, 20, 70);

  DBGrid1 = vcl::NewListGrid(*this, this, "DBGrid1", 8, 62, 984, 440);
  DBGrid1->AddColumn("v_bill", "เลขใบสำคํญ", 100);
  DBGrid1->AddColumn("m_code", "รหัสลูกค้า", 90);
  DBGrid1->AddColumn("m_name", "ชื่อลูกค้า", 180);
  DBGrid1->AddColumn("v_code", "รหัสสินค้า", 90).SetVisible(false);
  DBGrid1->AddColumn("v_name", "ชื่อสินค้า", 170);
  DBGrid1->AddColumn("attrib", "S / N", 80);
  DBGrid1->AddColumn("d_borrow", "วันที่ยืม", 72);
  DBGrid1->AddColumn("d_limit", "วันที่ครบ", 72);
  DBGrid1->AddColumn("d_return", "วันที่คืน", 72);
  DBGrid1->AddColumn("grand_total", "เป็นเงิน", 90).SetAlignment(vcl::taRightJustify);
  DBGrid1->AddColumn("f_end", "#", 20);
  DBGrid1->AddColumn("f_ok", "P", 20);

  Button3 = NewButton(*this, this, "Button3", "บันทึกการชำระเงิน", 740, 514, 140);
  Button4 = NewButton(*this, this, "Button4", "เลิก", 892, 514, 100);
  vcl::MoveOnEnter(DBGrid1, Button3);

  Database1 = Own<ado::TADOConnection>();
  // With the prompt on, opening the connection would ask the user for a login.
  Database1->SetLoginPrompt(false);
  Query1 = Own<ado::TADOQuery>();
  Query1->SetConnection(Database1);
  // The format is set after each opening because the field is looked up in the opened result. An
  // amount of 1234.5 shows as 1,234.50.
  Query1->AfterOpen = [](data::TDataSet& lines) {
    lines.FieldByName("grand_total")->SetDisplayFormat("###,###,##0.00");
  };
  DataSource1 = Own<data::TDataSource>(Query1);
  DBGrid1->SetDataSource(DataSource1);
  // A second query on the same connection: the update runs inside the transaction WriteCurrentFlag
  // begins on Database1, while Query1 stays on the line whose number it needs.
  Query2 = Own<ado::TADOQuery>();
  Query2->SetConnection(Database1);

  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  Button1->OnClick = [this] { Button1Click(); };
  Button2->OnClick = [this] { Button2Click(); };
  DBGrid1->OnCellClick = [this](vcl::TColumn&) { DBGrid1CellClick(); };
  Button3->OnClick = [this] { Button3Click(); };
  Button4->OnClick = [this] { Button4Click(); };
  SetCloseButtons(Button4);
  OnCreate = [this] { FormCreate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}
