/*
 * Tracks a date being typed as three text parts, a current section and the number of digits typed
 * there. Type either adds a digit or ends the section, and both routes advance through
 * MoveToNextSection, which records what Erase needs to step back. Text and the selection methods
 * derive what to show from that same state.
 */
#include "gui/date_typing.h"

#include <QStringList>

namespace gui {
namespace {

constexpr int kDay = 0;
constexpr int kMonth = 1;
constexpr int kYear = 2;
constexpr QChar kSlash = QLatin1Char('/');

// The most digits of each section, and the largest day and month.
constexpr int kDigits[] = {2, 2, 4};
// A limit of 0 switches the range checks off, as for the year.
constexpr int kLargest[] = {31, 12, 0};

QString TwoDigits(const QString& part) { return part.rightJustified(2, QLatin1Char('0')); }

}  // namespace

DateTyping::DateTyping(const QString& text, int position, bool wholeDate) : wholeDate_(wholeDate) {
  const QStringList parts = text.split(kSlash);
  // Text without exactly three parts cannot be edited by section, so typing starts afresh with
  // empty parts at the day.
  if (parts.size() != kSections) wholeDate_ = true;
  if (wholeDate_) return;
  for (int i = 0; i < kSections; ++i) parts_[i] = parts[i];
  const int dayEnd = static_cast<int>(parts_[kDay].size());
  const int monthEnd = dayEnd + 1 + static_cast<int>(parts_[kMonth].size());
  // In "12/05/2567", positions 0 to 2 select the day, 3 to 5 the month, and later ones the year.
  section_ = position <= dayEnd ? kDay : position <= monthEnd ? kMonth : kYear;
}

bool DateTyping::Type(QChar key) {
  if (key == kSlash) return EndSection();
  const int digit = key.digitValue();
  return digit >= 0 && TypeDigit(digit);
}

bool DateTyping::TypeDigit(int digit) {
  if (typed_ == kDigits[section_]) return false;  // only a whole year stays put
  // The first digit replaces what the section held; later ones are appended.
  const QString part = (typed_ == 0 ? QString() : parts_[section_]) + QChar(u'0' + digit);
  const int value = part.toInt();
  // The check precedes any change, so a refused key leaves the state intact. A lone "0" is
  // accepted, but "00" and a day of "32" are not.
  if (part.size() == 2 && kLargest[section_] != 0 && (value == 0 || value > kLargest[section_])) return false;
  parts_[section_] = part;
  ++typed_;
  justMoved_ = false;
  if (section_ != kYear && SectionIsWhole()) MoveToNextSection();
  return true;
}

// A day "4" is whole since 40 exceeds 31, while "3" waits for another digit.
bool DateTyping::SectionIsWhole() const {
  if (typed_ == kDigits[section_]) return true;
  // No second digit makes a day past 31 or a month past 12.
  return typed_ == 1 && kLargest[section_] != 0 && parts_[section_].toInt() * 10 > kLargest[section_];
}

bool DateTyping::EndSection() {
  // After a day "4" has already moved on to the month, the slash of "4/" must not skip the month
  // too.
  if (justMoved_) {
    justMoved_ = false;
    return true;
  }
  if (section_ == kYear) return false;
  // Over the whole date an untyped section is empty and cannot be left; otherwise a slash keeps
  // the old value and steps on.
  if (typed_ == 0 && wholeDate_) return false;
  if (typed_ > 0 && parts_[section_].toInt() == 0) return false;
  MoveToNextSection();
  // This move came from a slash, so another slash must count as a new one.
  justMoved_ = false;
  return true;
}

void DateTyping::MoveToNextSection() {
  // The count is saved before padding: "4" becomes "04" but is remembered as one digit, letting
  // Erase cut it back to "4" and then remove that.
  typedBefore_[section_] = typed_;
  if (typed_ > 0) parts_[section_] = TwoDigits(parts_[section_]);
  ++section_;
  typed_ = 0;
  justMoved_ = true;
  if (wholeDate_) parts_[section_].clear();
}

bool DateTyping::Erase() {
  justMoved_ = false;
  if (typed_ == 0 && wholeDate_) {
    if (section_ == kDay) return false;
    --section_;
    typed_ = typedBefore_[section_];
    parts_[section_] = parts_[section_].right(typed_);
  }
  if (typed_ == 0) {
    parts_[section_].clear();
    return true;
  }
  parts_[section_].chop(1);
  --typed_;
  return true;
}

void DateTyping::Finish() {
  if (section_ != kYear && typed_ > 0 && parts_[section_].toInt() != 0) {
    parts_[section_] = TwoDigits(parts_[section_]);
  }
}

QString DateTyping::Text() const {
  // Over the whole date only the sections reached are shown, so a finished day 12 reads "12/".
  const int shown = wholeDate_ ? section_ + 1 : kSections;
  QString text;
  for (int i = 0; i < shown; ++i) {
    if (i > 0) text += kSlash;
    text += parts_[i];
  }
  return text;
}

int DateTyping::SelectionStart() const {
  int start = 0;
  for (int i = 0; i < section_; ++i) start += static_cast<int>(parts_[i].size()) + 1;
  return typed_ == 0 && !wholeDate_ ? start : start + static_cast<int>(parts_[section_].size());
}

int DateTyping::SelectionLength() const {
  return typed_ == 0 && !wholeDate_ ? static_cast<int>(parts_[section_].size()) : 0;
}

}  // namespace gui
