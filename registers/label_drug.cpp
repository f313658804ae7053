/*
 * Lets the user pick which labels of a sheet to print, the usage text and the margins, then opens
 * the print form. The product code is read once, from the product register's window, when this
 * form is created, and is shown beside each position. Button23Click passes the choices on through
 * global variables, so they all have to be set before Tbarcode_a12 is created.
 */
#include "registers/label_drug.h"

#include "common/globals.h"
#include "platform/data/variant.h"
#include "platform/vcl/application.h"
#include "registers/barcode_a12.h"

namespace {

// The product register shows the product to print.
std::string ProductRegisterCode() {
  // The register is looked up by form name and its code by control name, so renaming either one
  // there leaves the result empty here. A closed register also gives an empty code.
  vcl::TForm* productRegister = vcl::Application->FindForm("TRef_Part_Sql");
  if (productRegister == nullptr) return {};
  auto* code = productRegister->Find<vcl::TCustomEdit>("DBEdit6");
  return code != nullptr ? code->Text() : std::string();
}

// An empty margin counts as 0 and is written back, so the field shows the value used. Text that is
// not a number raises in TextToFloat.
double MarginOf(vcl::TEdit& field) {
  if (field.Text().empty()) field.SetText("0");
  return data::TextToFloat(field.Text());
}

}  // namespace

