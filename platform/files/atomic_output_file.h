// An output file that appears whole or not at all: written under a temporary name in the
// target's folder (see output_temporaries.h) and renamed over the target only once
// complete. A symlink is followed, so its target is replaced and the link stays; a
// character device or a FIFO (/dev/null, a pipe to a reader) cannot be replaced and is
// written in place; any other kind of file is refused. The temporary file is removed on
// failure, on destruction without Commit, and when SIGINT, SIGTERM or SIGHUP ends the
// process.
#pragma once

#include <cstdio>
#include <string>

class AtomicOutputFile {
 public:
  explicit AtomicOutputFile(std::string path);
  ~AtomicOutputFile();
  AtomicOutputFile(const AtomicOutputFile&) = delete;
  AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

  // Creates the temporary file (or opens a device or FIFO, waiting for a FIFO's reader);
  // false with Error() set when the target cannot be written (missing folder, a folder of
  // that name, no permission, a block device).
  bool Open();
  // The stream to write, after a successful Open.
  std::FILE* Stream() const { return stream; }
  // Closes the file and renames the temporary file to the target; false with Error() set
  // (and the temporary file removed) when that fails.
  bool Commit();
  // What failed, as "cannot write PATH: reason".
  const std::string& Error() const { return error; }

 private:
  // True when Open found a device or FIFO, which is written as it is.
  bool WritesInPlace() const { return opened && temporaryPath.empty(); }
  bool OpenTemporary();
  bool OpenInPlace();
  bool Fail(int errorNumber);
  bool Fail(const std::string& reason);
  void Discard();

  std::string path;    // as given, for messages
  std::string target;  // path with its symlinks followed
  std::string temporaryPath;
  int removalSlot = -1;
  bool opened = false;
  std::FILE* stream = nullptr;
  std::string error;
};
