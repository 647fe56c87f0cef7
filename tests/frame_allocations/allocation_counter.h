// Counts the heap allocations that the calling thread makes while counting is on, and
// keeps the call stacks of the first few for the report.
//
// Every operator new of the program is replaced and counted: the viewer and our platform
// layer are C++ and allocate through it (containers, strings, new). Mesa allocates with
// malloc inside GL calls, on this thread and on its rasterizer threads; that is the
// driver's own business and is not counted.
#pragma once

#include <cstddef>
#include <string>

// This thread's allocations are counted while counting is on (it starts off).
void CountAllocations(bool on);
// Back to zero, with no stacks kept.
void ResetAllocationCount();
std::size_t AllocationCount();
// The call stacks of the first allocations counted, one frame a line.
std::string AllocationStacks();
