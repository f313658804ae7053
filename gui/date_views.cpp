#include "gui/date_views.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <algorithm>

#include "gui/colors.h"
#include "gui/fonts.h"
#include "gui/qt_text.h"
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
}

QString BuddhistDateEdit::ShiftYear(const QString& text, int years) {
  static const QRegularExpression wholeDate(QStringLiteral("^(\\d\\d/\\d\\d/)(\\d{4})$"));
  const QRegularExpressionMatch match = wholeDate.match(text);
  if (!match.hasMatch()) return text;
  const int year = match.captured(2).toInt() + years;
  if (year < 1 || year > 9999) return text;
  return match.captured(1) + QString::number(year).rightJustified(4, QLatin1Char('0'));
}

QString BuddhistDateEdit::textFromDateTime(const QDateTime& dateTime) const {
  return ToQString(vcl::BuddhistDateText(FromQDate(dateTime.date())));
}

QString BuddhistDateEdit::WholeTypedDate(const QString& text) {
  static const QRegularExpression withSlashes(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
  static const QRegularExpression digitsOnly(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
  QRegularExpressionMatch match = withSlashes.match(text);
  if (!match.hasMatch()) match = digitsOnly.match(text);
  if (!match.hasMatch()) return text;
  const auto twoDigits = [](const QString& part) { return part.rightJustified(2, QLatin1Char('0')); };
  return twoDigits(match.captured(1)) + QLatin1Char('/') + twoDigits(match.captured(2)) + QLatin1Char('/') +
         match.captured(3);
}

bool BuddhistDateEdit::IsBeingTyped(const QString& text) {
  static const QRegularExpression typing(QStringLiteral("^\\d{0,2}(/\\d{0,2}(/\\d{0,4})?|\\d{0,6})$"));
  return !text.isEmpty() && typing.match(text).hasMatch();
}

QDateTime BuddhistDateEdit::dateTimeFromText(const QString& text) const {
  return QDateEdit::dateTimeFromText(ShiftYear(WholeTypedDate(text), -vcl::kBuddhistEraOffset));
}

// A whole date text that names no day of the calendar ("31/02/2569") is
// left as typed, so that leaving the field drops it rather than the
// desktop's date editing moving it to a day that exists.
bool BuddhistDateEdit::NamesNoDay(const QString& whole) {
  static const QRegularExpression wholeDate(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
  if (!wholeDate.match(whole).hasMatch()) return false;
  return !QDate::fromString(ShiftYear(whole, -vcl::kBuddhistEraOffset), QStringLiteral("dd/MM/yyyy")).isValid();
}

QValidator::State BuddhistDateEdit::validate(QString& input, int& position) const {
  const QString whole = WholeTypedDate(input);
  if (NamesNoDay(whole)) return QValidator::Intermediate;
  if (whole != input) {
    input = whole;
    position = static_cast<int>(input.size());
  }
  QString gregorian = ShiftYear(input, -vcl::kBuddhistEraOffset);
  const QValidator::State state = QDateEdit::validate(gregorian, position);
  // Typed over the selected text, a date is not one until it is whole.
  if (state == QValidator::Invalid && IsBeingTyped(input)) return QValidator::Intermediate;
  input = ShiftYear(gregorian, vcl::kBuddhistEraOffset);
  return state;
}

void BuddhistDateEdit::fixup(QString& input) const {
  if (NamesNoDay(WholeTypedDate(input))) return;
  input = WholeTypedDate(input);
  QString gregorian = ShiftYear(input, -vcl::kBuddhistEraOffset);
  QDateEdit::fixup(gregorian);
  input = ShiftYear(gregorian, vcl::kBuddhistEraOffset);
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

void DatePickerView::CommitPendingInput() {
  if (widget_->date() == ToQDate(picker_.Date())) return;
  UserAction([&picker = picker_, text = FromQString(widget_->text())] { vcl::input::TypeDate(picker, text); });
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
  QObject::connect(widget_, &QCalendarWidget::clicked, Context(), [this](QDate date) {
    UserAction([&calendar = calendar_, value = FromQDate(date)] { vcl::input::PickDate(calendar, value); });
  });
}

void MonthCalendarView::Sync(std::string_view property) {
  ControlView::Sync(property);
  if (Concerns(property, vcl::prop::Date)) ReadValueAgain();
}

bool MonthCalendarView::LeavesKeyToWidget(const QKeyEvent& event) const { return !FormKey(event); }

void MonthCalendarView::CommitPendingInput() {
  if (widget_->selectedDate() == ToQDate(calendar_.Date())) return;
  UserAction([&calendar = calendar_, value = FromQDate(widget_->selectedDate())] {
    vcl::input::PickDate(calendar, value);
  });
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
