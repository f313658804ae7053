/*
 * Keeps track of the forms: which exist, which are shown and in what order, which are modal and
 * which wait to be freed. CreateForm builds a form through its registered factory, and
 * FormConstructed, FormHidden and FormDestroyed keep the lists up to date. The last entry of
 * activation_ is the active form. A form released while an event handler runs is queued for
 * FreeReleasedForms, so that it is not freed under that handler.
 */
#include "platform/vcl/application.h"

#include <algorithm>

#include "platform/vcl/events.h"
#include "platform/vcl/form.h"
#include "platform/vcl/headless_loop.h"

namespace vcl {

TApplication* Application = nullptr;

TApplication::TApplication()
    : TComponent(nullptr), previous_(Application), loop_(std::make_shared<HeadlessLoop>()) {
  Application = this;
}

TApplication::~TApplication() {
  // Set before the forms go, so that FormHidden does not activate a form about to be destroyed.
  // They are destroyed in this body because FormDestroyed edits the form lists, which are gone
  // once the destructor ends.
  closing_ = true;
  released_.clear();
  DestroyComponents();
  Application = previous_;
}

void TApplication::RegisterForm(std::string className, FormFactory factory) {
  factories_[std::move(className)] = std::move(factory);
}

bool TApplication::IsRegistered(std::string_view className) const {
  return factories_.find(className) != factories_.end();
}

TForm* TApplication::CreateForm(std::string_view className) {
  const auto it = factories_.find(className);
  if (it == factories_.end()) {
    throw EComponentError("Form class " + std::string(className) + " is not registered");
  }
  EventScope scope;
  std::unique_ptr<TForm> created = it->second(this);
  TForm* form = created.get();
  // Named before the notification and DoCreate, so that both see the registered name.
  form->className_ = std::string(className);
  Adopt(std::move(created));
  notify::Created(*form);
  form->DoCreate();
  return form;
}

TForm* TApplication::FindForm(std::string_view className) const {
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
    if ((*it)->ClassName() == className) return *it;
  }
  return nullptr;
}

std::vector<TForm*> TApplication::MDIChildren() const {
  std::vector<TForm*> children;
  for (TForm* form : activation_) {
    if (form->FormStyle() == fsMDIChild) children.push_back(form);
  }
  return children;
}

std::string TApplication::WhyBlocked(const TForm& form) const {
  const auto shown = std::find(activation_.begin(), activation_.end(), &form);
  if (!form.Visible() || shown == activation_.end()) return "the window " + form.ClassName() + " is not shown";
  if (modalForms_.empty()) return {};
  const TForm* modal = modalForms_.back();
  const auto modalAt = std::find(activation_.begin(), activation_.end(), modal);
  // Later entries were activated after the modal form and stay reachable: with A, M, B shown and M
  // modal, only A is blocked. A modal form that is not shown blocks them all, as modalAt is then
  // the end.
  if (shown < modalAt) {
    return "the window " + form.ClassName() + " is behind the modal window " + modal->ClassName();
  }
  return {};
}

void TApplication::ActivateForm(TForm& form) {
  if (!form.Visible() || ActiveForm() == &form) return;
  std::erase(activation_, &form);
  activation_.push_back(&form);
  form.Activated(true);
}

void TApplication::FormHidden(TForm& form, bool modalReturn) {
  // Read before the erase, which changes what ActiveForm returns.
  const bool wasActive = ActiveForm() == &form;
  std::erase(activation_, &form);
  if (!wasActive || activation_.empty() || closing_) return;
  TForm& next = *activation_.back();
  next.Activated(!(modalReturn && next.FormStyle() == fsMDIChild));
}

void TApplication::Run() {
  if (terminated_) return;
  if (mainForm_ != nullptr) mainForm_->Show();
  loop_->Run(*this);
}

void TApplication::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  Changed(prop::Terminated);
}

void TApplication::ProcessMessages() { loop_->ProcessMessages(); }

void TApplication::HandleException(const std::exception& error) { ShowException(error); }

void TApplication::SetMessageLoop(std::shared_ptr<MessageLoop> loop) {
  // A null loop falls back to the headless one, because Run and Loop use loop_ without a test.
  loop_ = loop ? std::move(loop) : std::make_shared<HeadlessLoop>();
}

void TApplication::FormConstructed(TForm& form) { forms_.push_back(&form); }

void TApplication::FormDestroyed(TForm& form) {
  std::erase(forms_, &form);
  std::erase(modalForms_, &form);
  std::erase(released_, &form);
  if (mainForm_ == &form) mainForm_ = nullptr;
  // Goes through FormHidden rather than a plain erase, so that the next form is activated when the
  // active one is destroyed.
  if (std::find(activation_.begin(), activation_.end(), &form) != activation_.end()) {
    FormHidden(form, false);
  }
}

void TApplication::ReleaseForm(TForm& form) {
  if (std::find(released_.begin(), released_.end(), &form) == released_.end()) {
    released_.push_back(&form);
  }
  if (!EventScope::Active()) FreeReleasedForms();
}

void TApplication::FreeReleasedForms() {
  while (!released_.empty()) {
    // Taken off the queue before it is destroyed, since FormDestroyed erases from released_ as
    // well. Exists compares addresses only, so a stale pointer is not read.
    TForm* form = released_.front();
    released_.erase(released_.begin());
    if (Exists(form) && form->Owner() != nullptr) form->Owner()->DestroyComponent(*form);
  }
}

bool TApplication::Exists(const TForm* form) const {
  return std::find(forms_.begin(), forms_.end(), form) != forms_.end();
}

}  // namespace vcl
