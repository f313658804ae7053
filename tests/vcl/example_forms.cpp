/*
 * Builds three windows for the tests: a login dialog, a main window with a menu, and a document
 * window. Each constructor creates the controls and ties their events to the form's own methods,
 * many of which append to a log so that a test can check what fired and in which order. The main
 * window's menu creates the other two through the global Application. The login runs modally and
 * hands its result back to the main window, while a document is left to live on its own until it
 * is closed.
 */
#include "example_forms.h"

#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"

namespace vcl::example {

TLogin::TLogin(TComponent* owner) : TForm(owner) {
  SetCaption(" รหัสผ่าน");
  SetBounds(1, 1, 204, 180);
  SetBorderStyle(bsDialog);
  Panel1 = Create<TPanel>(this, "Panel1");
  Panel1->SetBounds(0, 0, 204, 180);
  Label1 = Create<TLabel>(Panel1, "Label1");
  Label1->SetCaption("Login Name : admin");
  Edit1 = Create<TEdit>(Panel1, "Edit1");
  Edit1->SetBounds(8, 24, 121, 21);
  Edit1->SetMaxLength(16);
  Edit1->OnKeyPress = [this](char32_t& key) { Edit1KeyPress(key); };
  Edit2 = Create<TEdit>(Panel1, "Edit2");
  Edit2->SetBounds(8, 56, 121, 21);
  Edit2->SetMaxLength(16);
  Edit2->SetPasswordChar(U'x');
  Edit2->OnKeyPress = [this](char32_t& key) { Edit2KeyPress(key); };
  Button1 = Create<TButton>(Panel1, "Button1");
  Button1->SetCaption("&Login");
  // Enter clicks the default button unless a handler has consumed the key, and Escape clicks the
  // cancel button below.
  Button1->SetDefault(true);
  Button1->OnClick = [this] { Button1Click(); };
  Button2 = Create<TButton>(Panel1, "Button2");
  Button2->SetCaption("Cancel");
  Button2->SetCancel(true);
  // Button2 needs no click handler: its modal result alone ends ShowModal with mrCancel.
  Button2->SetModalResult(mrCancel);
  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
}

void TLogin::FormCreate() { log.push_back("FormCreate"); }

void TLogin::FormActivate() {
  log.push_back("FormActivate");
  Edit1->SetFocus();
}

void TLogin::FormClose(TCloseAction& action) {
  log.push_back("FormClose");
  // The form is freed by closing, so nobody deletes it. mmlogin1Click still reads loggedInAs after
  // ShowModal returns, so the form has to last until then.
  action = caFree;
}

void TLogin::Edit1KeyPress(char32_t& key) {
  if (key != kKeyEnter) return;
  key = 0;  // handled here: the default button stays out of it
  Edit2->SetFocus();
}

void TLogin::Edit2KeyPress(char32_t& key) {
  // A key set to 0 is dropped, so a typed space never reaches the password.
  if (key == kKeySpace) key = 0;
}

// A match stores the name first and then sets the modal result, which ends ShowModal with mrOk. A
// mismatch sets no result, so the window stays open for another try. The comparison is exact, case
// included.
void TLogin::Button1Click() {
  log.push_back("Button1Click");
  if (Edit1->Text() == "admin" && Edit2->Text() == "5807") {
    loggedInAs = Edit1->Text();
    SetModalResult(mrOk);
  } else {
    ShowMessage("รหัสไม่ถูกต้อง");
    Edit1->SetFocus();
  }
}

TMain::TMain(TComponent* owner) : TForm(owner) {
  SetCaption("Kelda  VeltoRENT 5.02");
  SetFormStyle(fsMDIForm);
  SetWindowState(wsMaximized);
  SetColor(4210688);
  MainMenu1 = Create<TMainMenu>("MainMenu1");
  SetMenu(MainMenu1);
  N1 = Create<TMenuItem>(MainMenu1, "N1");
  N1->SetCaption("เริ่ม / เลิก");
  mmlogin1 = Create<TMenuItem>(N1, "mmlogin1");
  mmlogin1->SetCaption("Login / Logout");
  mmlogin1->OnClick = [this] { mmlogin1Click(); };
  EXIT1 = Create<TMenuItem>(N1, "EXIT1");
  EXIT1->SetCaption("เ&ลิกการทำงาน ( EXIT )");
  EXIT1->OnClick = [this] { EXIT1Click(); };
  N2 = Create<TMenuItem>(MainMenu1, "N2");
  N2->SetCaption("เ&ช่า");
  mmrent = Create<TMenuItem>(N2, "mmrent");
  mmrent->SetCaption("เช่า / ยืม / คืน");
  mmrent->OnClick = [this] { mmrentClick(); };
  // This item has no click of its own; it is a submenu that holds mmref_brand.
  mmref = Create<TMenuItem>(N2, "mmref");
  mmref->SetCaption("ทะเบียน");
  mmref_brand = Create<TMenuItem>(mmref, "mmref_brand");
  mmref_brand->SetCaption("ทะเบียนยี่ห้อ");
  mmref_brand->OnClick = [this] { log.push_back("mmref_brandClick"); };
  N17 = Create<TMenuItem>(MainMenu1, "N17");
  N17->SetCaption("สินค้าเกินกำหนดแล้ว.. ยังไม่ส่งคืน");
  N17->OnClick = [this] { log.push_back("N17Click"); };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
}

// Refusing sets caNone, which keeps the window open, and returns before the second message. That
// message is shown only when the window really goes on to close.
void TMain::FormClose(TCloseAction& action) {
  if (!Confirm("ต้องการเลิกการทำงาน ?")) {
    action = caNone;
    return;
  }
  ShowMessage("ต้องสำรองข้อมูลไว้");
}

void TMain::mmlogin1Click() {
  auto* login = Application->CreateForm<TLogin>();
  // Any other result, such as Cancel, leaves both the user and the state of mmrent as they were.
  if (login->ShowModal() == mrOk) {
    user = login->loggedInAs;
    mmrent->SetEnabled(true);
  }
}

void TMain::EXIT1Click() { Close(); }

// The pointer is not kept, because the document frees itself through caFree in its FormClose. Each
// click makes another document.
void TMain::mmrentClick() { Application->CreateForm<TDocument>(); }

void TMain::DisableMainMenu() { mmrent->SetEnabled(false); }

TDocument::TDocument(TComponent* owner) : TForm(owner) {
  SetCaption("เช่า");
  SetFormStyle(fsMDIChild);
  SetClientWidth(1006);
  SetClientHeight(650);
  PageControl1 = Create<TPageControl>(this, "PageControl1");
  TabSheet1 = Create<TTabSheet>(PageControl1, "TabSheet1");
  TabSheet1->SetCaption("เช่า");
  // Both tabs are hidden, so the pages are switched from code: FormActivate shows the first and
  // Enter in Edit1 the second.
  TabSheet1->SetTabVisible(false);
  TabSheet2 = Create<TTabSheet>(PageControl1, "TabSheet2");
  TabSheet2->SetTabVisible(false);
  Edit1 = Create<TEdit>(TabSheet1, "Edit1");
  Edit1->SetMaxLength(13);
  Edit1->OnKeyPress = [this](char32_t& key) { Edit1KeyPress(key); };
  Edit1->OnExit = [this] { Edit1Exit(); };
  Edit2 = Create<TEdit>(TabSheet2, "Edit2");
  Edit2->OnEnter = [this] { Edit2Enter(); };
  RadioGroup1 = Create<TRadioGroup>(this, "RadioGroup1");
  RadioGroup1->SetColumns(3);
  RadioGroup1->Items().Assign({"เ&ช่า - ยืมใหม่", "&คืน(ระหว่าง)", "คืนแล้&ว"});
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  ComboBox1 = Create<TComboBox>(this, "ComboBox1");
  ComboBox1->SetStyle(csDropDownList);
  ComboBox1->Items().Assign({"รายวัน", "รายเดือน"});
  ComboBox1->OnChange = [this] { ComboBox1Change(); };
  Button11 = Create<TButton>(this, "Button11");
  Button11->SetCaption("ปิดหน้านี้");
  Button11->OnClick = [this] { Button11Click(); };
  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
}

void TDocument::FormCreate() {
  log.push_back("FormCreate");
  SetLeft(0);
  SetTop(0);
}

void TDocument::FormActivate() {
  ++activations;
  // Every activation is counted, but the setup runs once. Coming back to the window therefore
  // keeps its page, choice and focus: after three activations the count is 3 and the log holds one
  // "FormActivate".
  if (!firstActivation) return;
  firstActivation = false;
  log.push_back("FormActivate");
  // The page comes before the focus, since a control on a hidden page cannot take it.
  PageControl1->SetActivePage(TabSheet1);
  RadioGroup1->SetItemIndex(0);
  Edit1->SetFocus();
}

void TDocument::FormClose(TCloseAction& action) {
  log.push_back("FormClose");
  action = caFree;
}

// A plus sign is consumed, so it does not end up in the text. Enter moves on to the second page
// only when something has been typed; on an empty edit it does nothing here.
void TDocument::Edit1KeyPress(char32_t& key) {
  if (key == U'+') {
    key = 0;
    log.push_back("finish");
  } else if (key == kKeyEnter && !Edit1->Text().empty()) {
    PageControl1->SetActivePage(TabSheet2);
    Edit2->SetFocus();
  }
}

void TDocument::Edit1Exit() { log.push_back("Edit1Exit"); }

void TDocument::Edit2Enter() { log.push_back("Edit2Enter"); }

void TDocument::RadioGroup1Click() { log.push_back("RadioGroup1Click " + std::to_string(RadioGroup1->ItemIndex())); }

void TDocument::ComboBox1Change() { log.push_back("ComboBox1Change " + ComboBox1->Text()); }

// Goes through Close, so FormClose still runs, logs and frees the form.
void TDocument::Button11Click() { Close(); }

// Works on the global Application, so one must exist before this is called.
void RegisterExampleForms() {
  Application->RegisterForm<TLogin>("TLogin");
  Application->RegisterForm<TMain>("TMain");
  Application->RegisterForm<TDocument>("TDocument");
}

}  // namespace vcl::example
