/*
 * Keeps a process-wide list that guards join when constructed and leave when destroyed, and that
 * CheckFor searches by database identity.
 */
#include "platform/ado/write_guard.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ado {

namespace {

// The living guards, oldest first; the program's windows run on one thread.
std::vector<const WriteGuard*>& Guards() {
  static std::vector<const WriteGuard*> guards;
  return guards;
}

}  // namespace

WriteGuard::WriteGuard(const std::string& connectionString, std::function<void()> check)
    : database_(IdentityOf(connectionString)), check_(std::move(check)) {
  Guards().push_back(this);
}

WriteGuard::~WriteGuard() { std::erase(Guards(), this); }

const std::function<void()>* WriteGuard::CheckFor(const std::string& connectionString) {
  const std::vector<const WriteGuard*>& guards = Guards();
  if (guards.empty()) return nullptr;
  const DatabaseIdentity database = IdentityOf(connectionString);
  // Searching from the back lets the newest guard win when several cover one database.
  const auto newest = std::find_if(guards.rbegin(), guards.rend(), [&](const WriteGuard* guard) {
    return guard->database_ == database;
  });
  // The pointer leads into the guard itself, so it is valid only while that guard lives.
  return newest == guards.rend() ? nullptr : &(*newest)->check_;
}

}  // namespace ado
