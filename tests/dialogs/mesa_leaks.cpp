// Pinning the drivers (dlopen with RTLD_NOLOAD | RTLD_NODELETE on each loaded one) and
// the suppression LeakSanitizer reads from the program itself.
#include "mesa_leaks.h"

#include <dlfcn.h>
#include <link.h>

#include <string_view>

namespace {

int PinIfDriver(dl_phdr_info* info, std::size_t, void*) {
  const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
  if (name.ends_with("_dri.so")) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

}  // namespace

void PinLoadedGlDrivers() { dl_iterate_phdr(PinIfDriver, nullptr); }

extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\n"; }
