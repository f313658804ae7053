#pragma once
// Reading numbers the user typed into the rental windows' fields. A field
// that holds no number is reported with the window's own message, gets the
// focus, and the caller changes nothing.

#include <initializer_list>

#include "platform/vcl/edits.h"

namespace rental {

inline constexpr const char* kNotANumberMessage = "ข้อมูลต้องเป็นตัวเลข... กรุณาแก้ไขให้ถูกต้อง";

struct NumberField {
  vcl::TEdit* edit;
  double* value;
};

// Whether the field that holds no number gets the focus. A handler that runs
// as the focus leaves a field must not pull it back.
enum class FocusOnError { Field, Unchanged };

// Reads every field in turn (blanks around the number ignored). At the first
// that holds no number shows `message`, focuses that field (unless told not
// to) and returns false.
bool ReadNumberFields(std::initializer_list<NumberField> fields, const char* message = kNotANumberMessage,
                      FocusOnError focus = FocusOnError::Field);

}  // namespace rental
