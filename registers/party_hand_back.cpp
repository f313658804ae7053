/*
 * Copies the current row of a party register into an open document window. Each of the three entry
 * points first checks the global pick mode, then has OpenTarget find the window, and last writes
 * the values twice: into the PartyPickTarget variables and into boxes found by name. The boxes'
 * change handlers are held back meanwhile, so for customers and suppliers the due date is worked
 * out by one explicit call at the end.
 */
#include "registers/party_hand_back.h"

#include <string>
#include <utility>

#include "common/globals.h"
#include "platform/data/field.h"
#include "platform/vcl/application.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/lists.h"
#include "registers/party_pick_target.h"

namespace registers {

namespace {

// An empty register hands back empty texts and a discount of 0.
std::string Text(data::TDataSet& row, const char* column) {
  return row.IsEmpty() ? std::string() : row.FieldByName(column)->AsString();
}

// The emptiness test comes first because an empty set has no row to read a field from.
double Number(data::TDataSet& row, const char* column) {
  return row.IsEmpty() ? 0.0 : row.FieldByName(column)->AsFloat();
}

// The open document window of the class, or nullptr.
vcl::TForm* OpenTarget(const char* className) {
  if (vcl::Application == nullptr) return nullptr;
  vcl::TForm* form = vcl::Application->FindForm(className);
  // A cast of a null pointer gives null, so a window that is not found and one that is no
  // PartyPickTarget both end as nullptr. The callers rely on this: their reference casts would
  // throw on a window of another kind.
  return dynamic_cast<PartyPickTarget*>(form) != nullptr ? form : nullptr;
}

// Sets a box of the window without running its change handler.
void SetBox(vcl::TForm& window, const char* name, std::string text) {
  // The result may be null; both casts then fail and nothing is set, so a misspelt box name passes
  // silently.
  vcl::TComponent* box = window.FindComponent(name);
  if (auto* edit = dynamic_cast<vcl::TCustomEdit*>(box)) {
    // The handler is moved out while the text changes and put back afterwards, so later typing by
    // the user runs it again.
    auto handler = std::exchange(edit->OnChange, nullptr);
    edit->SetText(std::move(text));
    edit->OnChange = std::move(handler);
  } else if (auto* combo = dynamic_cast<vcl::TComboBox*>(box)) {
    combo->SetText(std::move(text));
  }
}

// The address and credit boxes that customers and suppliers fill alike.
void SetPartyBoxes(vcl::TForm& window, data::TDataSet& row) {
  // These names must match the component names in both document windows; the compiler cannot check
  // them.
  SetBox(window, "Edit2", Text(row, "cust_no"));
  SetBox(window, "Edit3", Text(row, "cust_name"));
  SetBox(window, "Edit4", Text(row, "cust_add1"));
  SetBox(window, "Edit9", Text(row, "cust_add2"));
  SetBox(window, "Edit11", Text(row, "cust_add4"));
  SetBox(window, "Edit12", Text(row, "cust_zip"));
  SetBox(window, "Edit13", Text(row, "cust_tel"));
  SetBox(window, "Edit14", Text(row, "cust_fax"));
  SetBox(window, "ComboBox1", Text(row, "cust_cre"));
}

void SetPartyVariables(PartyPickTarget& target, data::TDataSet& row) {
  target.PartyNo = Text(row, "cust_no");
  target.PartyName = Text(row, "cust_name");
  target.PartyBirth = Text(row, "cust_birth");
  target.PartyCard = Text(row, "cust_card");
}

}  // namespace

void HandBackCustomer(data::TDataSet& row) {
  // Both conditions must hold, so a register opened just for browsing changes no document.
  if (CustomerPickCaller != PickCaller::SalesWindow || CustomerPickMode != CustomerPick::Pick) return;
  vcl::TForm* window = OpenTarget(kSalesWindowClass);
  if (window == nullptr) return;
  auto& target = dynamic_cast<PartyPickTarget&>(*window);
  SetPartyVariables(target, row);
  target.PickedDiscount = Number(row, "cust_disc");
  SetPartyBoxes(*window, row);
  target.DiscountPercent = target.PickedDiscount;
  // Comes last, when the variables and boxes all hold the new party; the muted boxes have
  // triggered nothing themselves.
  target.UpdateDueDate();
}

void HandBackSupplier(data::TDataSet& row) {
  if (SupplierPickMode != SupplierPick::ForStockIn) return;
  vcl::TForm* window = OpenTarget(kStockInWindowClass);
  if (window == nullptr) return;
  auto& target = dynamic_cast<PartyPickTarget&>(*window);
  SetPartyVariables(target, row);
  SetPartyBoxes(*window, row);
  // The supplier's discount goes into a box as text, while the customer's is kept as a number.
  SetBox(*window, "DBEdit6", Text(row, "cust_disc"));
  target.UpdateDueDate();
}

void HandBackStaff(data::TDataSet& row) {
  if (StaffPickMode == StaffPick::Browse) return;
  // Browse has already left, so a mode other than ForStockIn means the sales window here.
  const char* className = StaffPickMode == StaffPick::ForStockIn ? kStockInWindowClass : kSalesWindowClass;
  vcl::TForm* window = OpenTarget(className);
  if (window == nullptr) return;
  auto& target = dynamic_cast<PartyPickTarget&>(*window);
  target.SaleNo = Text(row, "sale_no");
  target.SaleName = Text(row, "sale_name");
  // Takes the text from the variable just set, so box and variable agree.
  SetBox(*window, "ComboBox3", target.SaleName);
}

}  // namespace registers
