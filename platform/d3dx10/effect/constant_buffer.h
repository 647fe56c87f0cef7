// The CPU copy of one constant buffer: the 32-bit words the variables write, laid out as
// Direct3D packs them, and a version that tells the passes when to upload them again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fx {

class ConstantBuffer {
 public:
  ConstantBuffer(std::string name, std::uint32_t registerCount);

  const std::string& Name() const { return name_; }
  std::uint32_t RegisterCount() const { return static_cast<std::uint32_t>(words_.size() / 4); }
  // Grows to at least registerCount registers of four words.
  void Reserve(std::uint32_t registerCount);

  // One word at a byte offset (a multiple of 4). Writes past the end are dropped and
  // reads there give 0. The version changes only when a word does.
  void WriteWord(std::uint32_t offset, std::uint32_t word);
  std::uint32_t ReadWord(std::uint32_t offset) const;

  // The registers, four words each, for glUniform4*v.
  const std::uint32_t* Words() const { return words_.data(); }
  std::uint64_t Version() const { return version_; }

 private:
  std::string name_;
  std::vector<std::uint32_t> words_;
  std::uint64_t version_ = 1;
};

}  // namespace fx
