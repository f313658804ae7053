// The data cut window's handlers: the balances, and the cut in one transaction.

#include <exception>
#include <string>

#include "common/clock.h"
#include "common/globals.h"
#include "common/thai_date.h"
#include "common/trade_line_amounts.h"
#include "platform/data/field.h"
#include "platform/text/utf8.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "shell/cut_mornick.h"
#include "shell/shell_constants.h"
#include "shell/text_trim.h"

namespace {

constexpr const char* kProductCountCaption = " จำนวนสินค้าทั้งสิ้น = ";
constexpr const char* kCutQuestion =
    "ตัดข้อมูลซื้อ-ขายทั้งหมด และยกยอดสินค้าคงเหลือเป็นยอดยกมา ต้องการดำเนินการ หรือ ไม่ ?";
constexpr const char* kHeadIncompleteMessage = "ข้อมูลหมวดนำหน้าไม่ครบ 4 หลัก";
constexpr const char* kCutDoneMessage = "ปรับฐานข้อมูลเรียบร้อยแล้วแล้ว ...";
constexpr const char* kCutFailedMessage = "ไม่สามารถทำรายการได้...";
// The form's Edit3 only displays this number. OpeningNumber takes it from here, so a change has to
// be made in both places.
constexpr const char* kFirstRunningNumber = "000001";
// The kind digit of the opening document: a purchase by delivery note without
// VAT registration, by tax invoice with it.
constexpr const char* kPurchaseByDeliveryNote = "3";
constexpr const char* kPurchaseByTaxInvoice = "4";

// Only lines with stk_post 1 count as sold, and in the next statement only those with stk_post 2
// as received; lines with other values leave the balance alone.
constexpr const char* kSoldSql =
    " select sum(Pro_Qty) from invoice1 where pro_No = :mPro_No and stk_post = 1.00 ";
constexpr const char* kReceivedSql =
    " select sum(Pro_Qty) from Order1 where pro_No = :mPro_No and stk_post = 2.00 ";

}  // namespace

// The connection string has to be set before the first query opens. Opening the product list
// already runs the balance calculation through Query1CalcFields, and Label6 needs the opened list
// for its count. The exit button stays disabled until a confirmed cut has run.
void TCut_Mornick::FormCreate() {
  Database1->SetConnectionString(BusinessConnectionString);
  Button1->SetEnabled(true);
  Button2->SetEnabled(false);
  OpenProductList();
  Label6->SetCaption(kProductCountCaption + std::to_string(Query1->RecordCount()));
  ShowOpeningKind();
}

void TCut_Mornick::OpenProductList() {
  Query1->Close();
  Query1->SQL().Clear();
  Query1->SQL().Add(" select * from product order by pro_no ");
  Query1->Open();
}

// Edit2 becomes the fifth character of the opening number, after the four of the head. A have_vat
// other than "0" or "1" matches neither test and leaves the text the form gave it.
void TCut_Mornick::ShowOpeningKind() {
  Query3->Close();
  Query3->SQL().Clear();
  Query3->SQL().Add(" select Have_Vat from keldasys ");
  Query3->Open();
  const std::string haveVat = Query3->FieldByName("have_vat")->AsString();
  Query3->Close();
  if (haveVat == "0") Edit2->SetText(kPurchaseByDeliveryNote);
  if (haveVat == "1") Edit2->SetText(kPurchaseByTaxInvoice);
}

void TCut_Mornick::FormClose(vcl::TCloseAction& action) {
  Query1->Close();
  Database1->Close();
  action = vcl::caFree;
}

// Runs for the rows of Query1 and costs two sums for each. The sums use Query2, so the open
// product list keeps its position while they are read.
void TCut_Mornick::Query1CalcFields() {
  Query1->FieldByName("balance")->SetAsFloat(
      Balance(Query1->FieldByName("pro_no")->AsString(), Query1->FieldByName("pro_total")->AsFloat()));
}

