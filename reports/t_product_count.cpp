/*
 * Builds a stock register by product and lot. The inherited RunQuery opens the grouped statement,
 * OnCalcFields asks SumLotMoves for each row's lot totals, and AfterRun then copies the rows into
 * the local table stock, which DBGrid2 shows through Query_Memory. The print layout reads Query1
 * instead, so grid and printout have separate sources. The window places no date pickers and no
 * office combo, so it binds no period and starts its run without ProcessButtonClick.
 */
#include "reports/t_product_count.h"

#include "common/column_sum.h"
#include "platform/report/computed_text.h"
#include "platform/vcl/form_builder.h"

using namespace reports;

Tt_product_count::Tt_product_count(vcl::TComponent* owner)
    : TradeReportForm(owner, " ส่งข้อมูลทะเบียนสินค้าไปให้ สนง. ใหญ่", 900, 600) {
  RadioGroup2 = NewRadioGroup(*this, this, "RadioGroup2", " จัด เรียงโดย  ", {"ชื่อ", "รหัส"}, 8, 4, 140, 60, 0);
  RadioGroup2->SetItemIndex(1);
  ProcessButton = NewButton(*this, this, "Button3", "ประมวลผล", 160, 4, 100, kReportButtonHeight);
  ProcessButton->OnClick = [this] { Button3Click(); };
  SpeedButton8 = AddRowButton("SpeedButton8", "พิมพ์", 270, 4);
  SpeedButton8->OnClick = [this] { SpeedButton8Click(); };
  CloseButton = NewButton(*this, this, "SpeedButton2", "เลิก", 380, 4, 100, kReportButtonHeight);
  CloseButton->OnClick = [this] { CloseButtonClick(); };
  // fg and sum are names Statement gives to its expressions, not table columns, so they are
  // created directly instead of being looked up in the schema.
  Query1->CreateField("fg", data::ftString, 11);
  DeclareFields(*Query1, "invoice1", {"pro_no", "pro_name", "attrib"});
  Query1->CreateField("sum", data::ftFloat);
  for (const char* field : {"m_pro_in", "m_pro_out", "m_pro_bal"}) {
    Query1->CreateField(field, data::ftFloat, 0, data::TFieldKind::fkCalculated);
  }
  // Calculating a row runs two queries on Query_Temp, so nothing else may keep Query_Temp open
  // while Query1 is walked. Received 12 and sold 5 give a remaining quantity of 7.
  Query1->OnCalcFields = [this](data::TDataSet&) {
    double received = 0;
    double sold = 0;
    SumLotMoves(Text("pro_no"), Text("attrib"), received, sold);
    SetCalculated("m_pro_in", received);
    SetCalculated("m_pro_out", sold);
    SetCalculated("m_pro_bal", received - sold);
  };

  Database11 = Own<ldb::TLDBDatabase>();
  Database11->SetDatabaseFileName("data_tranfer.ldb");
  // Query_Add and Query_Memory refer to this database by the same name, so the three strings must
  // change together.
  Database11->SetDatabaseName("dp_p");
  Database11->SetSessionName("Default");
  Database11->SetMaxConnections(100);
  Query_Add = Own<ldb::TLDBQuery>();
  Query_Add->SetDatabaseName("dp_p");
  Query_Memory = Own<ldb::TLDBQuery>();
  Query_Memory->SetDatabaseName("dp_p");
  Query_Memory->SetReadOnly(true);
  DataSource2 = Own<data::TDataSource>(Query_Memory);
  DBGrid2 = Create<vcl::TDBGrid>(this, "DBGrid2");
  DBGrid2->SetBounds(4, 72, 892, 520);
  DBGrid2->SetReadOnly(true);
  // The first entry is spelled std::pair because the bare braces after it give the compiler no
  // element type to deduce.
  for (const auto& [field, title] : {std::pair{"fg", ""}, {"pro_no", "รหัส"}, {"pro_name", "ชื่อ"},
                                     {"attrib", "LOT NO - SN"}, {"pro_in", "นำเข้า"}, {"pro_out", "จำหน่าย"},
                                     {"pro_bal", "จำนวนคงเหลือ"}}) {
    DBGrid2->AddColumn(field, title, 90);
  }
  DBGrid2->SetDataSource(DataSource2);

  QuickRep1 = Create<TTradeReportLayout>("QuickRep1");
  QuickRep1->SetDataSet(Query1);
  QuickRep1->SetTitle("ทะเบียนสินค้า");
  QuickRep1->AddPrintDateTime();
  // The register prints the fields its rows have: code, name, lot and the
  // lot's remaining quantity, then the running line number.
  QuickRep1->AddColumns({{"รหัส", "pro_no", 90},
                         {"ชื่อ", "pro_name", 220},
                         {"LOT NO - SN", "attrib", 110},
                         {"จำนวนที่มี", "m_pro_bal", 90, kMoneyMask, vcl::taRightJustify}});
  // Taken after AddColumns, so that the line number stands to the right of the last column.
  const double numberLeft = QuickRep1->NextColumnLeft();
  QuickRep1->AddText(QuickRep1->PageHeader, "QRNumberHeading", "ที่", numberLeft, 48, 40, vcl::taLeftJustify, true);
  auto* number = Create<report::TQRSysData>(QuickRep1->Detail, "QRLineNumber");
  number->SetData(report::qrsDetailNo);
  number->SetBounds(numberLeft, 2, 40, 20);
}

