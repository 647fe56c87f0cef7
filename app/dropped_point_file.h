// A point file dropped on the viewer's window, shown in a new scene as a new device makes
// one: the file read, the spin on, the camera at its start view.
#pragma once

#include "platform/win32/types.h"

// Shows the last file of the drop and releases the drop. A file that cannot be opened
// (or is no regular file, or whose path is not valid UTF-8 or does not fit the point
// file's path) gets the message the start-up gives, and the scene shown stays.
void ShowDroppedPointFile(HDROP drop);
