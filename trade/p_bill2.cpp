/*
 * Shows billing notes and their documents as a master and detail pair of queries. Processing fills
 * Query0 and adds up the grand total; each change of its current row makes DataSource4 reopen
 * Query2 with that note's documents, and Query2's own row changes drive the status radio group.
 * Editing is a small mode, on while the save button is enabled, and saving writes one status to
 * all rows of Query2 in a transaction. The printing handlers take the current row of Query0, so
 * their buttons stay disabled until processing has found a note.
 */
#include "trade/p_bill2.h"

#include <cmath>
#include <vector>

#include "common/clock.h"
#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/data/variant.h"
#include "platform/text/format_mask.h"
#include "platform/text/utf8.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"
#include "platform/vcl/form_builder.h"
#include "shell/desktop_opener.h"
#include "trade/billing_captions.h"
#include "trade/billing_queries.h"
#include "trade/mobile_fields.h"
#include "trade/party_queries.h"
#include "trade_print/prn_bill2.h"
#include "trade_print/r_bill_re.h"
#include "trade_print/receipt.h"

namespace {

constexpr char kPayablesHelpVideo[] = "help_veltoservice/vsv_p_bill.mp4";
constexpr char kPayablesTotalMask[] = "###,###,#00.00";
// Totals are added in units of 1/10000, each first rounded to two decimals.
constexpr double kTotalUnits = 10000;

}  // namespace

