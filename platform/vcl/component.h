#pragma once
// TComponent: the base of the application object, the forms and everything
// placed on them.
//
// The conventions every component of this layer follows:
//  - A property is a getter named as the property and a setter named "Set" +
//    the property: Caption() / SetCaption(...), Visible() / SetVisible(...).
//    A setter that changes the value tells the observers (observer.h).
//  - An event is a public std::function member named as the event, carrying
//    what the event carries: OnClick(), OnKeyPress(char32_t& key),
//    OnClose(TCloseAction& action). Unassigned events do nothing.
//  - A component is created by its owner, which frees it: in a form's
//    constructor, `Edit1 = Create<TEdit>(Panel2, "Edit1");` makes an edit
//    owned by the form and placed on Panel2. Every other pointer to a
//    component is a plain non-owning one (`TEdit* Edit1;`).
//  - Objects of the layers below (datasets, data sources, connections) are
//    owned with Own<T>(...) and freed after the components.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/vcl/observer.h"

namespace vcl {

class TComponent {
 public:
  explicit TComponent(TComponent* owner) : owner_(owner) {}
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  // The class as the system names it ("TEdit", or a form's registered class).
  virtual std::string ClassName() const { return "TComponent"; }

  const std::string& Name() const { return name_; }
  // Names are unique among the components of one owner, without regard to
  // letter case; a duplicate raises EComponentError. An empty name is allowed.
  void SetName(std::string name);
  TComponent* Owner() const { return owner_; }
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  int ComponentCount() const { return static_cast<int>(owned_.size()); }
  TComponent* Component(int index) const { return owned_.at(static_cast<std::size_t>(index)).get(); }
  // An owned component by name (letter case ignored); nullptr when there is none.
  TComponent* FindComponent(std::string_view name) const;
  template <class T>
  T* Find(std::string_view name) const {
    return dynamic_cast<T*>(FindComponent(name));
  }

  // Creates a component owned by this one.
  template <class T>
  T* Create(std::string_view name = {}) {
    T* component = Construct<T>(name);
    notify::Created(*component);
    return component;
  }
  // Creates a component owned by this one and placed in `parent`: a control
  // on a panel, page or form, a menu item under its menu item.
  template <class T, class Parent>
  T* Create(Parent* parent, std::string_view name) {
    T* component = Construct<T>(name);
    PlaceIn(*component, *parent);
    notify::Created(*component);
    return component;
  }

  // Keeps an object of another layer for the lifetime of this component.
  template <class T, class... Args>
  T* Own(Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = object.get();
    objects_.push_back(std::move(object));
    return raw;
  }

  // Frees an owned component now, telling the observers first.
  void DestroyComponent(TComponent& component);

 protected:
  // Tells the observers that a property changed.
  void Changed(std::string_view property) { notify::PropertyChanged(*this, property); }
  // Sets a property's field and tells the observers when the value changed.
  template <class T, class V>
  bool Update(T& field, V&& value, std::string_view property) {
    if (field == value) return false;
    field = std::forward<V>(value);
    Changed(property);
    return true;
  }
  // Frees every owned component, the last created first, then the owned objects.
  void DestroyComponents();
  // Takes ownership of a component made elsewhere (the forms registry).
  void Adopt(std::unique_ptr<TComponent> component);

 private:
  template <class T>
  T* Construct(std::string_view name) {
    auto component = std::make_unique<T>(this);
    T* raw = component.get();
    static_cast<TComponent*>(raw)->name_ = std::string(name);
    Adopt(std::move(component));
    return raw;
  }
  // Raises EComponentError when another owned component than `self` has the name.
  void CheckNameFree(std::string_view name, const TComponent* self) const;

  TComponent* owner_;
  std::string name_;
  int tag_ = 0;
  std::vector<std::unique_ptr<TComponent>> owned_;
  std::vector<std::shared_ptr<void>> objects_;
};

}  // namespace vcl
