// The replaced operator new and delete, counting for allocation_counter.h.
#include "tests/frame_allocations/allocation_counter.h"

#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

// Replaces the global operator new and delete so that a thread can count its own allocations. Each
// replaced new goes through NoteAllocation, which raises the count and keeps the call stack of the
// first five, then takes memory from malloc or aligned_alloc; that is why every delete can simply
// call free. The state belongs to one thread, so switching, resetting and reading must happen on
// the thread being measured.
constexpr std::size_t kKeptStacks = 5;
constexpr int kStackDepth = 24;

struct CountingState {
  bool counting = false;
  std::size_t count = 0;
  void* stacks[kKeptStacks][kStackDepth] = {};
  int depths[kKeptStacks] = {};
};

// The initialisers are constants, so no initialisation code has to run when operator new first
// touches this.
thread_local CountingState state;

void NoteAllocation() {
  if (!state.counting) return;
  const std::size_t index = state.count++;
  // The sixth allocation has index 5: it is counted but leaves no stack, which keeps the arrays in
  // bounds.
  if (index < kKeptStacks) state.depths[index] = backtrace(state.stacks[index], kStackDepth);
}

void* Allocate(std::size_t size) {
  NoteAllocation();
  // malloc(0) may return null, which would pass for exhausted memory, while operator new must
  // return a non-null pointer even for size 0.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  NoteAllocation();
  const auto align = static_cast<std::size_t>(alignment);
  // Rounds the size up to a multiple of the alignment, as aligned_alloc is specified to need: 20
  // bytes at alignment 16 give (20 + 15) / 16 * 16 = 32.
  void* block = std::aligned_alloc(align, (size + align - 1) / align * align);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  NoteAllocation();
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }

void CountAllocations(bool on) {
  // backtrace loads its unwinder on first use, with allocations of its own: not while
  // counting.
  static const int unwinderLoaded = [] {
    void* frame[1];
    return backtrace(frame, 1);
  }();
  (void)unwinderLoaded;
  state.counting = on;
}

// The old stacks can stay in place: AllocationStacks reads only entries below the count, and new
// allocations overwrite them from index 0.
void ResetAllocationCount() { state.count = 0; }

std::size_t AllocationCount() { return state.count; }

std::string AllocationStacks() {
  const bool wasCounting = state.counting;
  // Building the text allocates; with counting on, that would raise the count and could fill
  // further stack slots during the loop.
  state.counting = false;
  std::string text;
  for (std::size_t i = 0; i < std::min(state.count, kKeptStacks); ++i) {
    text += "allocation " + std::to_string(i + 1) + ":\n";
    // backtrace_symbols returns one malloc block that holds the pointers and their strings, so a
    // single free releases everything. On failure it is null, and the loop below prints no frames.
    const std::unique_ptr<char*, decltype(&std::free)> symbols(
        backtrace_symbols(state.stacks[i], state.depths[i]), &std::free);
    for (int frame = 0; symbols != nullptr && frame < state.depths[i]; ++frame) {
      text += "    ";
      text += symbols.get()[frame];
      text += '\n';
    }
  }
  state.counting = wasCounting;
  return text;
}
