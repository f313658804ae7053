/*
 * Builds the cheque form in code and turns its fields into a previewed cheque. Both print buttons
 * go through PreviewCheque, which has RefreshWords test the amount first; only an accepted amount
 * reaches the layout's Preview. The layout's BeforePrint event then runs PrepareCheque, which
 * reads the paper offsets and copies the fields as they stand at that moment. Upright and sideways
 * share this whole path and differ in the layout object passed along it.
 */
#include "trade/prn_cheque.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/amount_words.h"
#include "common/clock.h"
#include "common/globals.h"
#include "platform/data/field.h"
#include "platform/data/variant.h"
#include "platform/vcl/dialogs.h"
#include "trade/office_settings_query.h"
#include "trade/prn_cheque_sideways.h"
#include "trade/prn_cheque_upright.h"

namespace {

constexpr char kAmountNotNumberMessage[] = "จำนวนเงิน ต้องเป็นตัวเลขเท่านั้น ไม่ต้องใส่ลูกน้ำ";
constexpr char kAmountTooLargeMessage[] = "จำนวนเงิน ต้องไม่เกิน 999,999,999.99 บาท";
// The cheque's amount boxes hold nine digits of baht and two of satang.
constexpr double kLargestChequeSatang = 99'999'999'999;

}  // namespace

Tprn_cheque::Tprn_cheque(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption("พิมพ์เช็ค");
  SetFormStyle(vcl::fsMDIChild);
  SetBorderStyle(vcl::bsSingle);
  SetBorderIcons({.systemMenu = true, .minimize = true, .maximize = false});
  SetClientWidth(560);
  SetClientHeight(420);

  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Query1 = Own<ado::TADOQuery>();
  Query1->SetConnection(Database1);

  Panel1 = Create<vcl::TPanel>(this, "Panel1");
  Panel1->SetBounds(0, 0, 560, 41);
  Button2 = Create<vcl::TButton>(Panel1, "Button2");
  Button2->SetBounds(8, 8, 160, 25);
  Button2->SetCaption("พิมพ์เช็ค (แนวตั้ง)");
  Button2->OnClick = [this] { Button2Click(); };
  Button3 = Create<vcl::TButton>(Panel1, "Button3");
  Button3->SetBounds(176, 8, 160, 25);
  Button3->SetCaption("พิมพ์เช็ค 2 (แนวนอน)");
  Button3->OnClick = [this] { Button3Click(); };
  Button1 = Create<vcl::TButton>(Panel1, "Button1");
  Button1->SetBounds(472, 8, 80, 25);
  Button1->SetCaption("เลิก");
  Button1->OnClick = [this] { Button1Click(); };
  SetCloseButtons(Button1);

  PageControl1 = Create<vcl::TPageControl>(this, "PageControl1");
  PageControl1->SetBounds(0, 41, 560, 379);
  TabSheet3 = Create<vcl::TTabSheet>(PageControl1, "TabSheet3");
  // The page control has a single page, so its tab is hidden. The page is then made active by
  // code, as there is no tab to click.
  TabSheet3->SetTabVisible(false);
  PageControl1->SetActivePage(TabSheet3);
  CreateInputPage();

  QuickRep1 = Create<trade::TPrnChequeUpright>("QuickRep1");
  // Filling the cheque is tied to the layout's event, not to the button, so the content is put
  // together when the layout is about to print.
  QuickRep1->BeforePrint = [this](bool&) { QuickRep1BeforePrint(); };
  QuickRep2 = Create<trade::TPrnChequeSideways>("QuickRep2");
  QuickRep2->BeforePrint = [this](bool&) { QuickRep2BeforePrint(); };

  OnCreate = [this] { FormCreate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

// Makes one row of choices, with a column for each item: four items give four columns. The first
// item is preselected, so the index starts at 0 and not at -1, which PrepareCheque relies on when
// it turns the index into a crossing.
vcl::TRadioGroup* Tprn_cheque::NewChoice(const char* name, const char* caption, std::vector<std::string> items,
                                         int top) {
  auto* group = Create<vcl::TRadioGroup>(TabSheet3, name);
  group->SetBounds(8, top, 540, 44);
  group->SetCaption(caption);
  group->SetColumns(static_cast<int>(items.size()));
  group->Items().Assign(items);
  group->SetItemIndex(0);
  group->SetTabStop(true);
  return group;
}

void Tprn_cheque::CreateInputPage() {
  RadioGroup1 = NewChoice("RadioGroup1", "  ขีดคร่อม  ", {"ไม่ขีดคร่อม", "เส้น 2 เส้น", "Co", "Payee Only"}, 8);
  RadioGroup2 = NewChoice("RadioGroup2", "  ขีดหรือผู้ถือ  ", {"ไม่ขีด", "ขีด"}, 56);
  RadioGroup3 = NewChoice("RadioGroup3", "  ตำแหน่งหรือผู้ถือ (เลือกให้ตรงกับธนาคาร)   ", {"ต่ำ", "สูง"}, 104);
  RadioGroup4 = NewChoice("RadioGroup4", "  รูปแบบวันที่     ", {"ว/ด/ป สากล", "ลงช่องที่กำหนด"}, 152);

  const auto caption = [this](const char* text, int top) {
    auto* label = Create<vcl::TLabel>(TabSheet3, "");
    label->SetBounds(8, top + 4, 80, 13);
    label->SetCaption(text);
  };
  caption("วันที่", 208);
  DateTimePicker1 = Create<vcl::TDateTimePicker>(TabSheet3, "DateTimePicker1");
  DateTimePicker1->SetBounds(96, 208, 130, 21);
  DateTimePicker1->OnCloseUp = [this] { DateTimePicker1Click(); };
  caption("สั่งจ่าย", 240);
  Edit1 = Create<vcl::TEdit>(TabSheet3, "Edit1");
  Edit1->SetBounds(96, 240, 440, 21);
  Edit1->SetTabStop(true);
  Edit1->OnKeyPress = [this](char32_t& key) { Edit1KeyPress(key); };
  caption("จำนวนเงิน", 272);
  Edit2 = Create<vcl::TEdit>(TabSheet3, "Edit2");
  Edit2->SetBounds(96, 272, 160, 21);
  Edit2->SetTabStop(true);
  // Setting the text here does not compute the words. They follow only on Enter, on leaving the
  // field or before a preview, so Label4 gets a first caption of its own below.
  Edit2->SetText("1000000");
  Edit2->SetHint(" (พิมพ์เฉพาะตัวเลข ไม่ต้องใส่ลูกน้ำ ) ");
  Edit2->OnKeyPress = [this](char32_t& key) { Edit2KeyPress(key); };
  Edit2->OnExit = [this] { Edit2Exit(); };
  Label4 = Create<vcl::TLabel>(TabSheet3, "Label4");
  Label4->SetBounds(96, 304, 440, 13);
  Label4->SetCaption("หนิ่งล้านบาทถ้วน");
}

void Tprn_cheque::FormCreate() {
  SetBounds(5, 5, Width(), Height());
  // Set before any print, because PrepareCheque reads the office settings over this connection.
  Database1->SetConnectionString(BusinessConnectionString);
  DateTimePicker1->SetDate(Today());
}

void Tprn_cheque::FormClose(vcl::TCloseAction& action) {
  Database1->Close();
  // Without this an MDI child would not be destroyed on closing.
  action = vcl::caFree;
}

void Tprn_cheque::Button1Click() { Close(); }

void Tprn_cheque::Button2Click() { PreviewCheque(*QuickRep1); }

void Tprn_cheque::Button3Click() { PreviewCheque(*QuickRep2); }

// Once a date is picked the focus goes on to the payee, and Enter there leads to the amount.
void Tprn_cheque::DateTimePicker1Click() { Edit1->SetFocus(); }

void Tprn_cheque::Edit1KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  // The key is cleared so that the edit field does not handle Enter as well.
  key = 0;
  Edit2->SetFocus();
}

void Tprn_cheque::Edit2KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  // Enter asks for the words outright, so a refusal is shown to the user here. The focus stays in
  // the field, ready for a correction.
  RefreshWords(true);
}