// The statement must return a single value and take the product number as mPro_No. Query2 is
// closed again before returning, so the two calls Balance makes can share it.
double TCut_Mornick::SumOfLines(const char* sql, const std::string& productNo) {
  Query2->Close();
  Query2->SQL().Clear();
  Query2->SQL().Add(sql);
  Query2->ParamByName("mPro_No").SetAsString(productNo);
  Query2->Open();
  // A sum over no lines is null: nothing.
  const double sum = Query2->RecordCount() > 0 ? Query2->Fields()[0]->AsFloat() : 0.0;
  Query2->Close();
  return sum;
}

// With an opening quantity of 5, 20 received and 8 sold, the result is 5 + 20 - 8 = 17. Nothing
// limits it at zero: more sold than received gives a negative balance, which the cut carries over
// as it is.
double TCut_Mornick::Balance(const std::string& productNo, double openingQuantity) {
  // The opening quantity counts too: a cut interrupted in an earlier version
  // of the program could leave stock there.
  return openingQuantity + SumOfLines(kReceivedSql, productNo) - SumOfLines(kSoldSql, productNo);
}

// Head "MOUI" and kind digit "4" give "MOUI4000001". The head is trimmed as in the length check of
// Button1Click, so blanks that were not counted do not get into the number either.
std::string TCut_Mornick::OpeningNumber() const {
  return shell::Trim(Edit1->Text()) + Edit2->Text() + kFirstRunningNumber;
}

void TCut_Mornick::Button1Click() {
  // The length is counted in characters, not bytes: a head of four Thai letters takes twelve bytes
  // in UTF-8 but counts as four.
  if (text::Utf8Length(shell::Trim(Edit1->Text())) != shell::kHeadLength) {
    vcl::ShowMessage(kHeadIncompleteMessage);
    return;
  }
  if (!vcl::Confirm(kCutQuestion)) return;
  vcl::Application->SetCursor(vcl::crHourGlass);
  // Cut handles standard exceptions itself and returns normally after a failure too, so the lines
  // below restore the cursor and enable the exit button in both cases.
  Cut();
  vcl::Application->SetCursor(vcl::crDefault);
  Button2->SetEnabled(true);
  // Reopening recalculates the balances from the tables as they now stand. After a completed cut
  // they come from the opening lines alone.
  OpenProductList();
}

// The order matters. The balances are read first because they are sums over the lines about to be
// deleted. The opening document goes in after the deletion, since its blank inv_type would have it
// deleted along with the purchases. The opening quantities are cleared only once the lines carry
// the stock.
void TCut_Mornick::Cut() {
  try {
    Database1->BeginTrans();
    const std::vector<OpeningLine> lines = ReadOpeningLines();
    DeleteCutDocuments();
    const std::string number = OpeningNumber();
    InsertOpeningHeader(number);
    int row = 0;
    for (const OpeningLine& line : lines) {
      InsertOpeningLine(number, line);
      Label5->SetCaption(std::to_string(++row));
    }
    ClearOpeningQuantities();
    Database1->CommitTrans();
  } catch (const std::exception&) {
    // BeginTrans itself may have raised, in which case there is nothing to roll back.
    if (Database1->InTransaction()) Database1->RollbackTrans();
    vcl::ShowMessage(kCutFailedMessage);
    return;
  }
  // Reached only after the commit. A failed cut returns earlier and leaves the button enabled for
  // another try.
  Button1->SetEnabled(false);
  vcl::ShowMessage(kCutDoneMessage);
}

// The products are copied into memory because Query3 is reused for the deletions and inserts that
// follow. Every product gets a line, also one with a balance of zero.
std::vector<TCut_Mornick::OpeningLine> TCut_Mornick::ReadOpeningLines() {
  Query3->Close();
  Query3->SQL().Clear();
  Query3->SQL().Add(" select pro_no, pro_name, pro_unit, pro_total, pro_bprice, tax_rate, cut_stock from product order by pro_no ");
  Query3->Open();
  std::vector<OpeningLine> lines;
  for (Query3->First(); !Query3->Eof(); Query3->Next()) {
    const auto text = [this](const char* column) { return Query3->FieldByName(column)->AsString(); };
    OpeningLine line;
    line.pro_no = text("pro_no");
    line.pro_name = text("pro_name");
    line.pro_unit = text("pro_unit");
    line.cut_stock = text("cut_stock");
    line.purchasePrice = Query3->FieldByName("pro_bprice")->AsFloat();
    line.taxRate = Query3->FieldByName("tax_rate")->AsFloat();
    line.quantity = Query3->FieldByName("pro_total")->AsFloat();
    lines.push_back(line);
  }
  Query3->Close();
  // Until here quantity holds the product's pro_total; now it is replaced by the full balance, for
  // example 5 by 17.
  for (OpeningLine& line : lines) line.quantity = Balance(line.pro_no, line.quantity);
  return lines;
}

