// The writing end of a FIFO, opened once a reader has the FIFO open: the tests' proof that
// a read of the file has begun.
#pragma once

#include <filesystem>

// The writing end, or -1 when no reader came within 30 seconds. A writer opens a FIFO
// without blocking only while a reader has it open.
int OpenForWritingOnceRead(const std::filesystem::path& fifo);
