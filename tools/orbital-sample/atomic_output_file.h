// An output file that appears whole or not at all: written under a temporary name in the
// target's folder and renamed over the target only once complete. The temporary file is
// removed on failure, on destruction without Commit, and when the process is stopped by
// SIGINT, SIGTERM or SIGHUP.
#pragma once

#include <cstdio>
#include <string>

namespace orbital {

class AtomicOutputFile {
 public:
  explicit AtomicOutputFile(std::string path);
  ~AtomicOutputFile();
  AtomicOutputFile(const AtomicOutputFile&) = delete;
  AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

  // Creates the temporary file; false with Error() set when the target cannot be written
  // (missing folder, a folder of that name, no permission). At most one file at a time
  // may be open in a process.
  bool Open();
  // The temporary file's stream, after a successful Open.
  std::FILE* Stream() const { return stream; }
  // Closes the temporary file and renames it to the target; false with Error() set (and
  // the temporary file removed) when that fails.
  bool Commit();
  // What failed, as "cannot write PATH: reason".
  const std::string& Error() const { return error; }

 private:
  bool Fail(int errorNumber);
  void Discard();

  std::string path;
  std::string temporaryPath;
  std::FILE* stream = nullptr;
  std::string error;
};

}  // namespace orbital