// The documents have to go before their lines, because a line is recognised by no longer finding
// its document. The coalesce makes a null inv_type count as blank: without it the "not in" test
// would be null and the document would stay.
void TCut_Mornick::DeleteCutDocuments() {
  // Purchases (order0) and sales with their credit notes (invoice) are cut;
  // a purchase order or quotation filed in these tables stays, and so do its
  // lines. Lines go with their documents, lines without a document with them.
  for (const char* sql :
       {" delete from order0 where coalesce(inv_type, '') not in ('5', '6') ",
        " delete from order1 where auto > 0 and not exists (select 1 from order0 where order0.inv_no = order1.inv_no) ",
        " delete from invoice where coalesce(inv_type, '') not in ('7', '8') ",
        " delete from invoice1 where auto > 0 and not exists (select 1 from invoice where invoice.inv_no = invoice1.inv_no) "}) {
    Query3->SQL().Clear();
    Query3->SQL().Add(sql);
    Query3->ExecSQL();
  }
}

// Each column has a parameter named after it with a leading "p", and every parameter gets its
// value from one of the three loops or from the single settings after them. A new column therefore
// needs an entry in both lists and a value.
void TCut_Mornick::InsertOpeningHeader(const std::string& number) {
  Query3->SQL().Clear();
  Query3->SQL().Add(" insert into order0 ");
  Query3->SQL().Add(" (inv_no, of_no, ret_no, ref_bill, p_bill, inv_type, inv_date, inv_time, warn_date, ret_date, ");
  Query3->SQL().Add("  cust_no, cust_name, cust_card, cust_birth, sale_no, sale_name, ref_order, tax_rate, total, ");
  Query3->SQL().Add("  tax, sum_total, due_date, get_bill, fg_bill, get_money, fg_money, money_ok, fg_ok, cust_cre, ");
  Query3->SQL().Add("  cust_disc, earn, discount, fp, fg_end, fg_bye) ");
  Query3->SQL().Add(" values ");
  Query3->SQL().Add(" (:pinv_no, :pof_no, :pret_no, :pref_bill, :pp_bill, :pinv_type, :pinv_date, :pinv_time, ");
  Query3->SQL().Add("  :pwarn_date, :pret_date, :pcust_no, :pcust_name, :pcust_card, :pcust_birth, :psale_no, ");
  Query3->SQL().Add("  :psale_name, :pref_order, :ptax_rate, :ptotal, :ptax, :psum_total, :pdue_date, :pget_bill, ");
  Query3->SQL().Add("  :pfg_bill, :pget_money, :pfg_money, :pmoney_ok, :pfg_ok, :pcust_cre, :pcust_disc, :pearn, ");
  Query3->SQL().Add("  :pdiscount, :pfp, :pfg_end, :pfg_bye) ");
  // Since inv_type stays blank, the next cut deletes this document like other purchases, after its
  // lines have been counted as received.
  for (const char* empty : {"pret_no", "pref_bill", "pp_bill", "pinv_type", "pinv_time", "pwarn_date", "pret_date",
                            "pcust_no", "pcust_name", "pcust_card", "pcust_birth", "psale_no", "psale_name",
                            "pdue_date", "pget_bill", "pget_money"}) {
    Query3->ParamByName(empty).SetAsString("");
  }
  // The document's totals stay zero; the amounts are kept in its lines only.
  for (const char* zero : {"ptax_rate", "ptotal", "ptax", "psum_total", "pfg_bill", "pfg_money", "pfg_ok",
                           "pcust_disc", "pearn", "pdiscount"}) {
    Query3->ParamByName(zero).SetAsInteger(0);
  }
  for (const char* no : {"pmoney_ok", "pfp", "pfg_end", "pfg_bye"}) Query3->ParamByName(no).SetAsString("0");
  Query3->ParamByName("pinv_no").SetAsString(number);
  // The document belongs to this office, so the office's lists find it.
  Query3->ParamByName("pof_no").SetAsString(HomeOfficeNo);
  Query3->ParamByName("pinv_date").SetAsString(DateToThaiText(Today()));
  Query3->ParamByName("pref_order").SetAsString("ปรับ Stock");
  Query3->ParamByName("pcust_cre").SetAsString("สด");
  Query3->ExecSQL();
}

