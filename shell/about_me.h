#pragma once
// TAboutMe: the about box, opened from "เกี่ยวกับเรา" in the Help menu. It
// shows the product, its version, the kind of database the installation runs
// on and the IPv4 addresses of the machine; "Public IP Address" opens a page
// that shows the address the machine reaches the internet with; its picture
// closes it.

#include "platform/vcl/containers.h"
#include "platform/vcl/form.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"

class TAboutMe : public vcl::TForm {
 public:
  explicit TAboutMe(vcl::TComponent* owner);

  vcl::TPanel* Panel1;
  vcl::TLabel* Label1;  // product title
  vcl::TLabel* Label2;  // description
  vcl::TLabel* Label3;  // version
  vcl::TLabel* Label4;  // database kind
  vcl::TLabel* Label5;  // addresses
  vcl::TLabel* Label6;  // "Public IP Address"
  vcl::TImage* Image2;

  void FormCreate();
  void FormClose(vcl::TCloseAction& action);
  void Image2Click();
  void Label6Click();
};
