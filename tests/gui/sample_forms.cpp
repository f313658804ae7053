/*
 * Defines small forms for the screen tests to drive: a data entry form with many kinds of control,
 * a main frame with a menu, a child document and a modal question. Event handlers on the entry
 * form and the frame append a line to log, which lets a test see which events fired and in what
 * order. The frame's menu opens the document by its registered name, so RegisterSampleForms has to
 * run on the application first.
 */
#include "sample_forms.h"

namespace gui::sample {

// Builds the controls parent first, because each Create call needs its parent and bounds are
// relative to it. Captions, sizes, item counts and the date are expected literally by the
// rendering tests, so a change here needs a matching change there.
TEntry::TEntry(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption("รายการ");
  SetBounds(10, 10, 640, 480);
  Panel1 = Create<vcl::TPanel>(this, "Panel1");
  Panel1->SetBounds(0, 0, 640, 60);
  Label1 = Create<vcl::TLabel>(Panel1, "Label1");
  Label1->SetCaption("รหัส&สินค้า");
  Label1->SetBounds(8, 8, 80, 13);
  Edit1 = Create<vcl::TEdit>(Panel1, "Edit1");
  Edit1->SetBounds(96, 4, 121, 21);
  Edit1->SetMaxLength(6);
  Edit1->OnKeyPress = [this](char32_t& key) { Edit1KeyPress(key); };
  Edit1->OnChange = [this] { Edit1Change(); };
  Edit2 = Create<vcl::TEdit>(Panel1, "Edit2");
  Edit2->SetBounds(224, 4, 121, 21);
  Edit2->SetPasswordChar(U'x');
  Panel2 = Create<vcl::TPanel>(this, "Panel2");
  Panel2->SetBounds(0, 64, 320, 41);
  Panel2->SetCaption("บันทึกเสร็จแล้ว");
  Panel2->SetColor(vcl::clRed);
  Button1 = Create<vcl::TButton>(this, "Button1");
  Button1->SetBounds(330, 70, 75, 25);
  Button1->SetCaption("แ&สดง");
  Button1->OnClick = [this] { Button1Click(); };
  CheckBox1 = Create<vcl::TCheckBox>(this, "CheckBox1");
  CheckBox1->SetBounds(8, 110, 97, 17);
  CheckBox1->SetCaption("เลือกทั้งหมด");
  ComboBox1 = Create<vcl::TComboBox>(this, "ComboBox1");
  ComboBox1->SetBounds(110, 110, 145, 21);
  ComboBox1->SetStyle(vcl::csDropDownList);
  ComboBox1->Items().Assign({"สด", "3 ว.", "7 ว."});
  RadioGroup1 = Create<vcl::TRadioGroup>(this, "RadioGroup1");
  RadioGroup1->SetBounds(260, 104, 300, 40);
  // Three columns for three items put the radio buttons side by side in one row.
  RadioGroup1->SetColumns(3);
  RadioGroup1->Items().Assign({"เ&ช่า", "&คืน", "คืนแล้&ว"});
  PageControl1 = Create<vcl::TPageControl>(this, "PageControl1");
  PageControl1->SetBounds(0, 150, 320, 120);
  TabSheet1 = Create<vcl::TTabSheet>(PageControl1, "TabSheet1");
  TabSheet1->SetCaption("หน้าแรก");
  // With both tabs hidden, the user has no tab to click and pages change only through code.
  TabSheet1->SetTabVisible(false);
  TabSheet2 = Create<vcl::TTabSheet>(PageControl1, "TabSheet2");
  TabSheet2->SetCaption("หน้าสอง");
  TabSheet2->SetTabVisible(false);
  Memo1 = Create<vcl::TMemo>(TabSheet1, "Memo1");
  Memo1->SetBounds(4, 4, 200, 60);
  Image1 = Create<vcl::TImage>(this, "Image1");
  Image1->SetBounds(330, 150, 40, 30);
  Image1->SetStretch(true);
  Shape1 = Create<vcl::TShape>(this, "Shape1");
  Shape1->SetBounds(380, 150, 20, 20);
  Shape1->SetShape(vcl::stCircle);
  Shape1->SetBrushColor(vcl::clLime);
  DateTimePicker1 = Create<vcl::TDateTimePicker>(this, "DateTimePicker1");
  DateTimePicker1->SetBounds(410, 150, 120, 21);
  DateTimePicker1->SetDate(data::EncodeDate(2024, 3, 15));
  // The data chain is built from the bottom up: fields, then rows, then the data source over the
  // table, then the grid and navigator that share that source. Each row lists its values in the
  // order of the field definitions. Sharing one source keeps the grid and the navigator on the
  // same current record.
  Table1 = Own<data::TRowsetDataSet>();
  Table1->FieldDefs().Add("V_CODE", data::ftString, 13);
  Table1->FieldDefs().Add("V_NAME", data::ftString, 40);
  Table1->FieldDefs().Add("QTY", data::ftInteger);
  Table1->AppendRow({"P001", "ชุดไทย", 1});
  Table1->AppendRow({"P002", "เต็นท์", 2});
  Table1->AppendRow({"P003", "โต๊ะ", 12});
  DataSource1 = Own<data::TDataSource>(Table1);
  DBGrid1 = Create<vcl::TDBGrid>(this, "DBGrid1");
  DBGrid1->SetBounds(0, 280, 400, 120);
  DBGrid1->SetDataSource(DataSource1);
  DBGrid1->AddColumn("V_CODE", "รหัส", 60);
  // The hidden column still sits between the other two, so QTY is the third column in the list but
  // the second one on screen.
  DBGrid1->AddColumn("V_NAME", "ชื่อ", 120).SetVisible(false);
  DBGrid1->AddColumn("QTY", "จำนวน", 50).SetAlignment(vcl::taRightJustify);
  DBGrid1->OnCellClick = [this](vcl::TColumn& column) { DBGrid1CellClick(column); };
  DBNavigator1 = Create<vcl::TDBNavigator>(this, "DBNavigator1");
  DBNavigator1->SetBounds(0, 410, 240, 25);
  DBNavigator1->SetDataSource(DataSource1);
  Timer1 = Create<vcl::TTimer>("Timer1");
  // Starts switched off, so nothing is logged until a test enables it. The interval is in
  // milliseconds.
  Timer1->SetEnabled(false);
  Timer1->SetInterval(5);
  Timer1->OnTimer = [this] { Timer1Timer(); };
}

// The key arrives by reference, and setting it to 0 discards it before the edit inserts it. A plus
// sign is dropped and logged; Enter is dropped and hides Panel2 without a log line; other keys
// pass through unchanged.
void TEntry::Edit1KeyPress(char32_t& key) {
  if (key == U'+') {
    key = 0;
    log.push_back("swallowed +");
  } else if (key == vcl::kKeyEnter) {
    key = 0;
    Panel2->SetVisible(false);
  }
}

// Logs the text as it stands after the change, for example "Edit1Change P002".
void TEntry::Edit1Change() { log.push_back("Edit1Change " + Edit1->Text()); }

// Brings back the panel that Enter in Edit1 hides.
void TEntry::Button1Click() {
  log.push_back("Button1Click");
  Panel2->SetVisible(true);
}

// Combines the clicked column with V_CODE from the table's current record, so the log also shows
// which record was current. A click in QTY with the second row current logs "DBGrid1CellClick QTY
// P002".
void TEntry::DBGrid1CellClick(vcl::TColumn& column) {
  log.push_back("DBGrid1CellClick " + column.FieldName() + " " + Table1->FieldByName("V_CODE")->AsString());
}

// Switches itself off, which makes the repeating timer fire once for each time it is enabled.
void TEntry::Timer1Timer() {
  log.push_back("Timer1Timer");
  Timer1->SetEnabled(false);
}

TFrame::TFrame(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption("Kelda  VeltoRENT 5.02");
  SetFormStyle(vcl::fsMDIForm);
  SetWindowState(vcl::wsMaximized);
  SetColor(4210688);
  MainMenu1 = Create<vcl::TMainMenu>("MainMenu1");
  SetMenu(MainMenu1);
  N1 = Create<vcl::TMenuItem>(MainMenu1, "N1");
  N1->SetCaption("เริ่ม / เลิก");
  mmOpen = Create<vcl::TMenuItem>(N1, "mmOpen");
  mmOpen->SetCaption("&Open");
  // Goes through the global Application and finds the class by string, so an unregistered
  // "TDocument" cannot be created from here.
  mmOpen->OnClick = [this] {
    log.push_back("mmOpenClick");
    vcl::Application->CreateForm("TDocument");
  };
  mmLater = Create<vcl::TMenuItem>(N1, "mmLater");
  mmLater->SetCaption("Later");
  mmLater->SetEnabled(false);
  // The disabled item has a handler all the same, so a "mmLaterClick" line in the log would reveal
  // that a disabled item had fired.
  mmLater->OnClick = [this] { log.push_back("mmLaterClick"); };
  mmHidden = Create<vcl::TMenuItem>(N1, "mmHidden");
  mmHidden->SetCaption("Hidden");
  mmHidden->SetVisible(false);
  // A top-level entry without children but with its own OnClick, so it acts as a command directly
  // on the menu bar.
  N17 = Create<vcl::TMenuItem>(MainMenu1, "N17");
  N17->SetCaption("สินค้าเกินกำหนดแล้ว.. ยังไม่ส่งคืน");
  N17->OnClick = [this] { log.push_back("N17Click"); };
}

TDocument::TDocument(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption("เช่า");
  SetFormStyle(vcl::fsMDIChild);
  // Sets the inner area, so borders and title bar come on top of 400 by 300.
  SetClientWidth(400);
  SetClientHeight(300);
  Edit1 = Create<vcl::TEdit>(this, "Edit1");
  Edit1->SetBounds(8, 8, 121, 21);
  // caFree destroys the form on closing; without it, closing an MDI child by default only
  // minimises it.
  OnClose = [](vcl::TCloseAction& action) { action = vcl::caFree; };
}

// A modal question that closes through its buttons: a non-zero ModalResult ends the modal loop
// with that value. Enter presses the default button and gives mrOk, Escape presses the cancel
// button and gives mrCancel.
TAsk::TAsk(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption("ถาม");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
  SetBounds(0, 0, 240, 100);
  Edit1 = Create<vcl::TEdit>(this, "Edit1");
  Edit1->SetBounds(8, 8, 121, 21);
  ButtonOk = Create<vcl::TButton>(this, "ButtonOk");
  ButtonOk->SetBounds(8, 60, 75, 25);
  ButtonOk->SetCaption("OK");
  ButtonOk->SetDefault(true);
  ButtonOk->SetModalResult(vcl::mrOk);
  ButtonCancel = Create<vcl::TButton>(this, "ButtonCancel");
  ButtonCancel->SetBounds(90, 60, 75, 25);
  ButtonCancel->SetCaption("Cancel");
  ButtonCancel->SetCancel(true);
  ButtonCancel->SetModalResult(vcl::mrCancel);
}

// Each name must match the string used to create the form, as "TDocument" is in the frame's menu
// handler.
void RegisterSampleForms(vcl::TApplication& application) {
  application.RegisterForm<TEntry>("TEntry");
  application.RegisterForm<TFrame>("TFrame");
  application.RegisterForm<TDocument>("TDocument");
  application.RegisterForm<TAsk>("TAsk");
}

}  // namespace gui::sample
