// SIGINT, SIGTERM and SIGHUP noted rather than handled while the program waits for its HLSL
// compiler: the wait ends the compiler first, then hands the signal to the program's own
// handling, so that a stopped or busy compiler never keeps the program from ending.
#pragma once

namespace fx {

class NotedTerminationSignals {
 public:
  // Notes the signals the program does not ignore, until destroyed.
  NotedTerminationSignals();
  ~NotedTerminationSignals();
  NotedTerminationSignals(const NotedTerminationSignals&) = delete;
  NotedTerminationSignals& operator=(const NotedTerminationSignals&) = delete;

  // The signal that came, or 0.
  int Noted() const;

  // Puts the program's handling back and gives it the noted signal; a program whose handler
  // only takes note of it (SDL's, which would wait for its event loop) is then ended by the
  // signal. Returns only where the signal is blocked.
  void HandOver();

 private:
  void Restore();
  bool restored_ = false;
};

}  // namespace fx
