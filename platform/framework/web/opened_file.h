// Point files the page's user picks or drops on the canvas (see orbital_open_point_file).
#pragma once

// Takes the file the page handed over since the last call, if any: the program's point
// file becomes it and a new device (with a new scene) is made.
void OpenPendingPointFile();