// The purchase price is stored unchanged as unit_price, while price, tax and total come from the
// computed amounts.
void TCut_Mornick::InsertOpeningLine(const std::string& number, const OpeningLine& line) {
  // An opening line is a purchase line like any other: its amount, VAT and
  // total by the one line rule, VAT only in a VAT-registered office.
  const LineAmounts amounts =
      ComputeLineAmounts(line.quantity, line.purchasePrice, 0, HaveVat == "1", VatModeOf(VatType), line.taxRate);
  Query3->SQL().Clear();
  Query3->SQL().Add(" insert into order1 ");
  Query3->SQL().Add(" (inv_no, cust_no, pro_no, pro_name, attrib, attrib2, pro_qty, pro_unit, unit_price, earn, ");
  Query3->SQL().Add("  warn_date, discount, v_status, price, s_price, fg_bill, p_bill, tax_rate, tax, total, ");
  Query3->SQL().Add("  cut_stock, stk_post) ");
  Query3->SQL().Add(" values ");
  Query3->SQL().Add(" (:pinv_no, :pcust_no, :ppro_no, :ppro_name, :pattrib, :pattrib2, :ppro_qty, :ppro_unit, ");
  Query3->SQL().Add("  :punit_price, :pearn, :pwarn_date, :pdiscount, :pv_status, :pprice, :ps_price, :pfg_bill, ");
  Query3->SQL().Add("  :pp_bill, :ptax_rate, :ptax, :ptotal, :pcut_stock, :pstk_post) ");
  for (const char* empty : {"pcust_no", "pattrib", "pattrib2", "pwarn_date", "pv_status", "pp_bill"}) {
    Query3->ParamByName(empty).SetAsString("");
  }
  for (const char* zero : {"pearn", "pdiscount", "ps_price", "pfg_bill"}) Query3->ParamByName(zero).SetAsInteger(0);
  Query3->ParamByName("pinv_no").SetAsString(number);
  Query3->ParamByName("ppro_no").SetAsString(line.pro_no);
  Query3->ParamByName("ppro_name").SetAsString(line.pro_name);
  Query3->ParamByName("ppro_unit").SetAsString(line.pro_unit);
  Query3->ParamByName("pcut_stock").SetAsString(line.cut_stock);
  Query3->ParamByName("ppro_qty").SetAsFloat(line.quantity);
  Query3->ParamByName("punit_price").SetAsFloat(line.purchasePrice);
  Query3->ParamByName("pprice").SetAsFloat(amounts.price);
  Query3->ParamByName("ptax_rate").SetAsFloat(line.taxRate);
  Query3->ParamByName("ptax").SetAsFloat(amounts.tax);
  Query3->ParamByName("ptotal").SetAsFloat(amounts.total);
  // This value makes kReceivedSql count the line. With another one the product's stock would drop
  // to zero once its opening quantity is cleared.
  Query3->ParamByName("pstk_post").SetAsInteger(2);
  Query3->ExecSQL();
}

// There is no condition, so every product is reset. Were an opening quantity of 5 left beside an
// opening line of 17, Balance would give 22.
void TCut_Mornick::ClearOpeningQuantities() {
  // The stock is now carried by the opening document.
  Query3->SQL().Clear();
  Query3->SQL().Add(" update product ");
  Query3->SQL().Add(" set ");
  Query3->SQL().Add(" pro_total=:ppro_total ");
  Query3->ParamByName("ppro_total").SetAsFloat(0);
  Query3->ExecSQL();
}

void TCut_Mornick::Button2Click() { Close(); }
