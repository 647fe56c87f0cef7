// A reference-counted byte buffer.
#include "platform/d3dx10/effect/blob.h"

#include <atomic>
#include <vector>

namespace fx {
namespace {

// Holds text in a byte vector that is freed by the Release that drops the last reference.
class Blob final : public ID3D10Blob {
 public:
  explicit Blob(std::vector<char> bytes) : bytes_(std::move(bytes)) {}

  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    // The count is kept in a local because references_ is gone after delete this.
    const ULONG remaining = --references_;
    if (remaining == 0) delete this;
    return remaining;
  }
  void* GetBufferPointer() override { return bytes_.data(); }
  std::size_t GetBufferSize() override { return bytes_.size(); }

 private:
  ~Blob() override = default;

  std::atomic<ULONG> references_{1};
  std::vector<char> bytes_;
};

}  // namespace

ID3D10Blob* CreateTextBlob(std::string_view text) {
  std::vector<char> bytes(text.begin(), text.end());
  // The NUL counts in GetBufferSize: "abc" gives 4.
  bytes.push_back('\0');
  return new Blob(std::move(bytes));
}

}  // namespace fx
