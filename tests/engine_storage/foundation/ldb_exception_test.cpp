/*
 * Checks the text and native code an engine error carries, from its making to its catch. The
 * constructor and CreateFmt both end a message with the code but fill short codes differently. Bad
 * placeholders are tried twice: CreateFmt answers them with a marked message, FormatEngineText
 * with an empty optional. The last test runs steps through GuardPlatformStep, which decides
 * whether a thrown exception keeps its own code or takes the caller's.
 */
#include "dbengine/storage/errors_memory/ldb_exception.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/support/engine_error.h"

namespace ldb {
namespace {

TEST(ELDBExceptionTest, CreateAppendsZeroFilledCode) {
  struct Case {
    std::int32_t code;
    const char* text;
    const char* message;
  };
  // Codes are filled with zeros to five digits, so 2011 becomes 02011 and 7 becomes 00007, while
  // the six digits of 123456 stay whole. An empty text still gets the suffix.
  const Case cases[] = {
      {30005, "Invalid pointer", "Invalid pointer - Native error: 30005"},
      {2011, "Short code", "Short code - Native error: 02011"},
      {7, "", " - Native error: 00007"},
      {123456, "Long code", "Long code - Native error: 123456"},
  };
  for (const Case& c : cases) {
    const ELDBException e(static_cast<EngineError>(c.code), c.text);
    // The std::string on one side makes this compare characters; two plain pointers would compare
    // addresses.
    EXPECT_EQ(e.what(), std::string(c.message));
    EXPECT_EQ(e.NativeError(), c.code);
  }
}

TEST(ELDBExceptionTest, CreateFmtAppendsBlankFilledCode) {
  EXPECT_STREQ(
      ELDBException::CreateFmt(EngineError::MemoryLimitExceeded, "Memory limit exceeded (Limit = %d bytes)", 1048576)
          .what(),
      "Memory limit exceeded (Limit = 1048576 bytes) - Native error: 30004");
  // A four-digit code takes one blank here, hence the two spaces before 2011, where the
  // constructor would write 02011.
  const ELDBException shortCode = ELDBException::CreateFmt(EngineError::NullExpectedAfterNot, "Short code");
  EXPECT_STREQ(shortCode.what(), "Short code - Native error:  2011");
  EXPECT_EQ(shortCode.NativeError(), 2011);
}

TEST(ELDBExceptionTest, CreateFmtFallsBackWhenArgumentsDoNotFit) {
  struct Case {
    const char* name;
    ELDBException error;
    const char* message;
  };
  // Arguments that do not fit leave the format unexpanded and add a remark before the code.
  // Surplus arguments still count as fitting: four of them with no placeholder leave the text
  // unmarked.
  const Case cases[] = {
      {"missing argument",
       ELDBException::CreateFmt(EngineError::BlobBlockHeaderBeyondContainer,
                                "Stream size = %d too small. Should be at least = %d", 5),
       "Stream size = %d too small. Should be at least = %d Arguments are invalid! - Native error: 10082"},
      {"text for a number", ELDBException::CreateFmt(EngineError::UnknownDataType, "Unknown DataType: '%d'", "BLOB"),
       "Unknown DataType: '%d' Arguments are invalid! - Native error: 30050"},
      {"number for a text",
       ELDBException::CreateFmt(EngineError::CannotCreateStreamFile, "Cannot create file. FileName = %s", 12),
       "Cannot create file. FileName = %s Arguments are invalid! - Native error: 10104"},
      {"unknown placeholder", ELDBException::CreateFmt(static_cast<EngineError>(10001), "Value %q", 1),
       "Value %q Arguments are invalid! - Native error: 10001"},
      {"unused arguments",
       ELDBException::CreateFmt(EngineError::CannotRewriteBlobBlockHeader, "Error writing to stream", 1, 2, 3, 4),
       "Error writing to stream - Native error: 10095"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.error.what(), c.message) << c.name;
}

TEST(FormatEngineTextTest, AppliesThePlaceholderLanguage) {
  struct Case {
    const char* format;
    std::vector<LDBFormatArg> args;
    const char* expected;
  };
  // Too large for 32 bits, so an argument narrowed on its way would show.
  const std::int64_t large = 5000000000;
  // An explicit index also moves the position for what follows: after %1:s and %0:s the plain %s
  // takes argument 1, giving "b a b". Precision pads the digits of a number without counting the
  // sign, but cuts a text short.
  const Case cases[] = {
      {"%d|%d", {-42, large}, "-42|5000000000"},
      {"%s and %s", {std::string("field"), '+'}, "field and +"},
      {"[%5d][%-5d][%.5d]", {42, 42, -42}, "[   42][42   ][-00042]"},
      {"[%6s][%-6s][%.2s]", {"ab", "ab", "abcdef"}, "[    ab][ab    ][ab]"},
      {"%1:s %0:s %s", {"a", "b"}, "b a b"},
      {"%x %u 100%%", {255, 7}, "FF 7 100%"},
      {"line %d, column %d", {3, 14}, "line 3, column 14"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> text = FormatEngineText(c.format, c.args);
    // Stops the test here, since reading an empty optional below would be undefined.
    ASSERT_TRUE(text.has_value()) << c.format;
    EXPECT_EQ(*text, c.expected) << c.format;
  }
  // With a single argument, index 2 is out of range; the other two formats break off before a type
  // or lack the digits of the precision.
  const std::vector<LDBFormatArg> one{1};
  EXPECT_FALSE(FormatEngineText("%", one).has_value());
  EXPECT_FALSE(FormatEngineText("%.d", one).has_value());
  EXPECT_FALSE(FormatEngineText("%2:d", one).has_value());
}

TEST(GuardPlatformStepTest, PassesEngineErrorsAndWrapsForeignOnes) {
  try {
    GuardPlatformStep(EngineError::DivisionFailed, "Division error: %s",
                      []() -> int { throw ELDBException(EngineError::CannotConvertValue, "Inner"); });
    FAIL() << "no exception";
  } catch (const ELDBException& e) {
    // The inner error keeps its own code and text; neither the step's code nor its prefix is
    // added.
    EXPECT_EQ(e.NativeError(), EngineError::CannotConvertValue);
    EXPECT_STREQ(e.what(), "Inner - Native error: 30052");
  }
  try {
    GuardPlatformStep(EngineError::DivisionFailed, "Division error: %s",
                      []() -> int { throw std::overflow_error("Overflow"); });
    FAIL() << "no exception";
  } catch (const ELDBException& e) {
    EXPECT_EQ(e.NativeError(), EngineError::DivisionFailed);
    EXPECT_STREQ(e.what(), "Division error: Overflow - Native error: 30128");
  }
  // A step that succeeds hands its result through, and the code and format go unused.
  EXPECT_EQ(GuardPlatformStep(static_cast<EngineError>(1), "%s", [] { return 5; }), 5);
}

}  // namespace
}  // namespace ldb
