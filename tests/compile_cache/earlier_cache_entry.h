// An entry file as the compile cache before this one wrote it: SPIR-V, which SPIRV-Cross
// then read in the program, with the checks that cache made passing (its checksum right).
// The cache of today must take no such file for an entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

std::string EntryOfTheSpirvCache(std::string_view identity, std::string_view request,
                                 const std::vector<std::uint32_t>& spirv);
