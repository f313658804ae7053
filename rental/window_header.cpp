/*
 * Builds the header panel's controls at fixed positions and returns their pointers in one
 * WindowHeader. No handlers are attached here; that is left to Wire, which needs the finished
 * controls.
 */
#include "rental/window_header.h"

#include "platform/vcl/form_builder.h"


namespace rental {

WindowHeader WindowHeader::Create(vcl::TForm& form, vcl::TWinControl* parent, const std::vector<std::string>& modes,
                                  const std::string& finishCaption) {
  WindowHeader h;
  h.Panel2 = Place<vcl::TPanel>(form, parent, "Panel2", 0, 0, 1008, 96);
  h.Label1 = NewLabel(form, h.Panel2, "Label1", "รหัสลูกค้า", 8, 10, 60);
  h.Edit1 = Place<vcl::TEdit>(form, h.Panel2, "Edit1", 72, 6, 120, 21);
  h.Edit1->SetMaxLength(13);
  h.Edit1->SetTabStop(true);
  h.Button21 = NewButton(form, h.Panel2, "Button21", "ค้น", 196, 5, 40);
  h.Edit6 = Place<vcl::TEdit>(form, h.Panel2, "Edit6", 240, 6, 220, 21);
  h.Edit6->SetReadOnly(true);
  h.Memo1 = Place<vcl::TMemo>(form, h.Panel2, "Memo1", 8, 32, 452, 58);
  h.Memo1->SetReadOnly(true);
  h.RadioGroup1 = Place<vcl::TRadioGroup>(form, h.Panel2, "RadioGroup1", 468, 2, 340, 40);
  // One column per mode puts the choices side by side in a single row.
  h.RadioGroup1->SetColumns(static_cast<int>(modes.size()));
  h.RadioGroup1->Items().Assign(modes);
  // OnClick is still unset at this point, so choosing the first mode does not reach the window's
  // handler.
  h.RadioGroup1->SetItemIndex(0);
  h.RadioGroup1->SetTabStop(true);
  // The finish button is the widest: it reads "(+) จบการเสนอราคา" once lines are loaded.
  h.Panel12 = Place<vcl::TPanel>(form, h.Panel2, "Panel12", 468, 46, 340, 46);
  h.Button11 = NewButton(form, h.Panel12, "Button11", "ปิดหน้านี้", 2, 10, 66);
  h.Button15 = NewButton(form, h.Panel12, "Button15", "ยกเลิก/กลับ", 72, 10, 74);
  h.Button12 = NewButton(form, h.Panel12, "Button12", finishCaption, 150, 10, 128);
  // The row is nearly full: this button ends at 336 of the panel's 340, so widening one button
  // means moving the others.
  h.Button13 = NewButton(form, h.Panel12, "Button13", "ฉุกเฉิน", 282, 10, 54);
  // The picture above, the big total under it.
  h.Image3 = Place<vcl::TImage>(form, h.Panel2, "Image3", 812, 2, 190, 56);
  h.Image3->SetStretch(true);
  h.Label23 = Place<vcl::TLabel>(form, h.Panel2, "Label23", 812, 60, 190, 30);
  h.Label23->SetAlignment(vcl::taRightJustify);
  // The font is changed in a copy, which takes effect only through SetFont.
  vcl::TFont big = h.Label23->Font();
  big.size = 18;
  big.bold = true;
  h.Label23->SetFont(big);
  return h;
}

}  // namespace rental
