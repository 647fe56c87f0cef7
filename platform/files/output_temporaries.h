// The temporary files beside an output that is written whole: TARGET.XXXXXX (mkstemp's six
// letters and digits) in the target's folder, locked (flock) by their writer while it
// writes. A run that was killed leaves one behind; the next write of the same target
// removes it.
#pragma once

#include <string>

struct TemporaryFile {
  int descriptor = -1;  // -1 when it could not be made, with errorNumber set
  std::string path;
  int removalSlot = -1;  // removed should a cleanup signal end the process
  int errorNumber = 0;
};

// Makes, locks and registers for removal on SIGINT, SIGTERM and SIGHUP a new temporary
// file beside target.
TemporaryFile MakeTemporaryBeside(const std::string& target);

// Removes the temporaries of target that no live run is writing: regular files of this
// user, unlocked and unmodified for ten minutes. Nothing else in the folder is touched.
void RemoveLeftoverTemporaries(const std::string& target);
