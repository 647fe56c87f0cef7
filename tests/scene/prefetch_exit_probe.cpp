// prefetch_exit_probe FIFO: starts reading FIFO ahead, as the viewer's start-up does, keeps
// a writer of it open so that the read never ends, and returns from main without taking
// the points. Exit status 0 once main has returned and the process ended, 2 when nothing
// read the FIFO.
#include "scene/point_prefetch.h"
#include "tests/scene/data_file_path_for_tests.h"
#include "tests/scene/fifo_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) return 3;
  SetDataFilePath(argv[1]);
  PrefetchPoints();
  return OpenForWritingOnceRead(argv[1]) < 0 ? 2 : 0;  // the writer stays open
}
