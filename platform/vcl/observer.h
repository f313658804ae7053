#pragma once
// Observers of the component tree. The front end is one: it renders the forms
// it is told about, re-reads a property when told that it changed, and feeds
// the user's input back through vcl::input. Tests may add their own.
//
// Notifications are synchronous and in the order the changes happen. An
// observer may add or remove observers while being notified.

#include <string_view>

namespace vcl {

class TComponent;
class TForm;

class ComponentObserver {
 public:
  virtual ~ComponentObserver() = default;
  // The component is complete and placed in its owner (and parent).
  virtual void ComponentCreated(TComponent& /*component*/) {}
  // The component is about to be freed; its properties can still be read.
  virtual void ComponentDestroying(TComponent& /*component*/) {}
  // One of the names in vcl::prop.
  virtual void PropertyChanged(TComponent& /*component*/, std::string_view /*property*/) {}
  virtual void FormShown(TForm& /*form*/) {}
  virtual void FormHidden(TForm& /*form*/) {}
  // ShowModal began waiting for the form to close / stopped waiting.
  virtual void ModalEntered(TForm& /*form*/) {}
  virtual void ModalLeft(TForm& /*form*/) {}
};

void AddObserver(ComponentObserver& observer);
void RemoveObserver(ComponentObserver& observer);

// Observes for the lifetime of the guard.
class ScopedObserver {
 public:
  explicit ScopedObserver(ComponentObserver& observer) : observer_(observer) { AddObserver(observer_); }
  ~ScopedObserver() { RemoveObserver(observer_); }
  ScopedObserver(const ScopedObserver&) = delete;
  ScopedObserver& operator=(const ScopedObserver&) = delete;

 private:
  ComponentObserver& observer_;
};

// Sending the notifications (the components call these).
namespace notify {
void Created(TComponent& component);
void Destroying(TComponent& component);
void PropertyChanged(TComponent& component, std::string_view property);
void FormShown(TForm& form);
void FormHidden(TForm& form);
void ModalEntered(TForm& form);
void ModalLeft(TForm& form);
}  // namespace notify

// The property names that PropertyChanged reports.
namespace prop {
inline constexpr std::string_view ActiveControl = "ActiveControl";
inline constexpr std::string_view ActivePage = "ActivePage";
inline constexpr std::string_view Alignment = "Alignment";
inline constexpr std::string_view BorderIcons = "BorderIcons";
inline constexpr std::string_view BorderStyle = "BorderStyle";
inline constexpr std::string_view Bounds = "Bounds";  // Left, Top, Width or Height
inline constexpr std::string_view Brush = "Brush";
inline constexpr std::string_view Cancel = "Cancel";
inline constexpr std::string_view Caption = "Caption";
inline constexpr std::string_view CharCase = "CharCase";
inline constexpr std::string_view Checked = "Checked";
inline constexpr std::string_view Color = "Color";
inline constexpr std::string_view Columns = "Columns";
inline constexpr std::string_view Cursor = "Cursor";
inline constexpr std::string_view Data = "Data";  // the records a data-aware control shows
inline constexpr std::string_view DataSource = "DataSource";
inline constexpr std::string_view Date = "Date";
inline constexpr std::string_view Default = "Default";
inline constexpr std::string_view Enabled = "Enabled";
inline constexpr std::string_view Flat = "Flat";
inline constexpr std::string_view Font = "Font";
inline constexpr std::string_view FormStyle = "FormStyle";
inline constexpr std::string_view Hint = "Hint";
inline constexpr std::string_view Interval = "Interval";
inline constexpr std::string_view ItemIndex = "ItemIndex";
inline constexpr std::string_view Items = "Items";
inline constexpr std::string_view KeyPreview = "KeyPreview";
inline constexpr std::string_view Language = "Language";
inline constexpr std::string_view MaxLength = "MaxLength";
inline constexpr std::string_view Menu = "Menu";
inline constexpr std::string_view ModalResult = "ModalResult";
inline constexpr std::string_view Name = "Name";
inline constexpr std::string_view Options = "Options";
inline constexpr std::string_view Parent = "Parent";
inline constexpr std::string_view PasswordChar = "PasswordChar";
inline constexpr std::string_view Picture = "Picture";
inline constexpr std::string_view Position = "Position";
inline constexpr std::string_view Range = "Range";  // Min or Max
inline constexpr std::string_view ReadOnly = "ReadOnly";
inline constexpr std::string_view Row = "Row";
inline constexpr std::string_view Selection = "Selection";
inline constexpr std::string_view Shape = "Shape";
inline constexpr std::string_view Stretch = "Stretch";
inline constexpr std::string_view Style = "Style";
inline constexpr std::string_view TabOrder = "TabOrder";
inline constexpr std::string_view TabStop = "TabStop";
inline constexpr std::string_view TabVisible = "TabVisible";
inline constexpr std::string_view Terminated = "Terminated";
inline constexpr std::string_view Text = "Text";
inline constexpr std::string_view Title = "Title";
inline constexpr std::string_view Visible = "Visible";
inline constexpr std::string_view WindowState = "WindowState";
inline constexpr std::string_view WordWrap = "WordWrap";
}  // namespace prop

}  // namespace vcl
