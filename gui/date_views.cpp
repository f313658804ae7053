#include "gui/date_views.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

#include "gui/colors.h"
#include "gui/fonts.h"
#include "gui/qt_text.h"
#include "platform/vcl/events.h"
#include "platform/vcl/input.h"

namespace gui {
namespace {

// Enter, Escape and Tab belong to the form; every other key edits the date.
bool FormKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return true;
    default:
      return false;
  }
}

}  // namespace

QDate ToQDate(data::TDateTime date) {
  int year = 0;
  int month = 0;
  int day = 0;
  data::DecodeDate(date, year, month, day);
  return QDate(year, month, day);
}

data::TDateTime FromQDate(const QDate& date) { return data::EncodeDate(date.year(), date.month(), date.day()); }

BuddhistDateEdit::BuddhistDateEdit() {
  setCalendarPopup(true);
  setCalendarWidget(new ThaiCalendarWidget);
  setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  // Every date a picker can hold, not only the desktop's default range from
  // 1752: a date before it would be taken as 14/09/2295.
  setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
  lineEdit()->installEventFilter(this);
}

QString BuddhistDateEdit::textFromDateTime(const QDateTime& dateTime) const {
  return ToQString(vcl::BuddhistDateText(FromQDate(dateTime.date())));
}

QDateTime BuddhistDateEdit::dateTimeFromText(const QString& text) const {
  const std::optional<data::TDateTime> date = vcl::ReadBuddhistDateText(FromQString(text));
  return date ? ToQDate(*date).startOfDay() : dateTime();
}

std::optional<QString> BuddhistDateEdit::RetypedWhole(const QString& text, bool finished) {
  DateTyping typing(QString(), 0, true);
  for (const QChar character : text) {
    if (!typing.Type(character)) return std::nullopt;
  }
  if (finished) typing.Finish();
  return typing.Text();
}

// Only a whole date of the field's form is taken; what may still become one
// stays as typed.
QValidator::State BuddhistDateEdit::validate(QString& input, int& /*position*/) const {
  if (vcl::ReadBuddhistDateText(FromQString(input))) return QValidator::Acceptable;
  return RetypedWhole(input, false) ? QValidator::Intermediate : QValidator::Invalid;
}

// A date put in otherwise ("1/2/2570", "01022570" pasted) in the field's
// form; anything else stays, since the desktop's own fixing up would read the
// year as a Gregorian one.
void BuddhistDateEdit::fixup(QString& input) const {
  const std::optional<QString> whole = RetypedWhole(input, true);
  if (whole && vcl::ReadBuddhistDateText(FromQString(*whole))) input = *whole;
}

bool BuddhistDateEdit::TypingGoesOn() const {
  const QLineEdit& field = *lineEdit();
  return typing_ && field.text() == typedText_ &&
         (field.hasSelectedText() ? field.selectionStart() : field.cursorPosition()) == typedSelectionStart_ &&
         field.selectedText().size() == typedSelectionLength_;
}

DateTyping& BuddhistDateEdit::Typing() {
  if (!TypingGoesOn()) {
    const QLineEdit& field = *lineEdit();
    const bool wholeDate = field.selectedText().contains(QLatin1Char('/'));
    typing_.emplace(field.text(), field.hasSelectedText() ? field.selectionStart() : field.cursorPosition(), wholeDate);
  }
  return *typing_;
}

void BuddhistDateEdit::Show(const DateTyping& typing) {
  QLineEdit& field = *lineEdit();
  const QSignalBlocker blocker(field);
  field.setText(typing.Text());
  setCurrentSectionIndex(typing.Section());
  if (typing.SelectionLength() > 0) {
    field.setSelection(typing.SelectionStart(), typing.SelectionLength());
  } else {
    field.setCursorPosition(typing.SelectionStart());
  }
  typedText_ = field.text();
  typedSelectionStart_ = typing.SelectionStart();
  typedSelectionLength_ = typing.SelectionLength();
}

void BuddhistDateEdit::FinishTyping() {
  if (!TypingGoesOn()) {
    typing_.reset();  // the field's own editing has taken over since
    return;
  }
  typing_->Finish();
  const std::optional<data::TDateTime> date = vcl::ReadBuddhistDateText(FromQString(typing_->Text()));
  typing_.reset();
  const QSignalBlocker blocker(lineEdit());
  if (date) {
    setDate(ToQDate(*date));
  }
  lineEdit()->setText(textFromDateTime(dateTime()));
}

void BuddhistDateEdit::keyPressEvent(QKeyEvent* event) {
  const bool commandKey = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
  const QString text = event->text();
  const bool erases = event->key() == Qt::Key_Backspace;
  const bool types = text.size() == 1 && text.front().isPrint();
  if (commandKey || (!erases && !types)) {
    FinishTyping();
    QDateEdit::keyPressEvent(event);
    return;
  }
  event->accept();
  if (isReadOnly()) return;
  DateTyping& typing = Typing();
  if (erases ? typing.Erase() : typing.Type(text.front())) Show(typing);
}

void BuddhistDateEdit::focusOutEvent(QFocusEvent* event) {
  FinishTyping();
  QDateEdit::focusOutEvent(event);
}

