// The data cut window's form: the component tree and its wiring.

#include "platform/vcl/form_builder.h"
#include "shell/cut_mornick.h"

TCut_Mornick::TCut_Mornick(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption("ปรับลดขนาดฐานข้อมูล");
  SetFormStyle(vcl::fsMDIChild);
  SetClientWidth(640);
  SetClientHeight(560);

  Label1 =
      NewLabel(*this, this, "Label1", "ต้องทำรายงานซื้อ-ขาย และสำรองข้อมูลเก็บไว้ในที่ปลอดภัย   ก่อนที่จะทำการตัดข้อมูล", 8, 8, 620);
  Label2 = NewLabel(*this, this, "Label2", "เพื่อดูรายงานย้อนหลัง  และหากเกิดข้อผิดพลาดจะได้นำกลับมาใช้ได้", 8, 26, 620);
  Label3 =
      NewLabel(*this, this, "Label3", "การตัดข้อมูลต้องทำหลังจบการขาย และต้องทำก่อนวันที่จะเริ่มใช้ข้อมูลใหม่ 1 วัน เท่านั้น", 8, 44, 620);
  Label3->SetFontColor(vcl::clRed);

  Label4 = NewLabel(*this, this, "Label4", "หมวดนำหน้าใหม่", 8, 72, 100);
  Edit1 = Create<vcl::TEdit>(this, "Edit1");
  Edit1->SetBounds(112, 68, 60, 21);
  // This only caps the head at four characters; Button1Click still turns away a shorter one.
  Edit1->SetMaxLength(4);
  Edit1->SetText("MOUI");
  Edit2 = Create<vcl::TEdit>(this, "Edit2");
  Edit2->SetBounds(174, 68, 24, 21);
  // A placeholder until ShowOpeningKind sets the digit. It is read-only because OpeningNumber
  // takes this text into the document number unchecked.
  Edit2->SetText("0");
  Edit2->SetReadOnly(true);
  Edit2->SetTabStop(false);
  Edit3 = Create<vcl::TEdit>(this, "Edit3");
  Edit3->SetBounds(200, 68, 70, 21);
  // For display only: OpeningNumber uses its own constant and does not read this field.
  Edit3->SetText("000001");
  Edit3->SetReadOnly(true);
  Edit3->SetTabStop(false);

  DBGrid1 = Create<vcl::TDBGrid>(this, "DBGrid1");
  DBGrid1->SetBounds(8, 98, 624, 370);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = true});
  DBGrid1->AddColumn("pro_no", "รหัสสินค้า", 120);
  DBGrid1->AddColumn("pro_name", "ชื่อสินค้า", 340);
  DBGrid1->AddColumn("balance", "คงเหลือ", 100).SetAlignment(vcl::taRightJustify);

  Label5 = NewLabel(*this, this, "Label5", "", 8, 476, 300);
  Label6 = NewLabel(*this, this, "Label6", "", 8, 496, 300);
  Button1 = Create<vcl::TButton>(this, "Button1");
  Button1->SetBounds(420, 510, 100, 30);
  Button1->SetCaption("ตัดข้อมูล");
  Button1->OnClick = [this] { Button1Click(); };
  Button2 = Create<vcl::TButton>(this, "Button2");
  Button2->SetBounds(530, 510, 100, 30);
  Button2->SetCaption("เลิก");
  Button2->OnClick = [this] { Button2Click(); };
  SetCloseButtons(Button2);

  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  // Each query is owned by the form and bound to Database1, so the connection has to be created
  // before this is called.
  const auto query = [this] {
    auto* created = Own<ado::TADOQuery>();
    created->SetConnection(Database1);
    return created;
  };
  Query1 = query();
  // The fields are declared by hand because balance is not a column of the product table. The grid
  // does not show pro_total, but Query1CalcFields reads it to work out the balance.
  Query1->CreateField("pro_no", data::ftString, 15);
  Query1->CreateField("pro_name", data::ftString, 50);
  Query1->CreateField("pro_total", data::ftFloat);
  Query1->CreateField("balance", data::ftFloat, 0, data::TFieldKind::fkCalculated);
  // Attached before FormCreate opens the query, so the first rows shown already have their
  // balance.
  Query1->OnCalcFields = [this](data::TDataSet&) { Query1CalcFields(); };
  DataSource1 = Own<data::TDataSource>(Query1);
  DBGrid1->SetDataSource(DataSource1);
  Query2 = query();
  Query3 = query();

  // FormCreate uses the connection, the queries, the buttons and the labels, so it is hooked up
  // once all of them exist.
  OnCreate = [this] { FormCreate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}
