/*
 * Builds the stock card of one product for a period: opening balance, receipts and issues in date
 * order, and a running balance. FillStockTable sums the documents before the period into ledger_
 * and copies those of the period from three pairs of business tables into the local table stock.
 * ReadStockRows reads them back sorted, passes them through ledger_ and fills StockRows, which
 * feeds the grid, the printout and the CSV export. ledger_ needs a fixed order: reset, opening
 * lines, period lines, Close, and only then Lines and Closing.
 */
#include "reports/r_stock_card.h"

#include "common/clock.h"
#include "common/csv_export.h"
#include "common/globals.h"
#include "common/report_window.h"
#include "common/thai_date.h"
#include "platform/report/shape.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_builder.h"
#include "reports/trade_report_form.h"

using reports::DateKeyOf;
using reports::StockLine;

namespace {

constexpr char kStockCardFileName[] = "รายงานสินค้าและวัตถุดิบคงเหลือ.csv";
constexpr char kMask[] = "###,###,##0.00";

// The size is the length of a text column; the number columns have 0.
struct Column {
  const char* name;
  data::TFieldType type;
  int size;
};
// ReadStockRows appends its rows as plain lists of values, so that list must keep this order. The
// last three are receipt, issue and balance; they come from ledger_, not from a table.
const Column kColumns[] = {{"Inv_No", data::ftString, 20},    {"Inv_Date", data::ftString, 10},
                           {"Due_Date", data::ftString, 10},  {"Cust_No", data::ftString, 10},
                           {"Cust_Name", data::ftString, 100}, {"Sum_Total", data::ftFloat, 0},
                           {"Fg_Ok", data::ftSmallint, 0},    {"Pro_No", data::ftString, 15},
                           {"Pro_Name", data::ftString, 100}, {"Pro_Qty", data::ftFloat, 0},
                           {"Pro_Unit", data::ftString, 10},  {"Price", data::ftFloat, 0},
                           {"Inv_Time", data::ftString, 11},  {"min", data::ftFloat, 0},
                           {"mout", data::ftFloat, 0},        {"mbalance", data::ftFloat, 0}};

// An absent value becomes an empty Variant and not 0, so that a line without a receipt can be told
// from a receipt of 0.
data::Variant Optional(const std::optional<double>& value) {
  return value ? data::Variant(*value) : data::Variant();
}

// A null becomes empty text here and 0 in NumberOf, so callers can copy and add values without a
// null test of their own.
std::string TextOf(const data::TDataSet& query, const char* field) {
  const data::TField* value = query.FieldByName(field);
  return value->IsNull() ? std::string() : value->AsString();
}

double NumberOf(const data::TDataSet& query, const char* field) {
  const data::TField* value = query.FieldByName(field);
  return value->IsNull() ? 0.0 : value->AsFloat();
}

}  // namespace

