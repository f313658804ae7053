/*
 * Puts a filter panel, a grid and a printable list over one table and turns the panel's choices
 * into SQL. Statement and BindParameters ask the same two questions, DateRangeChosen and
 * CustomerChosen, and must stay in step: a parameter is bound just when its clause was added. The
 * click handlers switch the matching entry controls on and off, and a click in the grid can feed a
 * customer name back into the filter.
 */
#include "rental_print/reports/document_register_form.h"

#include "common/clock.h"
#include "common/thai_date.h"
#include "platform/vcl/form_builder.h"

namespace rental_reports {

DocumentRegisterForm::DocumentRegisterForm(vcl::TComponent* owner, const DocumentRegisterDesign& design)
    : RentalReportForm(owner, design.caption, 900, 600), table_(design.table) {
  runsOnFirstActivation_ = false;
  showsBusyCursor_ = true;
  RadioGroup1 = NewRadioGroup(*this, this, "RadioGroup1", "  ช่วงวันที่  ", {"ทั้งหมด", "ที่กำหนด"}, 8, 4, 120, 64);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  Label1 = NewLabel(*this, this, "Label1", "ตั้งแต่วันที่", 136, 12, 90, kReportLabelHeight);
  DateTimePicker1 = Create<vcl::TDateTimePicker>(this, "DateTimePicker1");
  DateTimePicker1->SetBounds(228, 8, 110, 24);
  Label2 = NewLabel(*this, this, "Label2", "ถึงวันที่", 136, 44, 90, kReportLabelHeight);
  DateTimePicker2 = Create<vcl::TDateTimePicker>(this, "DateTimePicker2");
  DateTimePicker2->SetBounds(228, 40, 110, 24);
  DateTimePicker1->SetDate(Today());
  DateTimePicker2->SetDate(Today());
  RadioGroup2 = NewRadioGroup(*this, this, "RadioGroup2", "  ลูกค้า  ", {"ทั้งหมด", "ที่กำหนด"}, 350, 4, 120, 64);
  RadioGroup2->OnClick = [this] { RadioGroup2Click(); };
  Label3 = NewLabel(*this, this, "Label3", "ชื่อลูกค้า", 478, 12, 80, kReportLabelHeight);
  Edit1 = Place<vcl::TEdit>(*this, this, "Edit1", 478, 36, 180, kReportEntryHeight);
  RadioGroup3 =
      NewRadioGroup(*this, this, "RadioGroup3", " จัดเรียงโดย ", {design.numberTitle, "ชื่อลูกค้า"}, 666, 4, 110, 64);
  AddCommonButtons("ประมวลผล", "รายงาน", "เลิก", 790, 4);

  std::vector<GridColumn> grid = {{"V_BILL", design.numberTitle, 90},
                                  {"V_DATE", "วันที่", 80},
                                  {"M_NAME", "ชื่อลูกค้า", 160},
                                  {"V_NAME", "สินค้า-ทรัพย์สิน", 160},
                                  {"ATTRIB", "S / N", 80}};
  // The booked days go in ahead of the place column, which therefore stays last. The printed list
  // below has the same columns for both kinds of register.
  if (design.booking) {
    grid.push_back({"D_BORROW", "จองตั้งแต่วันที่", 90});
    grid.push_back({"D_LIMIT", "จองถึงวันที่", 90});
  }
  grid.push_back({"M_DRIVER", "โครงการ - สถานที่", 160});
  AddGrid(108, 440, grid);

  QuickRep1->Page().SetPaperSize(report::A4);
  QuickRep1->SetTitle(design.title);
  QuickRep1->NumberPagesAtTheFoot();
  QRPeriod = QuickRep1->AddText(QuickRep1->PageHeader, "QRPeriod", "", 4, 30, 400);
  QuickRep1->AddColumns({{design.printedNumberTitle, "V_BILL", 84},
                         {"วันที่", "V_DATE", 66},
                         {"ลูกค้า", "M_NAME", 150},
                         {"สินค้า", "V_NAME", 150},
                         {"S / N", "ATTRIB", 70},
                         {"สถานที่", "M_DRIVER", 130}});

  // Set last because the click handlers reach the labels, pickers and edit box created above.
  // Index 0 leaves both filters off and sorts by number.
  RadioGroup1->SetItemIndex(0);
  RadioGroup2->SetItemIndex(0);
  RadioGroup3->SetItemIndex(0);
}

std::vector<std::string> DocumentRegisterForm::Statement() {
  std::vector<std::string> statement{" select * from  " + table_ + " "};
  if (DateRangeChosen()) Append(statement, DateRange(" where ", "v_date"));
  // The date range brings its own "where", so the name test joins with "and" after it and opens
  // the condition itself otherwise. With the customer filter alone on Trep_contract the parts
  // read: select * from Trep_contract where m_name like :mName order by v_bill.
  if (CustomerChosen()) statement.push_back(DateRangeChosen() ? " and m_name like :mName " : " where m_name like :mName ");
  statement.emplace_back(RadioGroup3->ItemIndex() == 1 ? " order by m_name " : " order by v_bill ");
  return statement;
}

void DocumentRegisterForm::BindParameters() {
  // The inherited binding is skipped without a date range, since the statement then has no range
  // clause to bind for.
  if (DateRangeChosen()) RentalReportForm::BindParameters();
  // The percent signs match the text anywhere in the name; an empty box gives "%%", which accepts
  // any name that is not null.
  if (CustomerChosen()) Query1->ParamByName("mName").SetAsString("%" + Edit1->Text() + "%");
}

void DocumentRegisterForm::RadioGroup1Click() {
  for (vcl::TControl* control : std::vector<vcl::TControl*>{Label1, DateTimePicker1, Label2, DateTimePicker2}) {
    control->SetEnabled(DateRangeChosen());
  }
}

void DocumentRegisterForm::RadioGroup2Click() {
  Label3->SetEnabled(CustomerChosen());
  Edit1->SetEnabled(CustomerChosen());
  // The box is enabled above before it takes the focus, as a disabled control cannot receive it.
  if (CustomerChosen()) {
    Edit1->SetFocus();
  } else {
    Edit1->Clear();
  }
}

void DocumentRegisterForm::BeforeReport() {
  QRPeriod->SetVisible(DateRangeChosen());
  QRPeriod->SetCaption("ตั้งแต่วันที่ " + DateToThaiText(DateTimePicker1->Date()) + "ถึงวันที่ " +
                       DateToThaiText(DateTimePicker2->Date()));
}

// With the customer filter on, copies the current row's name into the box, so the next run can
// narrow to it; an empty result leaves the typed text alone.
void DocumentRegisterForm::DBGrid1CellClick() {
  if (!CustomerChosen()) {
    Edit1->Clear();
  } else if (!Query1->IsEmpty()) {
    Edit1->SetText(Text("M_NAME"));
  }
}

}  // namespace rental_reports
