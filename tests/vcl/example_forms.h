#pragma once
// Small windows built the way the system's windows are built: named component
// members, a constructor that is the form description, handlers with the
// names and signatures the windows use. Each handler writes what it saw into
// `log`, so tests can check the order of events.

#include <string>
#include <vector>

#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"
#include "platform/vcl/menus.h"

namespace vcl::example {

// A login dialog: name, password shown as "x", Login as the default button,
// Cancel as the cancel button. Enter in the name moves to the password; the
// password field swallows blanks.
class TLogin : public TForm {
 public:
  explicit TLogin(TComponent* owner);

  TPanel* Panel1;
  TLabel* Label1;
  TEdit* Edit1;
  TEdit* Edit2;
  TButton* Button1;
  TButton* Button2;

  std::vector<std::string> log;
  std::string loggedInAs;

  void FormCreate();
  void FormActivate();
  void FormClose(TCloseAction& action);
  void Edit1KeyPress(char32_t& key);
  void Edit2KeyPress(char32_t& key);
  void Button1Click();
};

// The frame: an MDI form with a menu whose login item opens TLogin modally.
class TMain : public TForm {
 public:
  explicit TMain(TComponent* owner);

  TMainMenu* MainMenu1;
  TMenuItem* N1;
  TMenuItem* mmlogin1;
  TMenuItem* EXIT1;
  TMenuItem* N2;
  TMenuItem* mmrent;
  TMenuItem* mmref;
  TMenuItem* mmref_brand;
  TMenuItem* N17;

  std::vector<std::string> log;
  std::string user;

  void FormClose(TCloseAction& action);
  void mmlogin1Click();
  void EXIT1Click();
  void mmrentClick();
  void DisableMainMenu();
};

// A document window (MDI child) with two pages whose tabs are hidden, an
// edit on each, a mode radio group and a combo box.
class TDocument : public TForm {
 public:
  explicit TDocument(TComponent* owner);

  TPageControl* PageControl1;
  TTabSheet* TabSheet1;
  TTabSheet* TabSheet2;
  TEdit* Edit1;
  TEdit* Edit2;
  TRadioGroup* RadioGroup1;
  TComboBox* ComboBox1;
  TButton* Button11;

  std::vector<std::string> log;
  bool firstActivation = true;
  int activations = 0;

  void FormCreate();
  void FormActivate();
  void FormClose(TCloseAction& action);
  void Edit1KeyPress(char32_t& key);
  void Edit1Exit();
  void Edit2Enter();
  void RadioGroup1Click();
  void ComboBox1Change();
  void Button11Click();
};

// Registers the example windows with the current application.
void RegisterExampleForms();

}  // namespace vcl::example