// Works with two databases: ADODatabase1 holds the business documents, read through Query1 and
// Query9, and the local Database1 holds the work table, written through Query_Temp and read
// through Query_Memory. The rows on display are in StockRows, which is tied to neither.
TrStock_Card::TrStock_Card(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption("รายงานสินค้าและวัตถุดิบ ");
  SetFormStyle(vcl::fsMDIChild);
  SetBorderStyle(vcl::bsSingle);
  SetClientWidth(900);
  SetClientHeight(560);
  ADODatabase1 = Own<ado::TADOConnection>();
  ADODatabase1->SetLoginPrompt(false);
  Query1 = Own<ado::TADOQuery>();
  Query1->SetConnection(ADODatabase1);
  Query9 = Own<ado::TADOQuery>();
  Query9->SetConnection(ADODatabase1);
  Database1 = Own<ldb::TLDBDatabase>();
  Database1->SetDatabaseFileName("data_tranfer.ldb");
  Database1->SetDatabaseName("dp_p");
  Database1->SetSessionName("Default");
  Database1->SetExclusive(false);
  Database1->SetMultiUser(false);
  Database1->SetMaxConnections(100);
  Query_Temp = Own<ldb::TLDBQuery>();
  // The local queries find Database1 by name and not by pointer, so "dp_p" has to be the same text
  // in all three places.
  Query_Temp->SetDatabaseName("dp_p");
  Query_Memory = Own<ldb::TLDBQuery>();
  Query_Memory->SetDatabaseName("dp_p");
  Query_Memory->SetReadOnly(true);
  StockRows = Own<data::TRowsetDataSet>();
  StockRows->SetReadOnly(true);
  // The fields are made before the grid and the printout, which bind to them by name while
  // StockRows is still closed and empty.
  for (const Column& column : kColumns) {
    StockRows->FieldDefs().Add(column.name, column.type, column.size);
    StockRows->CreateField(column.name, column.type, column.size);
  }
  DataSource2 = Own<data::TDataSource>(StockRows);
  DataSource2->SetAutoEdit(false);
  // The handler touches buttons that are made further down, so StockRows must not be opened before
  // the constructor has made them.
  DataSource2->OnDataChange = [this](data::TField*) { DataSource2DataChange(); };

  Label1 = Create<vcl::TLabel>(this, "Label1");
  Label1->SetBounds(8, 12, 80, 20);
  Label1->SetCaption("รหัสสินค้า");
  ComboBox1 = Create<vcl::TComboBox>(this, "ComboBox1");
  ComboBox1->SetBounds(90, 8, 150, 24);
  Label2 = Create<vcl::TLabel>(this, "Label2");
  Label2->SetBounds(250, 12, 70, 20);
  Label2->SetCaption("ตั้งแต่วันที่");
  Picker1 = Create<vcl::TDateTimePicker>(this, "Picker1");
  Picker1->SetBounds(320, 8, 110, 24);
  Picker1->OnCloseUp = [this] { Picker1CloseUp(); };
  Picker1->OnDblClick = [this] { Picker1CloseUp(); };
  Label3 = Create<vcl::TLabel>(this, "Label3");
  Label3->SetBounds(440, 12, 60, 20);
  Label3->SetCaption("ถึงวันที่");
  Picker2 = Create<vcl::TDateTimePicker>(this, "Picker2");
  Picker2->SetBounds(500, 8, 110, 24);
  SpeedButton1 = NewButton(*this, this, "SpeedButton1", "ประมวลผล", 8, 40, 90, 28);
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  SpeedButton4 = NewButton(*this, this, "SpeedButton4", "ดู", 102, 40, 90, 28);
  SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
  SpeedButton3 = NewButton(*this, this, "SpeedButton3", "พิมพ์", 196, 40, 90, 28);
  SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
  Button_CSV = NewButton(*this, this, "Button_CSV", "Export CSV", 290, 40, 90, 28);
  Button_CSV->OnClick = [this] { Button_CSVClick(); };
  SpeedButton2 = NewButton(*this, this, "SpeedButton2", "เลิก", 384, 40, 90, 28);
  SpeedButton2->OnClick = [this] { Close(); };
  SetCloseButtons(SpeedButton2);
  NewLabel(*this, this, "Label7Caption", "ยอดยกมา", 8, 80, 80, 20);
  Label7 = NewLabel(*this, this, "Label7", "", 92, 80, 110, 20);
  Label7->SetAlignment(vcl::taRightJustify);
  NewLabel(*this, this, "Label4Caption", "ยอดคงเหลือ", 300, 80, 80, 20);
  Label4 = NewLabel(*this, this, "Label4", "", 384, 80, 110, 20);
  Label4->SetAlignment(vcl::taRightJustify);
  DBGrid1 = Create<vcl::TDBGrid>(this, "DBGrid1");
  DBGrid1->SetBounds(4, 108, 892, 440);
  DBGrid1->SetReadOnly(true);
  for (const auto& [field, title] : {std::pair{"Inv_No", "เลขใบสำคัญ"}, {"Inv_Date", "วันที่"}, {"Inv_Time", "เวลา"},
                                     {"Cust_Name", "ชื่อ"}, {"Pro_No", "รหัสสินค้า"}, {"Pro_Name", "ชื่อสินค้า"},
                                     {"min", "เข้า"}, {"mout", "ออก"}, {"mbalance", "คงเหลือ"}, {"Price", "เป็นเงิน"}}) {
    DBGrid1->AddColumn(field, title, 80);
  }
  DBGrid1->SetDataSource(DataSource2);
  BuildPrintout();

  OnCreate = [this] { FormCreate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

// Called at the end of the constructor, because the columns and the product texts bind to
// StockRows. Labels with an empty caption are only placed here; BeforePrintCard finds them by name
// and fills them, so a renamed label has to be renamed there too.
void TrStock_Card::BuildPrintout() {
  QuickRep1 = Create<rental_reports::TRentalReportLayout>("QuickRep1");
  QuickRep1->SetDataSet(StockRows);
  QuickRep1->Page().SetTopMargin(9.9);
  QuickRep1->Page().SetBottomMargin(9.9);
  QuickRep1->Page().SetLeftMargin(9.9);
  QuickRep1->Page().SetRightMargin(9.9);
  QuickRep1->SetTitle("รายงานสินค้าและวัตถุดิบ");
  QuickRep1->Title->SetFont(rental_reports::ReportCaptionFont(18, true));
  report::TQRBand* header = QuickRep1->PageHeader;
  header->SetHeight(240);
  QuickRep1->PageCaption->SetTop(30);
  QuickRep1->PageNumber->SetTop(30);
  const auto text = [this, header](const char* name, const char* caption, double left, double top, double width) {
    return QuickRep1->AddText(header, name, caption, left, top, width);
  };
  text("QRTaxMonth", "", 4, 30, 300);
  text("QRToday", "", 600, 8, 120);
  text("QROperator", "ชื่อผู้ประกอบการ ...........................................................", 4, 52, 500);
  text("QROfficeName", "", 4, 74, 500);
  text("QRProductCaption", "ชื่อสินค้า/วัตถุดิบ", 4, 96, 100);
  auto* product = Create<report::TQRDBText>(header, "QRProductName");
  product->SetBounds(108, 96, 240, 22);
  product->SetDataSet(StockRows);
  product->SetDataField("Pro_Name");
  product->SetFont(rental_reports::ReportDataFont());
  text("QRKind", "ชนิด/ขนาด   .....................................        ปริมาณนับ    .................", 352, 96, 330);
  auto* unit = Create<report::TQRDBText>(header, "QRUnit");
  unit->SetBounds(690, 96, 60, 22);
  unit->SetFont(rental_reports::ReportDataFont());
  unit->SetDataSet(StockRows);
  unit->SetDataField("Pro_Unit");
  text("QRTaxIdCaption", "เลขประจำตัวผู้เสียภาษี", 4, 118, 120);
  text("QRTaxId", "", 128, 118, 200);
  text("QRBranch", "", 4, 140, 400);
  text("QRQuantityHeading", "ปริมาณสินค้า วัตถุดิบ", 172, 166, 260);
  QuickRep1->AddColumns({{"เลขใบสำคัญ", "Inv_No", 90},
                         {"วัน เดือน ปี", "Inv_Date", 70},
                         {"รับ", "min", 80, kMask, vcl::taRightJustify},
                         {"จ่าย", "mout", 80, kMask, vcl::taRightJustify},
                         {"คงเหลือ", "mbalance", 90, kMask, vcl::taRightJustify},
                         {"หมายเหตุ", "Cust_Name", 250}},
                        header, 188);
  // This row stands under the headings and reads like a first line of the card: the start date
  // under the date, the opening balance under the balance and its caption under the remarks. The
  // left edges are those of the columns, with 4 between them: 4 + 90 + 4 = 98 for the date.
  text("QRStartDate", "", 98, 212, 70);
  auto* opening = text("QROpening", "0.00", 340, 212, 90);
  opening->SetAlignment(vcl::taRightJustify);
  text("QRBroughtForward", "ยอดยกมา", 434, 212, 100);
  // The vertical rules stand at the right edges of the first five columns: 4 + 90 = 94, 98 + 70 =
  // 168, 172 + 80 = 252, 256 + 80 = 336 and 340 + 90 = 430. A changed column width needs these
  // moved as well.
  for (double left : {94.0, 168.0, 252.0, 336.0, 430.0}) {
    auto* rule = Create<report::TQRShape>(QuickRep1->Detail, "");
    rule->SetShape(report::qrsVertLine);
    rule->SetBounds(left, 0, 1, 22);
  }
  auto* line = Create<report::TQRShape>(QuickRep1->Summary, "QRLastRule");
  line->SetShape(report::qrsHorLine);
  // Spans the columns from 4 to 684, where the last one ends: 434 + 250.
  line->SetBounds(4, 0, 680, 2);
  QuickRep1->BeforePrint = [this](bool&) { BeforePrintCard(); };
}

void TrStock_Card::FormCreate() {
  SetTop(2);
  SetLeft(2);
  // Has to be set before FillProductList, the first step here that opens a query on this
  // connection.
  ADODatabase1->SetConnectionString(BusinessConnectionString);
  const std::string today = DateToThaiText(Today());
  // Month and year are cut from dd/mm/yyyy text, so 15/03/2567 gives 3 and 2567, and the pickers
  // get the first and the last day of that month.
  const int month = std::stoi(today.substr(3, 2));
  const int year = std::stoi(today.substr(6, 4));
  Picker1->SetDate(ThaiTextToDate(FirstDayOfMonthText(month, year)));
  Picker2->SetDate(ThaiTextToDate(LastDayOfMonthText(month, year)));
  for (vcl::TButton* button : {SpeedButton4, SpeedButton3, Button_CSV}) button->SetEnabled(false);
  Label7->SetCaption("0.00");
  Label4->SetCaption("0.00");
  FillProductList();
  Query9->SQL().Clear();
  Query9->SQL().Add("select * from keldasys");
  Query9->Open();
  // Read once, when the form is created, and tested later by ReadStockRows. A table without rows
  // and a null value both leave it blank, and the movement columns then stay empty.
  pack_ = Query9->IsEmpty() ? std::string() : TextOf(*Query9, "PACK");
  Query9->Close();
}

// The codes come from invoice1, so the list holds products that occur on sale lines. A blank entry
// is put first and selected, so no product is preset. Query1 is closed at the end because Run uses
// it for the card's own statements.
void TrStock_Card::FillProductList() {
  Query1->Close();
  Query1->SQL().Clear();
  Query1->SQL().Add(" select distinct(pro_no) from invoice1 order by pro_no ");
  Query1->Open();
  ComboBox1->Items().Clear();
  ComboBox1->Items().Add("");
  for (Query1->First(); !Query1->Eof(); Query1->Next()) ComboBox1->Items().Add(Query1->Fields()[0]->AsString());
  Query1->Close();
  ComboBox1->SetItemIndex(0);
}

// Query_Memory lets go of the table before it is dropped, and the databases are closed after the
// last statement that needs them. A failed drop is swallowed so that the form can still close.
void TrStock_Card::FormClose(vcl::TCloseAction& action) {
  Query1->Close();
  StockRows->Close();
  Query_Memory->Close();
  try {
    RunLocal({" drop table memory stock "});
  } catch (const std::exception&) {
    // Without its database file the card never had a table to drop.
  }
  ADODatabase1->Close();
  Database1->Close();
  action = vcl::caFree;
}

// A new start date pulls the end to the last day of its month, over any end picked earlier:
// 10/04/2567 gives 30/04/2567.
void TrStock_Card::Picker1CloseUp() {
  const std::string start = DateToThaiText(Picker1->Date());
  Picker2->SetDate(ThaiTextToDate(LastDayOfMonthText(std::stoi(start.substr(3, 2)), std::stoi(start.substr(6, 4)))));
}

// One statement text for purchases and sales, whose tables share their column names. With opening
// set it takes what lies before the start date, otherwise the period with both its ends, so a
// document of the start day counts in the period and not in the opening balance. The condition on
// the line's product drops headers without lines, which the outer join alone would keep. Only the
// period form has the parameter mEnd.
std::vector<std::string> TrStock_Card::DocumentStatement(const char* header, const char* lines, bool opening) {
  const std::string h = header;
  const std::string l = lines;
  return {" select " + h + ".Inv_no," + h + ".Inv_Date," + h + ".Due_Date," + h + ".Cust_no," + h + ".Cust_Name," + h +
              ".Sum_Total," + h + ".Fg_Ok, ",
          " " + DateKeyOf(h + ".Inv_Date") + " as FInv_Date ",
          " ," + l + ".Inv_Time," + l + ".Pro_No, " + l + ".Pro_Name, " + l + ".Pro_Qty, " + l + ".Pro_Unit, " + l +
              ".Price from " + h + " left outer Join " + l + " on " + h + ".Inv_No = " + l + ".Inv_No ",
          " where " + l + ".pro_no = :mProduct ",
          " and " + DateKeyOf(h + ".Inv_date") + (opening ? " < :mBegin " : " between :mBegin and :mEnd ")};
}

// The same for services, whose columns have other names; InsertStockRow maps them to those of the
// documents. It takes the same parameters as DocumentStatement, so Run serves both.
std::vector<std::string> TrStock_Card::ServiceStatement(bool opening) {
  return {" select Service.Serv_no,Service.Serv_Date,Service.Due_Date,Service.Cust_no,Service.Cust_Name,"
          "Service.Total,Service.Fg_Ok, ",
          " " + DateKeyOf("Service.Serv_Date") + " as FInv_Date ",
          " ,Service1.Serv_Time,Service1.Spr_No, Service1.Descrip, Service1.Qty, Service1.U_Name, Service1.Sum "
          "from Service left outer join Service1 on Service.Serv_No = Service1.Serv_No ",
          " where Service1.spr_no = :mProduct ",
          " and " + DateKeyOf("Service.Serv_Date") + (opening ? " < :mBegin " : " between :mBegin and :mEnd ")};
}

// withEnd must be the opposite of the opening flag the statement was built with, since mEnd exists
// only in the period form. The parameters come from the SQL text, so they are set after the pieces
// have been added.
void TrStock_Card::Run(const std::vector<std::string>& statement, bool withEnd) {
  Query1->Close();
  Query1->SQL().Clear();
  for (const std::string& piece : statement) Query1->SQL().Add(piece);
  Query1->ParamByName("mProduct").SetAsString(ComboBox1->Text());
  Query1->ParamByName("mBegin").SetAsString(DateKey(Picker1->Date()));
  if (withEnd) Query1->ParamByName("mEnd").SetAsString(DateKey(Picker2->Date()));
  Query1->Open();
}

void TrStock_Card::SpeedButton1Click() { FillStockTable(); }

void TrStock_Card::FillStockTable() {
  // The old results go first, so that a run that fails leaves no earlier product's rows or
  // balances on the screen.
  ledger_ = {};
  Label7->SetCaption("0.00");
  Label4->SetCaption("0.00");
  StockRows->Close();
  Query_Memory->Close();
  vcl::Application->SetCursor(vcl::crHourGlass);
  SpeedButton1->SetVisible(false);
  // The destructor also runs when a statement throws. If StockRows has not been opened by then,
  // DataSource2DataChange finds no rows and keeps viewing, printing and export disabled.
  struct Restore {
    TrStock_Card* card;
    ~Restore() {
      card->SpeedButton1->SetVisible(true);
      card->DataSource2DataChange();
      vcl::Application->SetCursor(vcl::crDefault);
    }
  } restore{this};

  // The table of an earlier run has to go first, as creating stock while it exists would fail.
  // Query_Memory was closed above so that it does not hold the table.
  RunLocal({" drop table memory stock "});
  RunLocal({" create table memory stock ",
            " (Inv_no string(20),Inv_Date string(10),Inv_Time string(11),Due_Date string(10),Cust_no string(10),"
            "Cust_Name string(80),Sum_Total float,Fg_Ok integer, ",
            " Pro_No string(10), Pro_Name string(50), Pro_Qty float, Pro_Unit string(10), Price float) "});

  // Service lines count before the period as they do in it, so that one
  // period's closing balance is the next one's opening balance.
  for (const auto& [header, lines] : {std::pair{"order0", "order1"}, {"invoice", "invoice1"}}) {
    // The opening form has no mEnd, hence false for withEnd.
    Run(DocumentStatement(header, lines, true), false);
    for (Query1->First(); !Query1->Eof(); Query1->Next()) {
      // The ledger gets only the number and the quantity, so whether a line is a receipt or an
      // issue has to follow from these two. The opening lines go straight into ledger_ and are not
      // stored in the table, because the card shows just their sum.
      ledger_.AddOpening(TextOf(*Query1, "Inv_no"), NumberOf(*Query1, "Pro_Qty"));
    }
  }
  Run(ServiceStatement(true), false);
  for (Query1->First(); !Query1->Eof(); Query1->Next()) {
    ledger_.AddOpening(TextOf(*Query1, "Serv_no"), NumberOf(*Query1, "Qty"));
  }
  Label7->SetCaption(text::FormatFloat(kMask, ledger_.Opening()));

  for (const auto& [header, lines] : {std::pair{"order0", "order1"}, {"invoice", "invoice1"}}) {
    Run(DocumentStatement(header, lines, false), true);
    // The lines of the period take the way through the local table because they come from three
    // separate statements and need one common date order.
    for (Query1->First(); !Query1->Eof(); Query1->Next()) InsertStockRow(*Query1, false);
  }
  Run(ServiceStatement(false), true);
  for (Query1->First(); !Query1->Eof(); Query1->Next()) InsertStockRow(*Query1, true);
  Query1->Close();

  // Closing is read after this call, since it is ReadStockRows that gives ledger_ the lines of the
  // period.
  ReadStockRows();
  Label4->SetCaption(text::FormatFloat(kMask, ledger_.Closing()));
}

// For local statements that return no rows, hence ExecSQL and not Open. The pieces are added as
// separate lines of one statement. Query_Temp is shared with InsertStockRow, so each use begins by
// closing it and clearing its text.
void TrStock_Card::RunLocal(const std::vector<std::string>& statement) {
  Query_Temp->Close();
  Query_Temp->SQL().Clear();
  for (const std::string& piece : statement) Query_Temp->SQL().Add(piece);
  Query_Temp->ExecSQL();
}

// Copies the current row of the source into stock, without moving the source's cursor. The service
// flag picks the source's column names: Serv_no, Qty and Sum of a service go where Inv_no, Pro_Qty
// and Price of a document go, so later steps need not know where a line came from.
void TrStock_Card::InsertStockRow(const data::TDataSet& source, bool service) {
  Query_Temp->Close();
  Query_Temp->SQL().Clear();
  for (const char* piece : {" insert into memory stock (Inv_no,Inv_Date,Inv_Time,Due_Date,Cust_No, ",
                            " cust_name,sum_total,fg_ok, ", " pro_no,pro_name,pro_qty,pro_unit,price ) ", " Values ",
                            " (:pinv_no,:pinv_date,:pinv_time,:pdue_date,:pcust_no, ",
                            " :pcust_name,:psum_total,:pfg_ok, ", " :ppro_no,:ppro_name,:ppro_qty,:ppro_unit,:pprice ) "}) {
    Query_Temp->SQL().Add(piece);
  }
  // Nulls of the source are stored as empty text and, by the next helper, as 0.
  const auto text = [&](const char* parameter, const char* field) {
    Query_Temp->ParamByName(parameter).SetAsString(TextOf(source, field));
  };
  const auto number = [&](const char* parameter, const char* field) {
    Query_Temp->ParamByName(parameter).SetAsFloat(NumberOf(source, field));
  };
  text("pinv_no", service ? "Serv_no" : "Inv_no");
  text("pinv_date", service ? "Serv_Date" : "Inv_Date");
  text("pinv_time", service ? "Serv_Time" : "Inv_Time");
  text("pdue_date", "Due_Date");
  text("pcust_no", "Cust_no");
  text("pcust_name", "Cust_Name");
  number("psum_total", service ? "Total" : "Sum_Total");
  Query_Temp->ParamByName("pfg_ok").SetAsInteger(static_cast<int>(NumberOf(source, "Fg_Ok")));
  text("ppro_no", service ? "Spr_No" : "Pro_No");
  text("ppro_name", service ? "Descrip" : "Pro_Name");
  number("ppro_qty", service ? "Qty" : "Pro_Qty");
  text("ppro_unit", service ? "U_Name" : "Pro_Unit");
  number("pprice", service ? "Sum" : "Price");
  Query_Temp->ExecSQL();
}

// The rows of "stock" in date order, with their receipt, issue and balance.
void TrStock_Card::ReadStockRows() {
  Query_Memory->Close();
  Query_Memory->SQL().Clear();
  // The dates are dd/mm/yyyy text, which would sort by day first. The key puts the year in front:
  // 05/03/2567 becomes 25670305. The date alone is the sort key; Inv_Time is carried along but
  // does not order the lines of one day.
  for (const char* piece : {" select  Inv_No,Inv_Date,Inv_Time,Due_Date,Cust_No, ",
                            " Cust_Name,Sum_Total,Fg_Ok,Pro_No,Pro_Name,Pro_Qty, ", " Pro_Unit,Price, ",
                            " substring(Inv_Date,7,4) + substring(Inv_Date,4,2) ",
                            " + substring(Inv_Date,1,2) as FInv_Date ", " from memory stock order by FInv_Date "}) {
    Query_Memory->SQL().Add(piece);
  }
  Query_Memory->Open();
  for (Query_Memory->First(); !Query_Memory->Eof(); Query_Memory->Next()) {
    // The values are matched to the members of the line by position, so they must stay in the
    // order in which it declares them.
    ledger_.AddLine({TextOf(*Query_Memory, "Inv_No"), TextOf(*Query_Memory, "Inv_Date"),
                     TextOf(*Query_Memory, "Inv_Time"), TextOf(*Query_Memory, "Due_Date"),
                     TextOf(*Query_Memory, "Cust_No"), TextOf(*Query_Memory, "Cust_Name"),
                     NumberOf(*Query_Memory, "Sum_Total"), static_cast<int>(NumberOf(*Query_Memory, "Fg_Ok")),
                     TextOf(*Query_Memory, "Pro_No"), TextOf(*Query_Memory, "Pro_Name"),
                     NumberOf(*Query_Memory, "Pro_Qty"), TextOf(*Query_Memory, "Pro_Unit"),
                     NumberOf(*Query_Memory, "Price")});
  }
  // The rows are the window's own from here on: the table is left free for
  // another card (or the product count) to drop and build again.
  Query_Memory->Close();
  // The lines and the closing balance are taken from the ledger only after this call, when the
  // last line has been added.
  ledger_.Close();
  // The receipt, issue and balance columns show with PACK "1" only.
  const bool showsMoves = pack_ == "1";
  // With another PACK the three movement cells of a row stay empty, while the opening and closing
  // balances above the grid are still shown.
  for (const StockLine& line : ledger_.Lines()) {
    StockRows->AppendRow({line.number, line.date, line.dueDate, line.party, line.partyName, line.documentTotal,
                          line.settled, line.product, line.productName, line.quantity, line.unit, line.price,
                          line.time, showsMoves ? Optional(line.received) : data::Variant(),
                          showsMoves ? Optional(line.issued) : data::Variant(),
                          showsMoves ? Optional(line.balance) : data::Variant()});
  }
  // The rows were added while the set was closed; the grid gets to see them from here on.
  StockRows->Open();
}

// Called by the data source on a change and by FillStockTable when it ends, so the buttons agree
// with the rows in both cases. Viewing, printing and export need at least one row.
void TrStock_Card::DataSource2DataChange() {
  const bool rows = StockRows->Active() && !StockRows->IsEmpty();
  for (vcl::TButton* button : {SpeedButton4, SpeedButton3, Button_CSV}) button->SetEnabled(rows);
}

void TrStock_Card::BeforePrintCard() {
  // The tax month is the period's, whatever lines the period has.
  const std::string start = DateToThaiText(Picker1->Date());
  // The month and the year are cut from dd/mm/yyyy text: a start of 01/03/2567 prints 03 and 2567.
  QuickRep1->Find<report::TQRLabel>("QRTaxMonth")->SetCaption("เดือนภาษี  " + start.substr(3, 2) + "    ปี  " +
                                                               start.substr(6, 4));
  QuickRep1->Find<report::TQRLabel>("QRToday")->SetCaption(DateToThaiText(Today()));
  Query9->SQL().Clear();
  Query9->SQL().Add("select * from keldasys");
  // The office settings are read again for every printout, so a change to them shows without
  // reopening the form; pack_, in contrast, keeps the value from FormCreate. Without a settings
  // row the captions are printed with no name and no tax number.
  Query9->Open();
  const bool settings = !Query9->IsEmpty();
  QuickRep1->Find<report::TQRLabel>("QROfficeName")->SetCaption("ชื่อสถานประกอบการ  " + (settings ? TextOf(*Query9, "OF_NAME") : ""));
  QuickRep1->Find<report::TQRLabel>("QRTaxId")->SetCaption(settings ? TextOf(*Query9, "OF_TAXID") : "");
  Query9->Close();
  QuickRep1->Find<report::TQRLabel>("QRBranch")->SetCaption("สำนักงานใหญ่     สาขาที่  " + HomeOfficeNo);
  QuickRep1->Find<report::TQRLabel>("QRStartDate")->SetCaption(start);
  QuickRep1->Find<report::TQRLabel>("QROpening")->SetCaption(text::FormatFloat(kMask, ledger_.Opening()));
}

// Viewing and printing use the same layout, whose BeforePrint event has BeforePrintCard fill in
// the header.
void TrStock_Card::SpeedButton4Click() { QuickRep1->Preview(); }

void TrStock_Card::SpeedButton3Click() { QuickRep1->Print(); }

void TrStock_Card::Button_CSVClick() {
  // AppPath is joined without a separator, so it has to end with one. The name is fixed, so each
  // export goes to the same path.
  const std::string fileName = AppPath + "CSV/" + kStockCardFileName;
  try {
    // A false result ends the export without a message; an exception is reported to the user as a
    // failure.
    if (!ExportDataSetToCsv(fileName, *StockRows)) return;
    vcl::ShowMessage("ดำเนินการสร้างแฟ้ม " + fileName + " เรียบร้อยแล้ว...");
  } catch (const std::exception&) {
    vcl::ShowMessage("ไม่สามารถดำเนินการได้...");
  }
}
