// EntryOfTheSpirvCache: its mark, then identity, request, result (a success flag, the words,
// no messages) and the result's FNV-1a hash, each a 32-bit length and its bytes.
#include "tests/compile_cache/earlier_cache_entry.h"

namespace {

void PutText(std::string& out, std::string_view bytes) {
  const auto length = static_cast<std::uint32_t>(bytes.size());
  out.append(reinterpret_cast<const char*>(&length), sizeof length).append(bytes);
}

}  // namespace

std::string EntryOfTheSpirvCache(std::string_view identity, std::string_view request,
                                 const std::vector<std::uint32_t>& spirv) {
  std::string result(4, '\0');
  result[0] = 1;
  const auto words = static_cast<std::uint32_t>(spirv.size());
  result.append(reinterpret_cast<const char*>(&words), sizeof words);
  result.append(reinterpret_cast<const char*>(spirv.data()), spirv.size() * 4);
  result.append(4, '\0');
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char byte : result) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3ull;
  std::string entry = "orbital-hlsl-cache 2\n";
  PutText(entry, identity);
  PutText(entry, request);
  PutText(entry, result);
  PutText(entry, std::string_view(reinterpret_cast<const char*>(&hash), sizeof hash));
  return entry;
}
