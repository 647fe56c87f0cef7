// NotedTerminationSignals: the handlers are swapped for the wait alone; a signal that comes
// to another thread is seen by the wait within one of its polls.
#include "platform/d3dx10/effect/termination_signals.h"

#include <signal.h>

#include <csignal>
#include <iterator>

namespace fx {
namespace {

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t noted = 0;
struct sigaction programs[std::size(kTerminationSignals)];
bool swapped[std::size(kTerminationSignals)];

void Note(int signalNumber) { noted = signalNumber; }

}  // namespace

NotedTerminationSignals::NotedTerminationSignals() {
  noted = 0;
  struct sigaction note {};
  note.sa_handler = Note;
  sigfillset(&note.sa_mask);
  for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i) {
    swapped[i] = false;
    if (sigaction(kTerminationSignals[i], nullptr, &programs[i]) != 0 ||
        programs[i].sa_handler == SIG_IGN)
      continue;
    swapped[i] = sigaction(kTerminationSignals[i], &note, nullptr) == 0;
  }
}

NotedTerminationSignals::~NotedTerminationSignals() { Restore(); }

int NotedTerminationSignals::Noted() const { return noted; }

void NotedTerminationSignals::Restore() {
  if (restored_) return;
  restored_ = true;
  for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i) {
    if (swapped[i]) sigaction(kTerminationSignals[i], &programs[i], nullptr);
  }
}

void NotedTerminationSignals::HandOver() {
  const int signalNumber = noted;
  Restore();
  if (signalNumber == 0) return;
  raise(signalNumber);
  std::signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

}  // namespace fx
