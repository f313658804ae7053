/*
 * Registers a handler that shows the hourglass when a server wait starts and puts the earlier
 * cursor back when it ends.
 */
#include "common/server_wait_cursor.h"

#include "platform/ado/ado_connection.h"
#include "platform/vcl/application.h"

void ShowHourGlassWhileServerAnswers() {
  // `before` lives in the handler itself and carries the cursor from the starting call to the
  // ending one.
  ado::SetServerWaitNotice([before = vcl::crDefault](bool waiting) mutable {
    if (vcl::Application == nullptr) return;
    if (waiting) {
      before = vcl::Application->Cursor();
      vcl::Application->SetCursor(vcl::crHourGlass);
    } else {
      vcl::Application->SetCursor(before);
    }
  });
}
