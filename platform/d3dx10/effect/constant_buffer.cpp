// Writes into and reads from a constant buffer's CPU copy, bounds-checked.
#include "platform/d3dx10/effect/constant_buffer.h"

namespace fx {

// Holds constants as zero-filled words, four to a register, which WriteWord and ReadWord reach by
// byte offset divided by 4: offset 20 is word 5, the second of register 1.
ConstantBuffer::ConstantBuffer(std::string name, std::uint32_t registerCount)
    : name_(std::move(name)), words_(std::size_t{registerCount} * 4, 0) {}

void ConstantBuffer::Reserve(std::uint32_t registerCount) {
  // Growing may move the words, so pointers from Words() must be fetched again.
  if (std::size_t{registerCount} * 4 > words_.size())
    words_.resize(std::size_t{registerCount} * 4, 0);
}

void ConstantBuffer::WriteWord(std::uint32_t offset, std::uint32_t word) {
  const std::size_t index = offset / 4;
  if (index >= words_.size() || words_[index] == word) return;
  words_[index] = word;
  ++version_;
}

std::uint32_t ConstantBuffer::ReadWord(std::uint32_t offset) const {
  const std::size_t index = offset / 4;
  return index < words_.size() ? words_[index] : 0;
}

}  // namespace fx
