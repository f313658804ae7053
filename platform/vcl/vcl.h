#pragma once
// Everything a window of the system is built from, for a window's header.

#include "platform/vcl/application.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dates.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/db_navigator.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/timer.h"
