// OpenForWritingOnceRead, polling until a reader has the FIFO open.
#include "tests/scene/fifo_writer.h"

#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <thread>

// Retries every 5 ms while the open fails with ENXIO, which a non-blocking writer gets when nobody
// reads the FIFO; another error returns -1 at once.
int OpenForWritingOnceRead(const std::filesystem::path& fifo) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0 || errno != ENXIO) return writer;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return -1;
}
