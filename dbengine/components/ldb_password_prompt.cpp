/*
 * Keeps one prompt for the whole program, which the two functions below swap and call.
 */
#include "dbengine/components/ldb_password_prompt.h"

namespace ldb {
namespace {

// The static is created on first use, so installing works even during static initialisation.
TLDBPasswordPrompt& InstalledPrompt() {
  static TLDBPasswordPrompt prompt;
  return prompt;
}

}  // namespace

TLDBPasswordPrompt SetDatabasePasswordPrompt(TLDBPasswordPrompt prompt) {
  TLDBPasswordPrompt previous = std::move(InstalledPrompt());
  InstalledPrompt() = std::move(prompt);
  return previous;
}

bool AskDatabasePassword(TLDBDatabase& database, const std::string& nameText) {
  const TLDBPasswordPrompt& prompt = InstalledPrompt();
  return prompt ? prompt(database, nameText) : false;
}

}  // namespace ldb
