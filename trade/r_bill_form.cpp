// The form description of the payables window: period and tool bar, the
// group and document grids, the status editor, the cash and cheque boxes and
// the queries, and which handler each event runs.

#include <string>

#include "common/schema/business_schema.h"
#include "common/schema/table.h"
#include "platform/vcl/events.h"
#include "platform/vcl/form_builder.h"
#include "trade/r_bill.h"

namespace {

using vcl::NewButton;
using vcl::NewLabel;
using vcl::Place;

// The buttons of this window stand taller than the usual button.
constexpr int kReceivablesButtonHeight = 28;

// The group list holds the columns of order0 it selects, as order0 declares
// them, and the group total computed for each row.
void DeclareGroupFields(ado::TADOQuery& groups) {
  // The outer loop runs over the wanted names, so the fields appear in that order whatever order
  // the table has. A name the schema does not hold would create no field, without any error.
  const schema::Table& headers = schema::BusinessTable("order0");
  for (const char* name : {"p_bill", "cust_no", "cust_name"}) {
    for (const schema::Column& column : headers.columns) {
      if (column.name == name) groups.CreateField(name, schema::FieldType(column.type), column.size);
    }
  }
  // This value is in no selected column; the OnCalcFields handler fills it row by row.
  groups.CreateField("mmsum_total", data::ftFloat, 0, data::TFieldKind::fkCalculated);
}

}  // namespace

