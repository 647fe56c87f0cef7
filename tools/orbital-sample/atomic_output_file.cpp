// mkstemp beside the target, fsync, then rename(2), which replaces the target atomically.
#include "atomic_output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace orbital {
namespace {

// The temporary file a signal handler must remove: a fixed buffer, since the handler
// may only make async-signal-safe calls.
char pendingTemporaryPath[PATH_MAX + 1];
volatile sig_atomic_t temporaryFilePending = 0;

constexpr int cleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

void RemoveTemporaryFileAndDie(int signalNumber) {
  if (temporaryFilePending) unlink(pendingTemporaryPath);
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

void InstallCleanupHandlers() {
  struct sigaction action = {};
  action.sa_handler = RemoveTemporaryFileAndDie;
  sigemptyset(&action.sa_mask);
  for (const int signalNumber : cleanupSignals) sigaddset(&action.sa_mask, signalNumber);
  for (const int signalNumber : cleanupSignals) sigaction(signalNumber, &action, nullptr);
}

// The permissions a file created with open(2) would get: 0666 less the umask.
mode_t DefaultFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

AtomicOutputFile::AtomicOutputFile(std::string path) : path(std::move(path)) {}

AtomicOutputFile::~AtomicOutputFile() { Discard(); }

bool AtomicOutputFile::Open() {
  struct stat target;
  if (stat(path.c_str(), &target) == 0) {
    if (S_ISDIR(target.st_mode)) return Fail(EISDIR);
    if (access(path.c_str(), W_OK) != 0) return Fail(errno);
  }
  temporaryPath = path + ".XXXXXX";
  if (temporaryPath.size() > PATH_MAX) return Fail(ENAMETOOLONG);
  std::vector<char> name(temporaryPath.begin(), temporaryPath.end());
  name.push_back('\0');

  InstallCleanupHandlers();
  // Block the cleanup signals while the name is being registered, so that a signal in
  // between cannot leave the file behind.
  sigset_t blocked, previous;
  sigemptyset(&blocked);
  for (const int signalNumber : cleanupSignals) sigaddset(&blocked, signalNumber);
  sigprocmask(SIG_BLOCK, &blocked, &previous);
  const int descriptor = mkstemp(name.data());
  const int openError = errno;
  if (descriptor >= 0) {
    temporaryPath = name.data();
    std::memcpy(pendingTemporaryPath, name.data(), name.size());
    temporaryFilePending = 1;
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (descriptor < 0) {
    temporaryPath.clear();
    return Fail(openError);
  }

  if (fchmod(descriptor, DefaultFileMode()) != 0 || !(stream = fdopen(descriptor, "wb"))) {
    const int setupError = errno;
    close(descriptor);
    return Fail(setupError);
  }
  return true;
}

bool AtomicOutputFile::Commit() {
  if (std::fflush(stream) != 0 || fsync(fileno(stream)) != 0) return Fail(errno);
  const int closeResult = std::fclose(stream);
  stream = nullptr;
  if (closeResult != 0) return Fail(errno);
  if (rename(temporaryPath.c_str(), path.c_str()) != 0) return Fail(errno);
  temporaryFilePending = 0;
  temporaryPath.clear();
  return true;
}

bool AtomicOutputFile::Fail(int errorNumber) {
  error = "cannot write " + path + ": " + std::strerror(errorNumber);
  Discard();
  return false;
}

void AtomicOutputFile::Discard() {
  if (stream) std::fclose(stream);
  stream = nullptr;
  if (!temporaryPath.empty()) unlink(temporaryPath.c_str());
  temporaryPath.clear();
  temporaryFilePending = 0;
}

}  // namespace orbital