// A double click selects the whole date, to be typed over.
bool BuddhistDateEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit() && event->type() == QEvent::MouseButtonDblClick) {
    FinishTyping();
    lineEdit()->selectAll();
    return true;
  }
  return QDateEdit::eventFilter(watched, event);
}

DatePickerView::DatePickerView(vcl::TDateTimePicker& picker)
    : ControlView(picker, new BuddhistDateEdit),
      picker_(picker),
      widget_(static_cast<BuddhistDateEdit*>(Widget())) {
  QObject::connect(widget_->calendarWidget(), &QCalendarWidget::clicked, Context(), [this](QDate date) { Pick(date); });
  QObject::connect(widget_, &QDateEdit::editingFinished, Context(), [this] { CommitPendingInput(); });
}

void DatePickerView::Sync(std::string_view property) {
  ControlView::Sync(property);
  if (Concerns(property, vcl::prop::Date)) ReadValueAgain();
}

bool DatePickerView::LeavesKeyToWidget(const QKeyEvent& event) const { return !FormKey(event); }

// Left by a click elsewhere, the box's focus is already on its way to the
// clicked field: the picker takes the date where it stands, not brought back
// into focus as a user's action on it would bring it.
void DatePickerView::CommitPendingInput() {
  widget_->FinishTyping();
  if (widget_->date() == ToQDate(picker_.Date())) return;
  const std::string text = FromQString(widget_->text());
  if (widget_->hasFocus()) {
    UserAction([&picker = picker_, text] { vcl::input::TypeDate(picker, text); });
  } else {
    vcl::Guarded([&picker = picker_, text] { picker.UserType(text); });
  }
}

void DatePickerView::Pick(const QDate& date) {
  UserAction([&picker = picker_, value = FromQDate(date)] { vcl::input::PickDate(picker, value); });
}

void DatePickerView::ReadValueAgain() {
  const QSignalBlocker blocker(widget_);
  widget_->setDate(ToQDate(picker_.Date()));
}

void DatePickerView::ApplyColor() { SetPaletteColor(*widget_, QPalette::Base, ToQColor(picker_.Color())); }

MonthCalendarView::MonthCalendarView(vcl::TMonthCalendar& calendar)
    : ControlView(calendar, new ThaiCalendarWidget),
      calendar_(calendar),
      widget_(static_cast<ThaiCalendarWidget*>(Widget())) {
  // A day the arrow keys or the month arrows select is picked at once, as a
  // clicked one is: what the calendar shows is the date the window reads.
  QObject::connect(widget_, &QCalendarWidget::selectionChanged, Context(), [this] {
    const QDate date = widget_->selectedDate();
    if (date == ToQDate(calendar_.Date())) return;
    pickedBySelection_ = date;
    Pick(date);
  });
  // A click on a new day has just been picked by its selection.
  QObject::connect(widget_, &QCalendarWidget::clicked, Context(), [this](QDate date) {
    if (date == std::exchange(pickedBySelection_, QDate())) return;
    Pick(date);
  });
  // The month arrows turn the page and take the selection along, to the
  // same day of the month shown (its last day when the month is shorter):
  // the calendar never shows a page without the date the window reads.
  QObject::connect(widget_, &QCalendarWidget::currentPageChanged, Context(), [this](int year, int month) {
    const QDate selected = widget_->selectedDate();
    if (selected.year() == year && selected.month() == month) return;
    const QDate firstOfPage(year, month, 1);
    widget_->setSelectedDate(QDate(year, month, std::min(selected.day(), firstOfPage.daysInMonth())));
  });
}

void MonthCalendarView::Pick(const QDate& date) {
  UserAction([&calendar = calendar_, value = FromQDate(date)] { vcl::input::PickDate(calendar, value); });
}

void MonthCalendarView::Sync(std::string_view property) {
  ControlView::Sync(property);
  if (Concerns(property, vcl::prop::Date)) ReadValueAgain();
}

bool MonthCalendarView::LeavesKeyToWidget(const QKeyEvent& event) const { return !FormKey(event); }

void MonthCalendarView::CommitPendingInput() {
  if (widget_->selectedDate() != ToQDate(calendar_.Date())) Pick(widget_->selectedDate());
}

void MonthCalendarView::ApplyBounds() {
  constexpr double kSmallestReadablePoints = 6.5;
  constexpr double kStepPoints = 0.5;
  const QSize given(Control().Width(), Control().Height());
  QFont font = ToQFont(Control().Font());
  widget_->setFont(font);
  const auto fits = [this, given] {
    const QSize hint = widget_->sizeHint();
    return hint.width() <= given.width() && hint.height() <= given.height();
  };
  while (!fits() && font.pointSizeF() - kStepPoints >= kSmallestReadablePoints) {
    font.setPointSizeF(font.pointSizeF() - kStepPoints);
    widget_->setFont(font);
  }
  const QSize needed = widget_->sizeHint();
  widget_->setGeometry(Control().Left(), Control().Top(), std::max(Control().Width(), needed.width()),
                       std::max(Control().Height(), needed.height()));
}

void MonthCalendarView::ReadValueAgain() { widget_->SelectQuietly(ToQDate(calendar_.Date())); }

}  // namespace gui
