#pragma once
// What keeps a program from saving into a business database the shop has
// left. The program reads the data folder's database kind once, at its
// start; moving the shop to a server (or choosing another kind) changes that
// file while a program of another machine may still be running on the old
// database. Every save of the program checks, while it holds the database's
// write lock, that the file still names the kind it started on; otherwise
// the save is refused, with a message telling to start the program again,
// and nothing is written (platform/ado/write_guard.h).

#include <functional>
#include <string>

namespace shell {

// The message of a save refused because the kind file `kindFile` now says
// `kindNow` where the program started on `kindAtStart`.
std::string DatabaseKindChanged(const std::string& kindFile, const std::string& kindAtStart,
                                const std::string& kindNow);

// The message of a program started while the shop's data is being moved
// (the station lock held exclusively).
std::string DataBeingMoved(const std::string& dataFolder);

// The check of every save: shows the refusal as the cause of the failed
// save (vcl::ShowFailureCause: the window's own failure box is not shown
// after it) and raises std::runtime_error with its text when `kindFile`
// cannot be read or no longer names `kindAtStart`.
std::function<void()> UnchangedDatabaseKindCheck(std::string kindFile, std::string kindAtStart);

}  // namespace shell