// The controls and queries come first because FormCreate sets the connection string, the dates and
// the button states on them.
TP_Bill2::TP_Bill2(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption("  การวางบิล / เก็บเงิน");
  SetFormStyle(vcl::fsMDIChild);
  SetBounds(0, 0, 1000, 640);
  CreateControls();
  SetCloseButtons(SpeedButton1);
  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

TP_Bill2::~TP_Bill2() = default;

void TP_Bill2::CreateControls() {
  using vcl::NewButton;
  using vcl::NewLabel;
  using vcl::Place;
  Label1 = NewLabel(*this, this, "Label1", "ครบกำหนดตั้งแต่", 8, 12, 100);
  Picker1 = Place<vcl::TDateTimePicker>(*this, this, "Picker1", 110, 8, 110, 21);
  Picker1->OnCloseUp = [this] { Picker1CloseUp(); };
  Picker1->OnDblClick = [this] { Picker1CloseUp(); };
  Label4 = NewLabel(*this, this, "Label4", "ถึง", 226, 12, 30);
  Picker2 = Place<vcl::TDateTimePicker>(*this, this, "Picker2", 256, 8, 110, 21);
  RadioGroup2 = Place<vcl::TRadioGroup>(*this, this, "RadioGroup2", 380, 0, 330, 40);
  RadioGroup2->SetCaption(" กรองข้อมูลเฉพาะที่ ");
  RadioGroup2->SetColumns(3);
  // The position of an item is the status number handed to the queries: 0 not processed, 1 money
  // received, 2 awaiting collection. RadioGroup3 lists the same order and is set straight from
  // `fg_ok`, so reordering either list changes what its choices mean.
  RadioGroup2->Items().Assign({"ยังไม่ดำเนินการ", "ได้รับเงินแล้ว", "รอเรียกเก็บ"});
  RadioGroup2->SetItemIndex(0);
  constexpr int kToolTop = 48;
  constexpr int kToolHeight = 28;
  SpeedButton2 = NewButton<vcl::TSpeedButton>(*this, this, "SpeedButton2", "ประมวลผล", 8, kToolTop, 80, kToolHeight);
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
  SpeedButton6 = NewButton<vcl::TSpeedButton>(*this, this, "SpeedButton6", "ใบวางบิล", 92, kToolTop, 80, kToolHeight);
  SpeedButton6->OnClick = [this] { SpeedButton6Click(); };
  SpeedButton5 = NewButton<vcl::TSpeedButton>(*this, this, "SpeedButton5", "ใบเสร็จ", 176, kToolTop, 80, kToolHeight);
  SpeedButton5->OnClick = [this] { SpeedButton5Click(); };
  BitBtn4 = NewButton<vcl::TBitBtn>(*this, this, "BitBtn4", "รายงาน", 260, kToolTop, 80, kToolHeight);
  BitBtn4->OnClick = [this] { BitBtn4Click(); };
  SpeedButton1 = NewButton<vcl::TSpeedButton>(*this, this, "SpeedButton1", "เลิก", 344, kToolTop, 80, kToolHeight);
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  Image3 = Place<vcl::TImage>(*this, this, "Image3", 940, 8, 40, 40);
  Image3->OnClick = [this] { Image3Click(); };

  Label18 = NewLabel(*this, this, "Label18", "ใบวางบิล", 8, 86, 200);
  DBGrid2 = Place<vcl::TDBGrid>(*this, this, "DBGrid2", 8, 102, 480, 440);
  DBGrid2->AddColumn("p_bill", "เลขใบวางบิล", 130);
  DBGrid2->AddColumn("cust_name", "ชื่อลูกค้า", 220);
  DBGrid2->AddColumn("msum_sum_total", "รวมเงิน", 110).SetAlignment(vcl::taRightJustify);
  DBGrid2->SetReadOnly(true);
  Label5 = NewLabel(*this, this, "Label5", "ยอดรวมทั้งหมด", 260, 552, 100);
  Label6 = NewLabel(*this, this, "Label6", "0.00", 370, 552, 118);
  Label6->SetAlignment(vcl::taRightJustify);
  Label17 = NewLabel(*this, this, "Label17", "รายการ", 500, 86, 200);
  DBGrid1 = Place<vcl::TDBGrid>(*this, this, "DBGrid1", 500, 102, 480, 250);
  DBGrid1->AddColumn("inv_no", "เลขที่ใบสำคัญ", 110);
  DBGrid1->AddColumn("inv_date", "วันที่", 85);
  DBGrid1->AddColumn("due_date", "วันครบชำระ", 85);
  DBGrid1->AddColumn("sum_total", "รวมเงิน", 100).SetAlignment(vcl::taRightJustify);
  DBGrid1->AddColumn("fg_ok", "สถานะ", 50);
  DBGrid1->SetReadOnly(true);
  RadioGroup3 = Place<vcl::TRadioGroup>(*this, this, "RadioGroup3", 500, 360, 250, 90);
  RadioGroup3->SetCaption("สถานะเงิน");
  RadioGroup3->Items().Assign({"&0 : ยังไม่ดำเนินการ", "&1 : ได้รับเงินแล้ว", "&2 : รอเรียกเก็บ"});
  BitBtn1 = NewButton<vcl::TBitBtn>(*this, this, "BitBtn1", "แก้ไข", 760, 364, 80);
  BitBtn1->OnClick = [this] { BitBtn1Click(); };
  BitBtn2 = NewButton<vcl::TBitBtn>(*this, this, "BitBtn2", "บันทึก", 760, 394, 80);
  BitBtn2->OnClick = [this] { BitBtn2Click(); };
  BitBtn3 = NewButton<vcl::TBitBtn>(*this, this, "BitBtn3", "ยกเลิก", 760, 424, 80);
  BitBtn3->OnClick = [this] { BitBtn3Click(); };

  Panel4 = Place<vcl::TPanel>(*this, this, "Panel4", 500, 460, 480, 110);
  struct PaymentField {
    const char* name;
    const char* caption;
    vcl::TDBEdit** field;
    int left;
    int top;
  };
  // Each row carries the address of the member pointer, so that the loop below can store the new
  // edit field in the right member.
  const PaymentField payment[] = {{"DBEdit4", "เงินสด", &DBEdit4, 8, 8},     {"DBEdit6", "เช็ค ", &DBEdit6, 8, 36},
                                  {"DBEdit5", "ธนาคาร", &DBEdit5, 8, 64},   {"DBEdit1", "สาขา", &DBEdit1, 240, 8},
                                  {"DBEdit2", "เลขที่เช็ค", &DBEdit2, 240, 36}, {"DBEdit3", "สั่งจ่ายวันที่", &DBEdit3, 240, 64}};
  for (const PaymentField& field : payment) {
    NewLabel(*this, Panel4, "", field.caption, field.left, field.top + 4, 70);
    *field.field = vcl::NewField<vcl::TDBEdit>(*this, Panel4, field.name, field.left + 75, field.top, 140);
  }
  // Enter: cash, cheque amount, bank, branch, cheque number, cheque date.
  vcl::TDBEdit* const order[] = {DBEdit4, DBEdit6, DBEdit5, DBEdit1, DBEdit2, DBEdit3};
  // Five links join six fields: the last pass, i = 4, leads from the cheque number to the cheque
  // date, which has no successor and gets no handler.
  for (int i = 0; i < 5; ++i) {
    vcl::TDBEdit* next = order[i + 1];
    // `next` is captured by value because the loop variable is gone by the time a key is pressed.
    order[i]->OnKeyPress = [next](char32_t& key) {
      if (key != vcl::kKeyEnter) return;
      // Clearing the key keeps the edit field from handling Enter itself after the focus has
      // moved.
      key = 0;
      next->SetFocus();
    };
  }

  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Query0 = Own<ado::TADOQuery>();
  Query2 = Own<ado::TADOQuery>();
  query_temp = Own<ado::TADOQuery>();
  for (ado::TADOQuery* query : {Query0, Query2, query_temp}) query->SetConnection(Database1);
  DataSource4 = Own<data::TDataSource>(Query0);
  // A null field means that the row or the whole result has changed. A change to a single field
  // names that field and needs no reload of the documents.
  DataSource4->OnDataChange = [this](data::TField* field) {
    if (field == nullptr) DataSource4DataChange();
  };
  DBGrid2->SetDataSource(DataSource4);
  DataSource2 = Own<data::TDataSource>(Query2);
  // As above, only a change of row or result refreshes the status display.
  DataSource2->OnDataChange = [this](data::TField* field) {
    if (field == nullptr) DataSource2DataChange();
  };
  DBGrid1->SetDataSource(DataSource2);
}

std::string TP_Bill2::Message(const char* thai, const char* english) const {
  // Only "1" selects English; with any other setting the Thai text is used.
  return Language == "1" ? english : thai;
}

void TP_Bill2::FormCreate() {
  Database1->SetConnectionString(BusinessConnectionString);
  // The period starts out as the whole current month: opened in mid-April, it runs from 1 to 30
  // April. The way through Thai text is there because the month helpers take the month and year in
  // that form.
  const ThaiDateParts today = ReadThaiDateParts(DateToThaiText(Today()));
  Picker1->SetDate(ThaiTextToDate(FirstDayOfMonthText(today.month, today.year)));
  Picker2->SetDate(ThaiTextToDate(LastDayOfMonthText(today.month, today.year)));
  EnablePrinting(false);
  for (vcl::TControl* off : {static_cast<vcl::TControl*>(BitBtn1), static_cast<vcl::TControl*>(BitBtn2),
                             static_cast<vcl::TControl*>(BitBtn3)})
    off->SetEnabled(false);
  Label6->SetCaption("0.00");
}

void TP_Bill2::FormActivate() {
  // Activation comes again whenever the user returns to this window. Without the guard, coming
  // back in the middle of an edit would lock the status group while the save button was still
  // enabled.
  if (!firstActivation_) return;
  firstActivation_ = false;
  if (Language == "1") {
    SetCaption("Billing Note");
    trade::ApplyBillingEnglishCaptions(*this);
    SpeedButton6->SetCaption("&Billing Note");
    SpeedButton5->SetCaption("R&eceive");
  }
  RadioGroup3->SetEnabled(false);
}

void TP_Bill2::FormClose(vcl::TCloseAction& action) {
  Query2->Close();
  Database1->Close();
  // An MDI child has to ask to be freed, since closing it would otherwise not destroy it.
  action = vcl::caFree;
}

void TP_Bill2::EnablePrinting(bool enabled) {
  for (vcl::TControl* button : {static_cast<vcl::TControl*>(SpeedButton5), static_cast<vcl::TControl*>(SpeedButton6),
                                static_cast<vcl::TControl*>(BitBtn4)})
    button->SetEnabled(enabled);
}

void TP_Bill2::SpeedButton2Click() {
  vcl::Application->SetCursor(vcl::crHourGlass);
  LoadBillingNotes();
  vcl::Application->SetCursor(vcl::crDefault);
}

void TP_Bill2::LoadBillingNotes() {
  billDueFrom_ = DateToThaiText(Picker1->Date());
  billDueTo_ = DateToThaiText(Picker2->Date());
  // Delivery-note sales without VAT registration, tax invoices with it.
  const std::string digit = HaveVat == "1" ? "2" : "1";
  billGrandTotal_ = 0;
  Label6->SetCaption("0.00");
  // A radio group with nothing chosen has index -1, which is taken as status 0.
  trade::OpenSalesBillingGroups(*Query0, {billDueFrom_, billDueTo_}, std::max(0, RadioGroup2->ItemIndex()), digit,
                                ::DatabaseKind == "2");
  Query0->FieldByName("msum_sum_total")->SetDisplayFormat(kPayablesTotalMask);
  if (Query0->IsEmpty()) {
    EnablePrinting(false);
    return;
  }
  // The loop runs to the end of the list, so the starting row is remembered here and restored
  // afterwards.
  const data::TBookmark first = Query0->GetBookmark();
  for (Query0->First(); !Query0->Eof(); Query0->Next()) {
    // Rounding each note through text makes the total agree with the amounts as displayed: two
    // notes of 1.004 count as 1.00 each and give 2.00, where the raw sum 2.008 would show as 2.01.
    const std::string rounded = text::FormatFloat("########0.00", trade::FieldNumber(*Query0, "msum_sum_total"));
    double value = 0;
    data::TryTextToFloat(rounded, value);
    // Whole units keep binary fractions from piling up over many notes: 10.13 is added as 101300.
    billGrandTotal_ += static_cast<std::int64_t>(std::llround(value * kTotalUnits));
    Label6->SetCaption(text::FormatFloat("###,###,##0.00", static_cast<double>(billGrandTotal_) / kTotalUnits));
  }
  // Going back to the first note also brings its documents back into Query2, through DataSource4.
  Query0->GotoBookmark(first);
  EnablePrinting(true);
}

void TP_Bill2::DataSource4DataChange() {
  // The old documents are closed before the test, so the lower list goes empty when there is no
  // current note instead of keeping those of the previous one.
  Query2->Close();
  if (!Query0->Active() || Query0->IsEmpty()) return;
  trade::OpenUnbilledSalesOfGroup(*Query2, trade::FieldText(*Query0, "p_bill"), std::max(0, RadioGroup2->ItemIndex()),
                                  {DateToThaiText(Picker1->Date()), DateToThaiText(Picker2->Date())},
                                  ::DatabaseKind == "2");
  Query2->FieldByName("sum_total")->SetDisplayFormat(kPayablesTotalMask);
  EnablePrinting(!Query0->IsEmpty());
}

void TP_Bill2::DataSource2DataChange() {
  const bool rows = Query2->Active() && !Query2->IsEmpty();
  // While the save button is enabled an edit is under way, and the edit button must then stay
  // disabled whichever row becomes current.
  if (!BitBtn2->Enabled()) BitBtn1->SetEnabled(rows);
  if (rows) RadioGroup3->SetItemIndex(static_cast<int>(trade::FieldNumber(*Query2, "fg_ok")));
}

void TP_Bill2::BitBtn1Click() {
  // Enters the edit mode: the status group opens with the current document's status, and edit
  // gives way to save and cancel. EndStatusEdit is the way back for both of them.
  RadioGroup3->SetEnabled(true);
  RadioGroup3->SetItemIndex(static_cast<int>(trade::FieldNumber(*Query2, "fg_ok")));
  BitBtn1->SetEnabled(false);
  BitBtn2->SetEnabled(true);
  BitBtn3->SetEnabled(true);
  DBEdit4->SetFocus();
}

void TP_Bill2::BitBtn2Click() {
  // Read before the list moves: moving shows each document's own status.
  const int status = std::max(0, RadioGroup3->ItemIndex());
  std::vector<std::string> numbers;
  // The numbers are gathered first so that the updates do not depend on the position in Query2.
  // All documents of the note are taken, not just the current row.
  for (Query2->First(); !Query2->Eof(); Query2->Next()) numbers.push_back(trade::FieldText(*Query2, "inv_no"));
  try {
    // The note is saved as a whole: if the second of three documents fails, the first gets its old
    // status back.
    Database1->BeginTrans();
    for (const std::string& number : numbers) {
      // The update runs on query_temp, which leaves the open list in Query2 alone.
      trade::SetPaymentStatus(*query_temp, "invoice", number, status);
    }
    Database1->CommitTrans();
  } catch (const std::exception&) {
    // BeginTrans itself may have failed, and then there is no transaction to roll back.
    if (Database1->InTransaction()) Database1->RollbackTrans();
    vcl::ShowMessage(Message("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ", "Cannot save data... "));
  }
  // Called directly because the current note has not changed and no event would come. Query2 is
  // reopened, so the list shows what is stored, after a rollback too.
  DataSource4DataChange();
  if (Query2->Active()) Query2->First();
  EndStatusEdit();
}

void TP_Bill2::BitBtn3Click() { EndStatusEdit(); }

void TP_Bill2::EndStatusEdit() {
  RadioGroup3->SetEnabled(false);
  BitBtn2->SetEnabled(false);
  BitBtn3->SetEnabled(false);
  // Editing may start again only when there is a document to edit.
  BitBtn1->SetEnabled(Query2->Active() && !Query2->IsEmpty());
}

// Reads the customer of the current note into the two members that the billing note and the
// receipt print, so it has to run before either layout is filled.
void TP_Bill2::ReadCustomer() {
  trade::OpenPartyByCode(*query_temp, "customer", trade::FieldText(*Query0, "cust_no"));
  billCustomerName_ = trade::FieldText(*query_temp, "cust_name");
  billCustomerAddress_ = trade::FieldText(*query_temp, "cust_add1");
  // Empty parts are left out together with their space: "A", "", "B" and "10200" become "A B
  // 10200".
  for (const char* column : {"cust_add2", "cust_add4", "cust_zip"}) {
    const std::string part = trade::FieldText(*query_temp, column);
    if (!part.empty()) billCustomerAddress_ += " " + part;
  }
  // query_temp also serves the status updates, so it is not left open.
  query_temp->Close();
}

void TP_Bill2::SpeedButton6Click() {
  ReadCustomer();
  auto* layout = Create<trade_print::TprnBill2>();
  // The layout gets Query2 itself, so it prints the documents now in the lower list, while the
  // number and total come from the note's row in Query0.
  layout->SetBillingNote({Query2, trade::FieldText(*Query0, "p_bill"), trade::FieldNumber(*Query0, "msum_sum_total"), billCustomerName_,
                          billCustomerAddress_});
  layout->Preview();
}

void TP_Bill2::SpeedButton5Click() {
  ReadCustomer();
  auto* layout = Create<trade_print::TReceipt>();
  // The receipt takes the same five values as the billing note; only the layout class differs.
  layout->SetBillingNote({Query2, trade::FieldText(*Query0, "p_bill"), trade::FieldNumber(*Query0, "msum_sum_total"), billCustomerName_,
                          billCustomerAddress_});
  layout->Preview();
}

void TP_Bill2::BitBtn4Click() {
  auto* layout = Create<trade_print::TrBillRE>();
  // The report covers the whole list in Query0, not one note. The grand total is turned back from
  // units into baht here: 1234500 becomes 123.45.
  layout->SetBillingNotes(Query0, trade::FieldText(*Query0, "p_bill"), static_cast<double>(billGrandTotal_) / kTotalUnits);
  layout->Preview();
}

void TP_Bill2::Picker1CloseUp() {
  const ThaiDateParts from = ReadThaiDateParts(DateToThaiText(Picker1->Date()));
  // Choosing a start date moves the end to the last day of the same month: 10 June gives 30 June.
  // For a period over several months the end date therefore has to be set after the start date.
  Picker2->SetDate(ThaiTextToDate(LastDayOfMonthText(from.month, from.year)));
}

void TP_Bill2::SpeedButton1Click() { Close(); }

void TP_Bill2::Image3Click() { shell::OpenWithDesktop(kPayablesHelpVideo); }