TLabel_drug::TLabel_drug(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption("พิมพ์ฉลาก ขนาด A 12");
  SetBorderStyle(vcl::bsSingle);
  SetClientWidth(560);
  SetClientHeight(470);

  Label1 = Create<vcl::TLabel>(this, "Label1");
  Label1->SetBounds(16, 8, 520, 20);
  Label1->SetCaption("กำหนดดวงที่จะพิมพ์ สติ๊กเกอร์อเนกประสงค์  ขนาด A12");

  // Fills two columns row by row. Label index 5 goes to the right column (5 % 2 = 1, left 216) in
  // the third row (5 / 2 = 2, top 40 + 68 = 108) and is captioned 6.
  for (int label = 0; label < kLabels; ++label) {
    const int left = 16 + (label % 2) * 200;
    const int top = 40 + (label / 2) * 34;
    const std::string number = std::to_string(label + 1);
    Positions[label] = Create<vcl::TCheckBox>(this, "CheckBox" + number);
    Positions[label]->SetBounds(left, top, 40, 21);
    Positions[label]->SetCaption(number);
    PositionCodes[label] = Create<vcl::TEdit>(this, "EditCode" + number);
    PositionCodes[label]->SetBounds(left + 44, top, 140, 21);
    // The code fields only show what will be printed; read-only and out of the tab order, they
    // leave the check boxes as the choice to make.
    PositionCodes[label]->SetReadOnly(true);
    PositionCodes[label]->SetTabStop(false);
  }

  RadioGroup1 = Create<vcl::TRadioGroup>(this, "RadioGroup1");
  RadioGroup1->SetBounds(420, 40, 128, 110);
  RadioGroup1->SetCaption(" เลือก ");
  // RadioGroup1Click goes by the item's index: 0 none, 1 upper half, 2 lower half, 3 all. Any
  // other wording of the list has to keep this order.
  RadioGroup1->Items().Assign({"ไม่ทั้งหมด", "เลือกครึ่งบน", "เลือกครึ่งล่าง", "เลือกทั้งหมด"});
  RadioGroup1->SetItemIndex(0);

  RadioGroup2 = Create<vcl::TRadioGroup>(this, "RadioGroup2");
  RadioGroup2->SetBounds(420, 160, 128, 100);
  RadioGroup2->SetCaption(" ปริมาณการใช้  ");
  RadioGroup2->Items().Assign({"ข้อความ 1", "ข้อความ 2", "ข้อความ 3"});
  RadioGroup2->SetItemIndex(0);

  GroupBox1 = Create<vcl::TGroupBox>(this, "GroupBox1");
  GroupBox1->SetBounds(16, 250, 390, 90);
  GroupBox1->SetCaption("  การตั้งค่าเครื่องพิมพ์  ");
  Label2 = Create<vcl::TLabel>(GroupBox1, "Label2");
  Label2->SetBounds(12, 24, 150, 20);
  Label2->SetCaption("ระยะกั้นบน (Top)");
  Edit1 = Create<vcl::TEdit>(GroupBox1, "Edit1");
  Edit1->SetBounds(170, 22, 40, 21);
  Edit1->SetMaxLength(3);
  Label3 = Create<vcl::TLabel>(GroupBox1, "Label3");
  Label3->SetBounds(12, 54, 150, 20);
  Label3->SetCaption("ระยะกั้นซ้าย (Left)");
  Edit2 = Create<vcl::TEdit>(GroupBox1, "Edit2");
  Edit2->SetBounds(170, 52, 40, 21);
  Edit2->SetMaxLength(3);

  Button23 = Create<vcl::TButton>(this, "Button23");
  Button23->SetBounds(420, 300, 128, 30);
  Button23->SetCaption("พิมพ์ ");
  Button24 = Create<vcl::TButton>(this, "Button24");
  Button24->SetBounds(420, 340, 128, 30);
  Button24->SetCaption("กลับ");

  // Wired after the groups got their first index, so that setting it cannot run the handler while
  // the form is still being built.
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  Button23->OnClick = [this] { Button23Click(); };
  Button24->OnClick = [this] { Button24Click(); };
  SetCloseButtons(Button24);
  OnCreate = [this] { FormCreate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void TLabel_drug::FormCreate() {
  SetTop(7);
  SetLeft(50);
  // Any language value other than "0" replaces the Thai texts set by the constructor with English
  // ones.
  if (Language != "0") {
    RadioGroup1->SetCaption(" Select Label ");
    RadioGroup1->Items().Assign({"Not Select", "Half of top", "Half of Buttom", "Select all"});
    RadioGroup1->SetItemIndex(3);
    Label1->SetCaption("Sticker size A12");
    GroupBox1->SetCaption(" Set up Printing ");
    Label2->SetCaption("Set Print top");
    Label3->SetCaption("Set Print left");
    RadioGroup2->SetCaption(" Select Label ");
    RadioGroup2->Items().Assign({"Level 1", "Level 2", "Level 3"});
    RadioGroup2->SetItemIndex(0);
  }
  Edit1->SetText("0");
  Edit2->SetText("0");
  // Kept for the life of the form: moving to another product in the register afterwards does not
  // change what is printed.
  productCode_ = ProductRegisterCode();
  for (vcl::TEdit* code : PositionCodes) code->SetText(productCode_);
  for (vcl::TCheckBox* position : Positions) position->SetChecked(true);
}

void TLabel_drug::FormClose(vcl::TCloseAction& action) { action = vcl::caFree; }

void TLabel_drug::RadioGroup1Click() {
  const int choice = RadioGroup1->ItemIndex();
  for (int label = 0; label < kLabels; ++label) {
    const bool topHalf = label < kLabels / 2;
    // Each click sets all the boxes anew, so single ticks made by hand before it are lost. Choice
    // 1 checks the indexes below kLabels / 2, choice 2 the rest, and choice 0 matches no condition
    // and clears them all.
    Positions[label]->SetChecked(choice == 3 || (choice == 1 && topHalf) || (choice == 2 && !topHalf));
  }
}

void TLabel_drug::Button23Click() {
  // Both margins are converted before any global is written, so a bad number leaves the settings
  // of the previous print whole.
  const double top = MarginOf(*Edit1);
  const double left = MarginOf(*Edit2);
  LabelProductCode = productCode_;
  LabelTopMargin = top;
  LabelLeftMargin = left;
  LabelUsageLevel = RadioGroup2->ItemIndex();
  for (int label = 0; label < kLabels; ++label) {
    // GridPosition turns the on-screen order into the print form's numbering, which starts at 1,
    // hence the - 1 for the array: position 1 is stored at index 0.
    LabelPositionFlags[static_cast<std::size_t>(Tbarcode_a12::GridPosition(label) - 1)] = Positions[label]->Checked();
  }
  // Last on purpose, as the new form is to find the globals above already filled in.
  vcl::Application->CreateForm("Tbarcode_a12");
}

void TLabel_drug::Button24Click() { Close(); }
