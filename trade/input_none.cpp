/*
 * Builds a small entry form in code and, on closing, copies its five texts into another open form
 * found by name. The constructor makes label and edit pairs from a table, chains them by the Enter
 * key and connects OnClose, which Button1 reaches through Close. FormClose hands the texts over
 * while the edits still exist, then has the form freed. The two windows share no pointer: target
 * and controls are looked up at that moment, and a control that is not found is skipped.
 */
#include "trade/input_none.h"

#include <string>

#include "platform/vcl/application.h"
#include "platform/vcl/control.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/events.h"
#include "trade/item_without_product_target.h"

namespace {

constexpr int kFieldLength = 40;
constexpr char kItemWithoutProductCode[] = "I";
constexpr char kSalesWindow[] = "Tmobile";

}  // namespace

Tinput_none::Tinput_none(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption(" สินค้าที่ไม่มีรายการใน Stock");
  SetBorderStyle(vcl::bsSingle);
  SetBounds(0, 0, 360, 230);
  SetPosition(vcl::poScreenCenter);
  struct Field {
    const char* label;
    const char* edit;
    const char* caption;
    const char* initial;
  };
  const Field fields[] = {{"Label1", "Edit1", "ชื่อสินค้า", ""},
                          {"Label2", "Edit2", "จำนวน", "1"},
                          {"Label3", "Edit3", "หน่วยนับ", ""},
                          {"Label4", "Edit4", "ราคาต่อหน่วย", "0"},
                          {"Label5", "Edit5", "ลด %", "0"}};
  // Kept in the order of the table above, so that row i fills the label and edit members with the
  // same index.
  vcl::TLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5};
  vcl::TEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
  for (int i = 0; i < 5; ++i) {
    vcl::TLabel* label = Create<vcl::TLabel>(this, fields[i].label);
    // Rows are 30 pixels apart: for i = 2 the label sits at 76 and its edit at 72.
    label->SetBounds(12, 16 + i * 30, 100, 13);
    label->SetCaption(fields[i].caption);
    vcl::TEdit* edit = Create<vcl::TEdit>(this, fields[i].edit);
    edit->SetBounds(120, 12 + i * 30, 220, 21);
    edit->SetMaxLength(kFieldLength);
    edit->SetTabStop(true);
    edit->SetText(fields[i].initial);
    *labels[i] = label;
    *edits[i] = edit;
  }
  Button1 = Create<vcl::TButton>(this, "Button1");
  Button1->SetBounds(140, 166, 80, 25);
  Button1->SetCaption("กลับ");
  Button1->SetTabStop(true);
  Button1->OnClick = [this] { Button1Click(); };
  SetCloseButtons(Button1);
  // Enter moves on: name, quantity, unit, unit price, discount, then the button.
  vcl::TWinControl* const order[] = {Edit1, Edit2, Edit3, Edit4, Edit5, Button1};
  // Five edits but six stops: at i = 4 the next control is order[5], the button.
  for (int i = 0; i < 5; ++i) {
    vcl::TWinControl* next = order[i + 1];
    edits[i][0]->OnKeyPress = [next](char32_t& key) {
      if (key != vcl::kKeyEnter) return;
      key = 0;
      next->SetFocus();
    };
  }
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void Tinput_none::Button1Click() { Close(); }

void Tinput_none::FormClose(vcl::TCloseAction& action) {
  HandOver();
  action = vcl::caFree;
}

void Tinput_none::HandOver() {
  vcl::TForm* sales = vcl::Application->FindForm(kSalesWindow);
  // With no sales window open the typed texts are dropped and the dialog just closes.
  if (sales == nullptr) return;
  if (auto* target = dynamic_cast<trade::ItemWithoutProductTarget*>(sales))
    target->SetLineProduct(kItemWithoutProductCode, Edit1->Text());
  const auto setText = [sales](const char* name, const std::string& text) {
    if (auto* edit = sales->Find<vcl::TCustomEdit>(name)) edit->SetText(text);
  };
  setText("MaskEdit1", kItemWithoutProductCode);
  if (auto* label = sales->Find<vcl::TLabel>("Label58")) label->SetCaption(Edit1->Text());
  // The control names differ between the windows: Edit2 here fills Edit5 there, while Edit5 here,
  // the discount, fills Edit6.
  setText("Edit5", Edit2->Text());
  setText("Edit7", Edit3->Text());
  setText("Edit10", Edit4->Text());
  setText("Edit6", Edit5->Text());
  setText("DBEdit17", "");
  if (auto* grid = sales->Find<vcl::TDBGrid>("DBGrid3")) grid->SetEnabled(true);
  for (const char* shown : {"Edit1", "DBEdit19", "Label12", "Label54"}) {
    if (auto* control = sales->Find<vcl::TControl>(shown)) control->Show();
  }
  if (auto* ok = sales->Find<vcl::TWinControl>("Button2")) ok->SetFocus();
}
