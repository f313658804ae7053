// The credit note's line-entry panel: a new line or a saved one opened for
// change, the picker that lists the lines of VAT sale documents to credit
// (one document by its number, or all of them), and picking a line.

#include "common/globals.h"
#include "platform/data/variant.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "trade/credit_note_queries.h"
#include "trade/creditnote1.h"
#include "trade/mobile_fields.h"

// Does nothing unless the window is browsing and inv_type is "0". The mode is set first because
// both the shape's colour and OpenLineEntry depend on it.
void Tcreditnote1::BitBtn1Click() {
  if (!state_.IsBrowsing() || header_.inv_type != "0") return;
  lineMode_ = EntryMode::Adding;
  Panel2->SetEnabled(false);
  Shape3->SetBrushColor(ModeColour(lineMode_));
  // A new line starts from nothing, never from the line opened before it.
  line_ = {};
  lineSold_ = 0;
  // Resetting line_ blanked its document number too, so it is taken from the header again before
  // the entry opens.
  line_.inv_no = header_.inv_no;
  line_.pro_qty = 1;
  line_.earn = 1;
  OpenLineEntry();
}

// Loads Table4's current row into line_ and hands over to OpenLineEntry, which reads further
// fields from the same row. A closed or empty table ends here with the message, before any state
// has changed.
void Tcreditnote1::BitBtn3Click() {
  if (!Table4->Active() || Table4->IsEmpty()) {
    vcl::ShowMessage("ไม่พบข้อมูลให้แก้ไข...");
    return;
  }
  lineMode_ = EntryMode::Editing;
  Panel2->SetEnabled(false);
  line_ = trade::ReadTradeLine(*Table4);
  // pro_sale is kept beside line_ because Edit8 is filled from it twice: when the entry opens and
  // again whenever another line is picked.
  lineSold_ = trade::FieldNumber(*Table4, "pro_sale");
  Shape3->SetBrushColor(ModeColour(lineMode_));
  line_.inv_no = header_.inv_no;
  line_.earn = 1;
  OpenLineEntry();
}

// Shared opening for a new and a changed line. The caller must have set lineMode_, line_ and
// lineSold_ already. CloseLineEntry enables the four controls disabled here, so the two lists have
// to stay alike.
void Tcreditnote1::OpenLineEntry() {
  Panel8->Show();
  for (vcl::TControl* control : {static_cast<vcl::TControl*>(DBNavigator1), static_cast<vcl::TControl*>(SpeedButton5),
                                 static_cast<vcl::TControl*>(SpeedButton1), static_cast<vcl::TControl*>(SpeedButton2)})
    control->SetEnabled(false);
  Button2->SetEnabled(true);
  Label14->SetEnabled(true);
  MaskEdit1->SetEnabled(true);
  DBGrid3->Show();
  DBGrid3->SetEnabled(true);
  RadioGroup1->SetItemIndex(0);
  // With list_part closed and no pick recorded, a click in DBGrid3 is ignored until a picker has
  // been opened.
  linePicked_ = false;
  list_part->Close();
  if (lineMode_ == EntryMode::Adding) {
    for (vcl::TCustomEdit* field :
         {static_cast<vcl::TCustomEdit*>(Edit5), static_cast<vcl::TCustomEdit*>(Edit7),
          static_cast<vcl::TCustomEdit*>(MaskEdit1), static_cast<vcl::TCustomEdit*>(MaskEdit2)})
      field->Clear();
    MaskEdit1->SetReadOnly(false);
    for (vcl::TEdit* field : {Edit8, Edit15, Edit10, Edit6}) field->SetText("0");
    Label13->SetCaption("");
    Edit5->SetFocus();
    return;
  }
  // The changed line's credited document is listed, its line picked again.
  const std::string reference = trade::FieldText(*Table4, "inv_ref");
  MaskEdit2->SetText(reference);
  OpenPicker(true, reference);
  // This has to follow OpenPicker, which clears linePicked_. The product number alone is matched,
  // ignoring case; an empty list or a product not found leaves the line unpicked.
  linePicked_ = !list_part->IsEmpty() &&
                list_part->Locate("pro_no", data::Variant(line_.pro_no), {data::loCaseInsensitive});
  ShowProductPicture(line_.pro_no);
  MaskEdit1->SetText(line_.pro_no);
  // A changed line shows its product number read-only; the adding branch lifts this again for the
  // next new line.
  MaskEdit1->SetReadOnly(true);
  Edit5->SetText(trade::EntryNumberText(trade::FieldNumber(*Table4, "old_total")));
  Edit8->SetText(trade::EntryNumberText(lineSold_));
  // The sign is turned for the entry box: a pro_qty of -3 is shown as 3.
  Edit15->SetText(trade::EntryNumberText(-line_.pro_qty));
  Edit7->SetText(line_.pro_unit);
  Edit10->SetText(trade::EntryNumberText(line_.unit_price));
  Edit6->SetText(trade::EntryNumberText(line_.discount));
  Edit5->SetFocus();
}

