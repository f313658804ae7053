/*
 * Lays out the grid on the left and, on the right, the sort group with the print buttons stacked
 * below it. Button positions are measured from the group itself, so it must be placed first, and a
 * taller group moves the whole column down.
 */
#include "rental/print_list_page.h"

#include "common/window_query.h"
#include "platform/vcl/form_builder.h"

namespace rental {

namespace {

constexpr int kListTop = 8;
constexpr int kColumnLeft = 620;
constexpr int kColumnWidth = 200;
constexpr int kButtonPitch = 30;
// From the sort group down to the first button.
constexpr int kGap = 12;

}  // namespace

PrintListPage PrintListPage::Create(vcl::TForm& form, vcl::TTabSheet* page, ado::TADOConnection* connection,
                                    const std::vector<std::string>& sortChoices, int sortHeight,
                                    const std::string& printCaption) {
  PrintListPage list;
  list.DBGrid2 = vcl::Place<vcl::TDBGrid>(form, page, "DBGrid2", 8, kListTop, 600, 600);
  list.DBGrid2->SetReadOnly(true);
  list.DBGrid2->SetTabStop(true);
  list.RadioGroup2 = vcl::Place<vcl::TRadioGroup>(form, page, "RadioGroup2", kColumnLeft, kListTop, kColumnWidth,
                                                  sortHeight);
  list.RadioGroup2->SetCaption("  จัดเรียงโดย  ");
  list.RadioGroup2->Items().Assign(sortChoices);
  // Chosen before Wire attaches the click handler, so this runs no window code.
  list.RadioGroup2->SetItemIndex(0);
  const auto button = [&](const char* name, const std::string& caption, int index) {
    return vcl::NewButton(form, page, name, caption, kColumnLeft, list.ButtonTop(index), kColumnWidth);
  };
  list.btn_rent = button("btn_rent", printCaption, 0);
  list.Button36 = button("Button36", "พิมพ์ใบประกัน", 1);
  list.btn_retn = button("btn_retn", "พิมพ์ใบคืน", 2);
  // The query is left without a statement here; the window supplies it.
  list.Query_Print = NewWindowQuery(form, connection);
  list.DataSource2 = form.Own<data::TDataSource>(list.Query_Print);
  list.DBGrid2->SetDataSource(list.DataSource2);
  return list;
}

int PrintListPage::ButtonTop(int index) const {
  // With a group 100 high the first button is at 8 + 100 + 12 = 120, the next at 150.
  return RadioGroup2->Top() + RadioGroup2->Height() + kGap + index * kButtonPitch;
}

// The hidden button keeps its place in the column, so the indexes of the others stay the same.
void PrintListPage::HideButton(vcl::TButton* button) {
  button->SetVisible(false);
  button->SetEnabled(false);
}

}  // namespace rental
