#pragma once
// DateTyping: the keys a clerk types into a date box, section by section,
// over the box's text "dd/MM/yyyy" (the year of the Buddhist era). Typing
// starts in the section where the cursor is, or over the whole date when the
// selection reaches past one section. Digits fill the section; a day or
// month is whole at two digits, at one digit that no second digit can
// follow ("4" for a day, "2" for a month) or at a slash, and the next
// section is then selected; a year is whole at four digits, so the box shows
// no year that the clerk did not type. A key that cannot belong to a date
// (a letter, a 13th month) is refused and changes nothing.

#include <QString>
#include <array>

namespace gui {

class DateTyping {
 public:
  // Typing into `text` with the cursor at `position`, or over the whole
  // date (nothing of it kept).
  DateTyping(const QString& text, int position, bool wholeDate);

  // false: the key is refused.
  bool Type(QChar key);
  // Takes back the last digit typed: of the section being typed or, over the
  // whole date before anything of it is typed, of the section before it, as
  // typed there (a day typed "4" is erased, not left as the "0" of "04").
  bool Erase();
  // A day or month left at one digit is that day or month ("1" -> "01").
  void Finish();

  QString Text() const;
  // The part of Text() to show selected (length 0: the cursor alone).
  int SelectionStart() const;
  int SelectionLength() const;
  // The section being typed: 0 day, 1 month, 2 year.
  int Section() const { return section_; }

 private:
  static constexpr int kSections = 3;
  bool TypeDigit(int digit);
  bool EndSection();
  void MoveToNextSection();
  bool SectionIsWhole() const;

  std::array<QString, kSections> parts_;
  int section_ = 0;
  // The digits typed into the current section so far (0: it still shows
  // what it held, selected).
  int typed_ = 0;
  // The digits typed into each section before it was left.
  std::array<int, kSections> typedBefore_{};
  // Over the whole date the sections after the current one are empty.
  bool wholeDate_ = false;
  // A slash right after a section became whole only confirms it.
  bool justMoved_ = false;
};

}  // namespace gui
