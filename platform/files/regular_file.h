// Opening a file named by the user or by another program for reading: opened without
// blocking (a FIFO without a writer, or a device, would hold open() or read() for ever)
// and kept only when it is a regular file.
#pragma once

#include <string>

struct OpenedFile {
  int descriptor = -1;  // -1 when the file was refused
  int errorNumber = 0;  // open(2)'s errno when it failed; 0 for a file of another kind
  std::string problem;  // why it was refused ("Permission denied", "a FIFO, not a regular file")
};

// Opens path for reading; the descriptor (close-on-exec, blocking again) is the caller's.
OpenedFile OpenRegularFile(const std::string& path);
