// dlopen once; the module stays loaded for the rest of the process.
#include "tools/orbital-render/surface/level_polygons.h"

#include <dlfcn.h>

#include <filesystem>

namespace {

using ExtractFunction = void (*)(const GridLevelRequest*, LevelPolygons*);

// After loading exactly one member is set: a null extract comes with a reason in error.
struct Mesher {
  ExtractFunction extract = nullptr;
  std::string error;
};

const Mesher& LoadedMesher() {
  // A local static is initialised once, even under concurrent first calls, and a failure is kept
  // as well: later calls get the same error without another attempt.
  static const Mesher mesher = [] {
    Mesher loaded;
    std::error_code failure;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure) {
      loaded.error = "this program's folder is unknown, so its surface mesher cannot be found";
      return loaded;
    }
    const std::string path = (self.parent_path() / ORBITAL_MESHER_RELATIVE_PATH).lexically_normal().string();
    // RTLD_NOW resolves the module's functions here, so an unresolved one is an error at loading
    // rather than in mid-extraction; RTLD_LOCAL keeps its symbols from libraries loaded later.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      loaded.error = "the surface mesher cannot be loaded: " + std::string(dlerror());
      return loaded;
    }
    loaded.extract = reinterpret_cast<ExtractFunction>(dlsym(module, "OrbitalExtractLevelPolygons"));
    if (loaded.extract == nullptr) loaded.error = path + " is not the surface mesher";
    return loaded;
  }();
  return mesher;
}

}  // namespace

std::optional<LevelPolygons> ExtractLevelPolygons(const GridLevelRequest& request, std::string* error) {
  const Mesher& mesher = LoadedMesher();
  if (mesher.extract == nullptr) {
    *error = mesher.error;
    return std::nullopt;
  }
  LevelPolygons polygons;
  // Vectors and strings cross this call, so program and module must agree on the structs' layout
  // and the standard library.
  mesher.extract(&request, &polygons);
  if (!polygons.error.empty()) {
    *error = polygons.error;
    return std::nullopt;
  }
  return polygons;
}
