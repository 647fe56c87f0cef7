// What one compile in the HLSL compiler process may take. The shipped effects compile in at
// most about 30 ms with at most 35 MB resident, under the sanitizers on two busy cores too;
// a source that needs 30 times that memory or 300 times that time (a macro that doubles its
// text, say) is a runaway, stopped before it can take the machine's memory or keep the
// program waiting long.
#pragma once

#include <chrono>
#include <cstddef>

namespace fx {

struct CompilerLimits {
  // Resident memory of the compiler process, checked by its client while it waits.
  std::size_t memoryBytes = std::size_t{1} << 30;
  // From the request sent to the whole answer received.
  std::chrono::milliseconds deadline = std::chrono::seconds(10);
};

// The compiler process's own backstops, for a client that no longer watches it (stopped or
// killed): it maps at most twice the memory limit beyond what it had at its start, and one
// compile takes at most twice the deadline of processor time.
constexpr int kCompilerOutOfMemoryStatus = 3;  // its exit status when that memory runs out

}  // namespace fx
