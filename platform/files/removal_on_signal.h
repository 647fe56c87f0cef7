// Files and folders a program makes for a while (a temporary output, a scratch folder) and
// must not leave behind when SIGINT, SIGTERM or SIGHUP ends it: the handler removes each
// one still registered, files before folders, then lets the signal end the process.
#pragma once

#include <string>

// While one exists, the cleanup signals are held back from the calling thread, so that a
// path can be made and registered with no signal in between.
class CleanupSignalsHeld {
 public:
  CleanupSignalsHeld();
  ~CleanupSignalsHeld();
  CleanupSignalsHeld(const CleanupSignalsHeld&) = delete;
  CleanupSignalsHeld& operator=(const CleanupSignalsHeld&) = delete;
};

// Registers path (a file, or a folder whose files are registered too) for removal on a
// cleanup signal. Returns its slot, or -1 when the path is too long or
// all slots are taken (it is then not removed).
int RemoveOnSignal(const std::string& path);
// The path of slot (from RemoveOnSignal; -1 is ignored) is no longer removed.
void KeepOnSignal(int slot);