// Runs one query on order1 and then on invoice1, writing each sum through the pointer paired with
// the table. The kind digit is not part of the condition, so rows of one lot that differ only in
// fg get the same two totals.
void Tt_product_count::SumLotMoves(const std::string& product, const std::string& lot, double& received,
                                   double& sold) {
  for (const auto& [table, sum] : {std::pair{"order1", &received}, {"invoice1", &sold}}) {
    Query_Temp->Close();
    Query_Temp->SQL().Clear();
    Query_Temp->SQL().Add(" select pro_qty from " + std::string(table) + " where pro_no = :mProduct and attrib = :mLot");
    Query_Temp->ParamByName("mProduct").SetAsString(product);
    Query_Temp->ParamByName("mLot").SetAsString(lot);
    Query_Temp->Open();
    *sum = ColumnSum(*Query_Temp, 0);
    Query_Temp->Close();
  }
}

void Tt_product_count::BuildStockSummary() { RunQuery(); }

// Serves statements that return no rows and take no parameters; the insert in AfterRun is built by
// hand because its values must be bound between adding the text and ExecSQL.
void Tt_product_count::RunLocal(const std::vector<std::string>& statement) {
  Query_Add->Close();
  Query_Add->SQL().Clear();
  for (const std::string& piece : statement) Query_Add->SQL().Add(piece);
  Query_Add->ExecSQL();
}

// The grouped rows into the table "stock": receipts and issues with their
// running totals over every row so far, rows of another kind without them.
void Tt_product_count::AfterRun() {
  // Query_Memory still holds the last run's rows of stock, so it is closed before that table is
  // dropped and created again.
  Query_Memory->Close();
  RunLocal({" drop table memory stock "});
  RunLocal({" create table memory stock ",
            " (fg string(1),pro_no string(15),pro_name string(40),attrib string(20), ",
            " Pro_In float, Pro_Out float, Pro_Bal float) "});
  // Both totals start at 0 on each run and go on across products. Two receipt rows of 10 and 5
  // store Pro_Bal 10 and 15; an issue row of 4 after them stores 4, since issues are totalled
  // apart.
  double receipts = 0;
  double issues = 0;
  for (Query1->First(); !Query1->Eof(); Query1->Next()) {
    Query_Add->Close();
    Query_Add->SQL().Clear();
    for (const char* piece : {" insert into memory stock (fg,Pro_No,Pro_Name,Attrib, ", " Pro_In,Pro_Out,Pro_Bal) ",
                              " Values ", " (:pfg,:ppro_no,:ppro_name,:pattrib, ", " :ppro_in,:ppro_out,:ppro_bal) "}) {
      Query_Add->SQL().Add(piece);
    }
    const std::string fg = Text("fg");
    Query_Add->ParamByName("pfg").SetAsString(fg);
    Query_Add->ParamByName("ppro_no").SetAsString(Text("pro_no"));
    Query_Add->ParamByName("ppro_name").SetAsString(Text("pro_name"));
    Query_Add->ParamByName("pattrib").SetAsString(Text("attrib"));
    if (fg == "3" || fg == "4") {
      receipts += Number("m_pro_in");
      Query_Add->ParamByName("ppro_in").SetAsFloat(Number("m_pro_in"));
      Query_Add->ParamByName("ppro_out").SetAsFloat(0);
      Query_Add->ParamByName("ppro_bal").SetAsFloat(receipts);
    }
    if (fg == "1" || fg == "2") {
      issues += Number("m_pro_out");
      Query_Add->ParamByName("ppro_in").SetAsFloat(0);
      Query_Add->ParamByName("ppro_out").SetAsFloat(Number("m_pro_out"));
      Query_Add->ParamByName("ppro_bal").SetAsFloat(issues);
    }
    Query_Add->ExecSQL();
  }
  // The walk has left Query1 at its end, so it goes back to the first row.
  Query1->First();
  Query_Memory->SQL().Clear();
  Query_Memory->SQL().Add(" select * from memory stock ");
  Query_Memory->SQL().Add(" order by pro_no, attrib ");
  Query_Memory->Open();
}

std::vector<std::string> Tt_product_count::Statement() {
  // The kind is the fifth character of the document number. The group by clauses repeat the whole
  // expression instead of its name fg.
  const std::string kind = Substring("inv_no", 5, 1);
  return {" select " + kind + " as fg, pro_no ,pro_name, attrib , sum(pro_qty) as sum from order1 ",
          " group by " + kind + ", pro_no, pro_name, attrib ", " Union all ",
          " select " + kind + " as fg, pro_no ,pro_name , attrib , sum(pro_qty) as sum from invoice1 ",
          " group by " + kind + ", pro_no, pro_name, attrib ",
          RadioGroup2->ItemIndex() == 0 ? " order by  Pro_Name,  fg desc " : " order by pro_no,  fg desc "};
}
