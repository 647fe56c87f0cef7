// Fixed slots, since the handler may only make async-signal-safe calls: a slot's path is
// written before its flag is raised, and the flag lowered before the slot is reused.
#include "platform/files/removal_on_signal.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace {

constexpr int kSlots = 4;
constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

char slotPaths[kSlots][PATH_MAX + 1];
volatile sig_atomic_t slotUsed[kSlots] = {};

// Files first (unlink fails on a folder), then the folders they were in.
void RemoveRegisteredAndDie(int signalNumber) {
  for (int slot = 0; slot < kSlots; ++slot)
    if (slotUsed[slot]) unlink(slotPaths[slot]);
  for (int slot = 0; slot < kSlots; ++slot)
    if (slotUsed[slot]) rmdir(slotPaths[slot]);
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

sigset_t CleanupSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signalNumber : kCleanupSignals) sigaddset(&set, signalNumber);
  return set;
}

// Installed once, before anything is registered; a library that installs its own handlers
// later (SDL does when none is installed) then leaves these in place.
void InstallHandlers() {
  static const bool installed = [] {
    struct sigaction action = {};
    action.sa_handler = RemoveRegisteredAndDie;
    action.sa_mask = CleanupSignalSet();
    for (const int signalNumber : kCleanupSignals) sigaction(signalNumber, &action, nullptr);
    return true;
  }();
  (void)installed;
}

sigset_t heldPrevious;
int heldDepth = 0;

}  // namespace

CleanupSignalsHeld::CleanupSignalsHeld() {
  InstallHandlers();
  const sigset_t set = CleanupSignalSet();
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &set, &previous);
  if (heldDepth++ == 0) heldPrevious = previous;
}

CleanupSignalsHeld::~CleanupSignalsHeld() {
  if (--heldDepth == 0) pthread_sigmask(SIG_SETMASK, &heldPrevious, nullptr);
}

int RemoveOnSignal(const std::string& path) {
  InstallHandlers();
  if (path.size() > PATH_MAX) return -1;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (slotUsed[slot]) continue;
    std::memcpy(slotPaths[slot], path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    slotUsed[slot] = 1;
    return slot;
  }
  return -1;
}

void KeepOnSignal(int slot) {
  if (slot >= 0 && slot < kSlots) slotUsed[slot] = 0;
}
