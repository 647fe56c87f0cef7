// libFuzzer's entry point, handing each input to the target this executable is built for.
#include "fuzz/fuzz_targets.h"

#ifndef FUZZ_TARGET
#error "FUZZ_TARGET names the target function of fuzz_targets.h"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FUZZ_TARGET(data, size);
}
