#pragma once
// TMemberCard: the customer's member card, front and back side by side on an
// A4 page (10 mm margins, one band printed once), each side a 79.9 x 50 mm
// frame headed by the shop's name (OfficeName). The front carries the
// member's number, name, identity number, photo and the card's issue and
// expiry dates; the back two signature lines, the notice to show the card,
// and the member's number as a Code 39 symbol without text.
//
// The customer register hands over the customer shown and its photo file
// name; the photo is read from the data folder's "pict_cust/" folder, and
// when it cannot be read, the placeholder "temp.jpg" of that folder is
// printed instead. A missing placeholder stops the card with the picture
// error. The card belongs to the register window that creates it.

#include <string>

#include "platform/report/band.h"
#include "platform/report/barcode_element.h"
#include "platform/report/image.h"
#include "platform/report/quick_rep.h"
#include "platform/report/text_elements.h"

namespace registers {

struct TCardHolder {
  std::string code;       // cust_no
  std::string name;       // cust_name
  std::string idCard;     // cust_card
  std::string issued;     // cust_approve
  std::string expires;    // cust_expire
  std::string photoFile;  // the register's photo file caption
};

class TMemberCard : public report::TQuickRep {
 public:
  explicit TMemberCard(vcl::TComponent* owner);

  void PreviewCard(const TCardHolder& holder);

  report::TQRBand* QRBand1;
  report::TQRLabel* FrontTitle;
  report::TQRLabel* BackTitle;
  report::TQRLabel* Number;
  report::TQRLabel* Name;
  report::TQRLabel* IdCard;
  report::TQRLabel* Issued;
  report::TQRLabel* Expires;
  report::TQRImage* Photo;
  report::TQRBarcode* NumberBars;

  void QRBand1BeforePrint();

 private:
  report::TQRLabel* AddText(const char* name, double left, double top, double width, int points, bool bold,
                            vcl::TAlignment alignment = vcl::taLeftJustify, const char* caption = "");
  void AddFrame(const char* name, double left, double top, double width, double height);

  TCardHolder holder_;
};

}  // namespace registers
