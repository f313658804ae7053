/*
 * Keeps the ownership tree: a component enters its owner's list through Adopt and leaves it
 * through DestroyComponent, with names checked against that list.
 */
#include "platform/vcl/component.h"

#include <algorithm>

#include "platform/text/ascii_case.h"
#include "platform/vcl/errors.h"

namespace vcl {

TComponent::~TComponent() { DestroyComponents(); }

void TComponent::SetName(std::string name) {
  if (name == name_) return;
  // Checked before the assignment, so a refused name leaves the old one in place. Passing this
  // lets a component change only the letter case of its own name.
  if (owner_ != nullptr) owner_->CheckNameFree(name, this);
  name_ = std::move(name);
  Changed(prop::Name);
}

void TComponent::CheckNameFree(std::string_view name, const TComponent* self) const {
  const TComponent* existing = FindComponent(name);
  if (existing != nullptr && existing != self) {
    throw EComponentError("A component named " + std::string(name) + " already exists");
  }
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (const auto& component : owned_) {
    if (text::SameText(component->Name(), name)) return component.get();
  }
  return nullptr;
}

void TComponent::DestroyComponent(TComponent& component) {
  auto it = std::find_if(owned_.begin(), owned_.end(),
                         [&](const auto& owned) { return owned.get() == &component; });
  if (it == owned_.end()) return;
  notify::Destroying(component);
  // The entry may have moved while the observers ran.
  it = std::find_if(owned_.begin(), owned_.end(),
                    [&](const auto& owned) { return owned.get() == &component; });
  // Taken out of the list before it is freed, so its destructor runs when the owner no longer
  // lists it.
  std::unique_ptr<TComponent> doomed = std::move(*it);
  owned_.erase(it);
}

void TComponent::Adopt(std::unique_ptr<TComponent> component) {
  CheckNameFree(component->Name(), component.get());
  owned_.push_back(std::move(component));
}

// The list is read again on each turn, since freeing one component may change it. A second call
// finds both lists empty and does nothing.
void TComponent::DestroyComponents() {
  while (!owned_.empty()) DestroyComponent(*owned_.back());
  while (!objects_.empty()) objects_.pop_back();
}

}  // namespace vcl