// The order of the steps matters: CreateDataAccess comes last because it ties the grids to their
// data sources, and SetCloseButtons needs the exit button from the tool bar step.
TR_Bill::TR_Bill(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption("การรับวางบิล / จ่ายเงิน");
  SetFormStyle(vcl::fsMDIChild);
  SetBounds(0, 0, 1000, 640);
  CreatePeriodAndToolbar();
  CreateGrids();
  CreateStatusEditor();
  CreatePaymentPanel();
  CreateDataAccess();
  SetCloseButtons(SpeedButton1);
  // FormCreate uses the controls and the connection, which all exist by the time this handler is
  // attached.
  OnCreate = [this] { FormCreate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

TR_Bill::~TR_Bill() = default;

void TR_Bill::CreatePeriodAndToolbar() {
  Label2 = NewLabel(*this, this, "Label2", "เดือน", 8, 12, 40);
  ComboBox1 = Place<vcl::TComboBox>(*this, this, "ComboBox1", 50, 8, 60, 21);
  // The leading zero is part of the value: the month text is appended to the year digits, so "1"
  // would give "671" where the groups need "6701".
  ComboBox1->Items().Assign({"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"});
  ComboBox1->OnCloseUp = [this] { ComboBox1Click(); };
  Label3 = NewLabel(*this, this, "Label3", "ปี", 120, 12, 30);
  ComboBox2 = Place<vcl::TComboBox>(*this, this, "ComboBox2", 150, 8, 80, 21);
  // Buddhist years run 543 ahead of the common era, so the list covers 1996 to 2012.
  for (int year = 2539; year <= 2555; ++year) ComboBox2->Items().Add(std::to_string(year));
  RadioGroup2 = Place<vcl::TRadioGroup>(*this, this, "RadioGroup2", 250, 0, 400, 40);
  RadioGroup2->SetCaption(" กรองข้อมูลเฉพาะที่ ");
  RadioGroup2->SetColumns(3);
  // The position of an item is the status code handed to the queries, so reordering the items
  // would change what the filter selects.
  RadioGroup2->Items().Assign({"ยังไม่ดำเนินการ", "ได้รับเงินแล้ว", "รอเรียกเก็บ"});
  RadioGroup2->SetItemIndex(0);

  SpeedButton2 = NewButton<vcl::TSpeedButton>(*this, this, "SpeedButton2", "ประมวลผล", 8, 48, 90, kReceivablesButtonHeight);
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
  BitBtn4 = NewButton<vcl::TBitBtn>(*this, this, "BitBtn4", "รายงาน", 102, 48, 90, kReceivablesButtonHeight);
  BitBtn4->OnClick = [this] { BitBtn4Click(); };
  SpeedButton1 = NewButton<vcl::TSpeedButton>(*this, this, "SpeedButton1", "เลิก", 196, 48, 90, kReceivablesButtonHeight);
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  Image3 = Place<vcl::TImage>(*this, this, "Image3", 940, 8, 40, 40);
  Image3->OnClick = [this] { Image3Click(); };
}

void TR_Bill::CreateGrids() {
  Label18 = NewLabel(*this, this, "Label18", "รายละเอียดการรับวางบิล", 8, 86, 200);
  DBGrid2 = Place<vcl::TDBGrid>(*this, this, "DBGrid2", 8, 102, 480, 440);
  DBGrid2->AddColumn("p_bill", "เลขที่ใบรับวางบิล", 130);
  DBGrid2->AddColumn("CUST_NAME", "ชื่อผู้ขาย", 220);
  DBGrid2->AddColumn("mmsum_total", "รวมเงิน", 110).SetAlignment(vcl::taRightJustify);
  // Both grids are for looking only; a status is changed through the radio group and the save
  // button.
  DBGrid2->SetReadOnly(true);
  Label5 = NewLabel(*this, this, "Label5", "ยอดรวมทั้งหมด", 260, 552, 100);
  Label6 = NewLabel(*this, this, "Label6", "0.00", 370, 552, 118);
  Label6->SetAlignment(vcl::taRightJustify);

  Label17 = NewLabel(*this, this, "Label17", "รายละเอียดใบส่งของ", 500, 86, 200);
  DBGrid1 = Place<vcl::TDBGrid>(*this, this, "DBGrid1", 500, 102, 480, 250);
  DBGrid1->AddColumn("INV_NO", "เลขที่บิล", 110);
  DBGrid1->AddColumn("INV_DATE", "วันที่บิล", 85);
  DBGrid1->AddColumn("DUE_DATE", "วันครบชำระ", 85);
  DBGrid1->AddColumn("SUM_TOTAL", "รวม", 100).SetAlignment(vcl::taRightJustify);
  DBGrid1->AddColumn("FG_OK", "สถานะ", 50);
  DBGrid1->SetReadOnly(true);
}

void TR_Bill::CreateStatusEditor() {
  RadioGroup3 = Place<vcl::TRadioGroup>(*this, this, "RadioGroup3", 500, 360, 250, 90);
  RadioGroup3->SetCaption(" สถานะเงิน ");
  // Here too the position is the stored code: fg_ok selects the item on display, and the selected
  // index is written back on saving. The ampersand makes the digit the item's shortcut key.
  RadioGroup3->Items().Assign({"&0 : ยังไม่ดำเนินการ", "&1 : ได้รับเงินแล้ว", "&2 : รอเรียกเก็บ"});
  BitBtn1 = NewButton<vcl::TBitBtn>(*this, this, "BitBtn1", "แก้ไข", 760, 364, 80, kReceivablesButtonHeight);
  BitBtn1->OnClick = [this] { BitBtn1Click(); };
  BitBtn3 = NewButton<vcl::TBitBtn>(*this, this, "BitBtn3", "ยกเลิก", 760, 394, 80, kReceivablesButtonHeight);
  BitBtn3->OnClick = [this] { BitBtn3Click(); };
  BitBtn2 = NewButton<vcl::TBitBtn>(*this, this, "BitBtn2", "บันทึก", 760, 424, 80, kReceivablesButtonHeight);
  BitBtn2->OnClick = [this] { BitBtn2Click(); };
}

void TR_Bill::CreatePaymentPanel() {
  Panel4 = Place<vcl::TPanel>(*this, this, "Panel4", 500, 460, 480, 110);
  struct Box {
    const char* name;
    const char* caption;
    // Points at the form's own member, so that the loop can create the box and store it there in
    // one pass.
    vcl::TDBEdit** edit;
    int left;
    int top;
  };
  const Box boxes[] = {{"M_PRICE", "เงินสด", &M_PRICE, 8, 8},     {"C_PRICE", "เช็ค ", &C_PRICE, 8, 36},
                       {"BANK", "ธนาคาร", &BANK, 8, 64},          {"BRANCH", "สาขา", &BRANCH, 240, 8},
                       {"CHE_NO", "เลขที่เช็ค", &CHE_NO, 240, 36}, {"C_DATE", "สั่งจ่ายวันที่", &C_DATE, 240, 64}};
  for (const Box& box : boxes) {
    // The label sits 4 pixels lower than its box to line up with the text inside. Boxes of the
    // left column end at 8 + 75 + 140 = 223, clear of the right column, which starts at 240.
    NewLabel(*this, Panel4, "", box.caption, box.left, box.top + 4, 70);
    *box.edit = Place<vcl::TDBEdit>(*this, Panel4, box.name, box.left + 75, box.top, 140, 21);
    (*box.edit)->SetTabStop(true);
  }
  // Enter walks the boxes; the last one keeps the focus.
  vcl::TDBEdit* const order[] = {M_PRICE, C_PRICE, BANK, BRANCH, CHE_NO, C_DATE};
  // Five boxes get a handler; C_DATE has no successor and keeps its normal handling of Enter.
  for (int i = 0; i + 1 < 6; ++i) {
    vcl::TDBEdit* next = order[i + 1];
    // The target is captured by value, because the loop variable is gone long before a key is
    // pressed.
    order[i]->OnKeyPress = [next](char32_t& key) {
      if (key != vcl::kKeyEnter) return;
      // Clearing the key uses up the Enter, so the box being left does not handle it as well.
      key = 0;
      next->SetFocus();
    };
  }
}

void TR_Bill::CreateDataAccess() {
  Database1 = Own<ado::TADOConnection>();
  // No login dialog appears, so the connection string that FormCreate sets has to be sufficient by
  // itself. Nothing may be opened before that.
  Database1->SetLoginPrompt(false);
  Query1 = Own<ado::TADOQuery>();
  Query2 = Own<ado::TADOQuery>();
  Query_Sum = Own<ado::TADOQuery>();
  add_edit = Own<ado::TADOQuery>();
  // Four queries share one connection, so the updates made through add_edit fall inside the
  // transaction started on Database1. Separate queries also let a group's total be read while
  // Query1 stands on its row.
  for (ado::TADOQuery* query : {Query1, Query2, Query_Sum, add_edit}) query->SetConnection(Database1);
  // The fields must be declared before the next statement looks one up, as the query has not been
  // opened yet.
  DeclareGroupFields(*Query1);
  Query1->FieldByName("mmsum_total")->SetDisplayFormat("##,###,##0.00");
  Query1->OnCalcFields = [this](data::TDataSet&) { Query1CalcFields(); };
  DataSource1 = Own<data::TDataSource>(Query1);
  DataSource1->OnDataChange = [this](data::TField* field) {
    // A null field means the record as a whole changed, as when the cursor moves to another group.
    // A change to a single field is passed over, which avoids reopening the documents for it.
    if (field == nullptr) DataSource1DataChange();
  };
  DBGrid2->SetDataSource(DataSource1);
  DataSource2 = Own<data::TDataSource>(Query2);
  DataSource2->OnDataChange = [this](data::TField* field) {
    // The same test applies to the documents: moving to another row, or reopening the list,
    // refreshes the edit button and the status shown.
    if (field == nullptr) DataSource2DataChange();
  };
  DBGrid1->SetDataSource(DataSource2);
}