void Tcreditnote1::Button10Click() { OpenPicker(true, MaskEdit2->Text()); }

void Tcreditnote1::Button11Click() { OpenPicker(false, ""); }

// A number given with oneDocument is passed on even when it is empty, which is not the same as
// nullopt, the request for all documents.
void Tcreditnote1::OpenPicker(bool oneDocument, const std::string& number) {
  vcl::Application->SetCursor(vcl::crHourGlass);
  // Every VAT sale document may be credited, tax invoices and credit notes
  // alike: the series digit "2" at the fifth place of the number.
  trade::OpenCreditableLines(*list_part, oneDocument ? std::optional<std::string>(number) : std::nullopt,
                             ::DatabaseKind == "2");
  // A pick belongs to the list it was made in, so each newly opened list starts without one.
  linePicked_ = false;
  vcl::Application->SetCursor(vcl::crDefault);
}

void Tcreditnote1::DBGrid3CellClick() {
  if (!list_part->Active() || list_part->IsEmpty()) return;
  linePicked_ = true;
  ShowPickedLine();
}

// The reference, product number and Edit5 follow the picked row in both modes. Quantity, unit,
// unit price and discount come from that row only for a new line; a changed line keeps its own
// figures, so picking again does not overwrite them.
void Tcreditnote1::ShowPickedLine() {
  MaskEdit2->SetText(trade::FieldText(*list_part, "inv_no"));
  const std::string productNo = trade::FieldText(*list_part, "pro_no");
  MaskEdit1->SetText(productNo);
  Edit5->SetText(trade::EntryNumberText(trade::FieldNumber(*list_part, "price")));
  if (lineMode_ == EntryMode::Adding) {
    Edit8->SetText("0");
    Edit15->SetText("0");
    Edit7->SetText(trade::FieldText(*list_part, "pro_unit"));
    Edit10->SetText(trade::EntryNumberText(trade::FieldNumber(*list_part, "unit_price")));
    Edit6->SetText(trade::EntryNumberText(trade::FieldNumber(*list_part, "discount")));
  } else {
    Edit8->SetText(trade::EntryNumberText(lineSold_));
    Edit15->SetText(trade::EntryNumberText(-line_.pro_qty));
    Edit7->SetText(line_.pro_unit);
    Edit10->SetText(trade::EntryNumberText(line_.unit_price));
    Edit6->SetText(trade::EntryNumberText(line_.discount));
  }
  ShowProductPicture(productNo);
  Edit8->SetFocus();
}

// Tries the product's own picture, then temp.jpg. The caption starts as the product number and
// gives way to the not-found text if the first load throws; neither failure reaches the caller.
void Tcreditnote1::ShowProductPicture(const std::string& productNo) {
  Label13->SetCaption(productNo);
  try {
    Image2->Picture().LoadFromFile(AppPath + "picture/" + productNo + ".jpg");
  } catch (const std::exception&) {
    Label13->SetCaption("ไม่พบรูป ...");
    try {
      Image2->Picture().LoadFromFile(AppPath + "picture/temp.jpg");
    } catch (const std::exception&) {
      // Without the stand-in picture the frame stays empty.
    }
  }
}

// In English one caption serves both choices; otherwise index 0 names the product code and any
// other index the product name.
void Tcreditnote1::RadioGroup1Click() {
  if (Language == "1")
    Label14->SetCaption("Search for... ");
  else
    Label14->SetCaption(RadioGroup1->ItemIndex() == 0 ? "รหัสสินค้า " : "ชื่อสินค้า ");
  MaskEdit1->SetFocus();
}

void Tcreditnote1::Button1Click() {
  CloseLineEntry();
  DBGrid2->SetFocus();
}

// The mode returns to Browsing before ModeColour reads it. line_ is left as it was, since both
// ways of opening an entry assign it afresh.
void Tcreditnote1::CloseLineEntry() {
  Panel8->Hide();
  lineMode_ = EntryMode::Browsing;
  Shape3->SetBrushColor(ModeColour(lineMode_));
  Panel2->SetEnabled(true);
  for (vcl::TControl* control : {static_cast<vcl::TControl*>(DBNavigator1), static_cast<vcl::TControl*>(SpeedButton1),
                                 static_cast<vcl::TControl*>(SpeedButton2), static_cast<vcl::TControl*>(SpeedButton5)})
    control->SetEnabled(true);
}