// Leaving the field says nothing: the print that may follow does.
void Tprn_cheque::Edit2Exit() { RefreshWords(false); }

// The amount is tested in whole satang after rounding, so a third decimal can decide:
// 999,999,999.994 rounds to 99,999,999,999 and is accepted, 999,999,999.996 rounds to
// 100,000,000,000 and is refused. Label4 changes only when both tests pass.
bool Tprn_cheque::RefreshWords(bool tell) {
  const char* refusal = nullptr;
  double amount = 0;
  if (!data::TryTextToFloat(Edit2->Text(), amount)) {
    refusal = kAmountNotNumberMessage;
  } else if (std::round(std::fabs(amount) * 100) > kLargestChequeSatang) {
    refusal = kAmountTooLargeMessage;
  } else {
    Label4->SetCaption(AmountToThaiWords(Edit2->Text()));
  }
  if (refusal != nullptr && tell) vcl::ShowMessage(refusal);
  return refusal == nullptr;
}

void Tprn_cheque::PreviewCheque(trade::TPrnChequeLayout& layout) {
  // The test is repeated here because the field may hold a refused amount that was left without a
  // message. In that case the user is told now and no preview opens.
  if (!RefreshWords(true)) return;
  layout.Preview();
}

void Tprn_cheque::QuickRep1BeforePrint() { PrepareCheque(*QuickRep1); }

void Tprn_cheque::QuickRep2BeforePrint() { PrepareCheque(*QuickRep2); }

// Runs before each print of either layout: first the position on the paper, then the content.
void Tprn_cheque::PrepareCheque(trade::TPrnChequeLayout& layout) {
  trade::OpenOfficeSettings(*Query1);
  // An installation without a settings row, or with an empty column, prints at offset 0.
  const auto offset = [this](const char* column) {
    if (Query1->IsEmpty()) return 0.0;
    const data::TField* field = Query1->FieldByName(column);
    return field->IsNull() ? 0.0 : field->AsFloat();
  };
  layout.PlaceOnPaper(offset("cheque_top"), offset("cheque_left"));
  // The settings are not kept open, so the next print reads the offsets afresh.
  Query1->Close();

  trade::TPrnChequeContent cheque;
  // The index is cast directly, so the items of RadioGroup1 have to stay in the order of the
  // Crossing values.
  cheque.crossing = static_cast<trade::TPrnChequeContent::Crossing>(RadioGroup1->ItemIndex());
  // In the two-way groups the second item, index 1, is the one that turns the option on.
  cheque.strikeBearer = RadioGroup2->ItemIndex() == 1;
  cheque.strikeHigh = RadioGroup3->ItemIndex() == 1;
  cheque.dateInBoxes = RadioGroup4->ItemIndex() == 1;
  cheque.date = DateTimePicker1->Date();
  cheque.payee = Edit1->Text();
  // The amount is passed on as typed, the same text from which RefreshWords makes the words on the
  // form.
  cheque.amount = Edit2->Text();
  layout.Fill(cheque);
}
