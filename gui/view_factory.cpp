/*
 * Picks the view for a control by trying a fixed table of makers in order. Each maker tests the
 * control's run-time type and returns either a new view or null, and the first view made is the
 * answer. The order of the table therefore decides which view a control gets when several entries
 * match it.
 */
#include "gui/view_factory.h"

#include "gui/button_views.h"
#include "gui/date_views.h"
#include "gui/edit_views.h"
#include "gui/graphic_views.h"
#include "gui/grid_view.h"
#include "gui/list_views.h"
#include "gui/navigator_view.h"
#include "gui/page_views.h"
#include "gui/text_views.h"

namespace gui {
namespace {

// The view of `control` when it is a `Control` (or derives from one).
template <class Control, class View>
std::unique_ptr<ControlView> ViewIf(vcl::TControl& control) {
  auto* typed = dynamic_cast<Control*>(&control);
  // The view gets the control as its concrete type, which also selects the constructor where one
  // view serves two kinds, as LabelView does for TLabel and TDBText.
  return typed != nullptr ? std::make_unique<View>(*typed) : nullptr;
}

using Maker = std::unique_ptr<ControlView> (*)(vcl::TControl&);

// More derived kinds come before their bases (a memo is an edit too).
constexpr Maker kMakers[] = {
    ViewIf<vcl::TMemo, MemoView>,
    ViewIf<vcl::TCustomEdit, EditView>,
    ViewIf<vcl::TButton, ButtonView>,
    ViewIf<vcl::TSpeedButton, ButtonView>,
    ViewIf<vcl::TCheckBox, CheckMarkView>,
    ViewIf<vcl::TRadioButton, CheckMarkView>,
    ViewIf<vcl::TLabel, LabelView>,
    ViewIf<vcl::TDBText, LabelView>,
    ViewIf<vcl::TComboBox, ComboBoxView>,
    ViewIf<vcl::TRadioGroup, RadioGroupView>,
    ViewIf<vcl::TPanel, PanelView>,
    ViewIf<vcl::TGroupBox, GroupBoxView>,
    ViewIf<vcl::TPageControl, PageControlView>,
    ViewIf<vcl::TTabSheet, TabSheetView>,
    ViewIf<vcl::TImage, ImageView>,
    ViewIf<vcl::TShape, ShapeView>,
    ViewIf<vcl::TProgressBar, ProgressBarView>,
    ViewIf<vcl::TDateTimePicker, DatePickerView>,
    ViewIf<vcl::TMonthCalendar, MonthCalendarView>,
    ViewIf<vcl::TDBGrid, GridView>,
    ViewIf<vcl::TDBNavigator, NavigatorView>,
};

}  // namespace

std::unique_ptr<ControlView> MakeView(vcl::TControl& control) {
  for (Maker make : kMakers) {
    // For a memo the first maker already returns a MemoView, so the entry for TCustomEdit, which
    // would match too, is not tried.
    if (std::unique_ptr<ControlView> view = make(control)) return view;
  }
  // Reached only when every maker returned null, so the caller gets a view for an unlisted kind as
  // well.
  return std::make_unique<PlainView>(control);
}

}  // namespace gui
