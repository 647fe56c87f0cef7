// Point files the page's user picks or drops on the canvas (see orbital_open_point_file).
#pragma once

// Hands the file the page gave since the last call, if any, to the window as WM_DROPFILES;
// true when there was one.
bool OpenPendingPointFile();
