#pragma once
// TApplication: the application object. It owns every form, creates them
// through one registry keyed by class name, knows the main form, the active
// form and the modal forms, and runs the message loop.
//
// The message loop is a MessageLoop the front end installs (a real event loop
// in the Qt front end). Without one, the application runs headless on a
// HeadlessLoop (headless_loop.h), which runs what a test scripted.
//
// Exactly one application is current at a time: the one constructed last and
// still alive, reachable as vcl::Application.

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/vcl/component.h"
#include "platform/vcl/errors.h"
#include "platform/vcl/types.h"

namespace vcl {

class TApplication;
class TForm;

// The language of the words the front end shows of its own accord: the
// buttons of the message and input boxes, the report preview's tools and
// its file dialog.
enum class TLanguage { Thai, English };

class MessageLoop {
 public:
  virtual ~MessageLoop() = default;
  // Handles the user's input until the application is terminated.
  virtual void Run(TApplication& application) = 0;
  // Handles input until `finished` returns true; ShowModal waits here.
  // `finished` may run the form's close handlers: ask it after each input.
  virtual void RunModal(TForm& form, const std::function<bool()>& finished) = 0;
  // Handles the input that is waiting, then returns.
  virtual void ProcessMessages() = 0;
};

class TApplication : public TComponent {
 public:
  using FormFactory = std::function<std::unique_ptr<TForm>(TComponent* owner)>;

  TApplication();
  // Frees every form (no close events run) and makes the previous
  // application current again.
  ~TApplication() override;
  std::string ClassName() const override { return "TApplication"; }

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { Update(title_, std::move(title), prop::Title); }
  TLanguage Language() const { return language_; }
  void SetLanguage(TLanguage language) { Update(language_, language, prop::Language); }
  // The mouse cursor over the whole screen (the hourglass during long work).
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor) { Update(cursor_, cursor, prop::Cursor); }

  // --- the forms registry ---
  void RegisterForm(std::string className, FormFactory factory);
  template <class T>
  void RegisterForm(std::string className) {
    formTypes_[std::type_index(typeid(T))] = className;
    RegisterForm(std::move(className),
                 [](TComponent* owner) -> std::unique_ptr<TForm> { return std::make_unique<T>(owner); });
  }
  bool IsRegistered(std::string_view className) const;
  // Creates a form of a registered class, owned by the application: its
  // constructor builds it, OnCreate runs, and an MDI child shows itself.
  // An unknown class raises EComponentError.
  TForm* CreateForm(std::string_view className);
  template <class T>
  T* CreateForm() {
    return static_cast<T*>(CreateForm(RegisteredName<T>()));
  }
  // The name a form class was registered under; EComponentError when it was not.
  template <class T>
  std::string RegisteredName() const {
    const auto it = formTypes_.find(std::type_index(typeid(T)));
    if (it == formTypes_.end()) throw EComponentError("Form class not registered");
    return it->second;
  }
  // CreateForm, and the form becomes the main form.
  template <class T>
  T* CreateMainForm() {
    T* form = CreateForm<T>();
    SetMainForm(form);
    return form;
  }
  void SetMainForm(TForm* form) { mainForm_ = form; }
  // The newest existing form of the class, or nullptr.
  TForm* FindForm(std::string_view className) const;
  template <class T>
  T* FindForm() const {
    return static_cast<T*>(FindForm(RegisteredName<T>()));
  }

  TForm* MainForm() const { return mainForm_; }
  // Every existing form, the oldest first.
  const std::vector<TForm*>& Forms() const { return forms_; }
  // The form that receives the keys: the one activated last.
  TForm* ActiveForm() const { return activation_.empty() ? nullptr : activation_.back(); }
  // The shown forms in the order they were last activated, the active one last.
  const std::vector<TForm*>& ShownForms() const { return activation_; }
  // The shown MDI children, the active one last.
  std::vector<TForm*> MDIChildren() const;
  // The forms whose ShowModal is waiting, the innermost last.
  const std::vector<TForm*>& ModalForms() const { return modalForms_; }
  // Why the user cannot reach the form now ("" when they can): not shown, or
  // behind a modal form.
  std::string WhyBlocked(const TForm& form) const;

  // Makes a shown form the active one (OnActivate); vcl::input and Show call it.
  void ActivateForm(TForm& form);

  // Shows the main form and runs the message loop until Terminate. Returns at
  // once when the application was terminated before (a start-up failure).
  void Run();
  // Asks every shown window but the main form to close, the active one
  // first, each as its close box asks (form.h) and brought forward while it
  // is asked. A window without a close button of its own is freed unless
  // its close handlers refuse. False when a window stays open: that window
  // is left in front and the windows not yet asked stay as they were. A
  // modal window open stays open, as its caller waits for it.
  bool CloseWindows();
  // Ends the program with no one there to answer, as the system ending it
  // does: every shown window, the newest first and modal ones included, undoes
  // its unfinished work (TForm::UndoForUnattendedEnd) with every box taking
  // its first button unseen, and the application is terminated.
  void EndUnattended();
  void Terminate();
  bool Terminated() const { return terminated_; }
  void ProcessMessages();
  // The standard error box for an error that escaped a handler.
  void HandleException(const std::exception& error);

  void SetMessageLoop(std::shared_ptr<MessageLoop> loop);
  MessageLoop& Loop() const { return *loop_; }

  // Frees the forms released while handlers ran; the layer calls it when no
  // handler is running any more.
  void FreeReleasedForms();

 private:
  friend class TForm;

  void FormConstructed(TForm& form);
  void FormDestroyed(TForm& form);
  void FormHidden(TForm& form, bool modalReturn);
  void ReleaseForm(TForm& form);
  bool Exists(const TForm* form) const;

  TApplication* previous_;
  std::string title_;
  TLanguage language_ = TLanguage::Thai;
  TCursor cursor_ = crDefault;
  std::map<std::string, FormFactory, std::less<>> factories_;
  std::map<std::type_index, std::string> formTypes_;
  TForm* mainForm_ = nullptr;
  std::vector<TForm*> forms_;
  std::vector<TForm*> activation_;
  std::vector<TForm*> modalForms_;
  std::vector<TForm*> released_;
  bool terminated_ = false;
  bool closing_ = false;
  std::shared_ptr<MessageLoop> loop_;
};

// The current application object (nullptr when there is none).
extern TApplication* Application;

}  // namespace vcl
