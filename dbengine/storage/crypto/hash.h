#pragma once
// Hashes of the cipher library. Their one use in the engine is to turn a password into key
// bytes for a block cipher; as protection objects they can also take part in a pipeline.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dbengine/storage/crypto/protection.h"

namespace ldb {

class THash : public TProtection {
public:
  using TProtection::TProtection;

  // Starts a new digest.
  virtual void Reset() = 0;
  // Feeds `size` bytes; a size of 0 or less does nothing.
  virtual void Update(const void* data, std::int32_t size) = 0;
  // Pads and completes the digest. It does not reset: a further Update continues from the
  // digest words and the old count.
  virtual void Finish() = 0;
  // The digest is the first DigestSize() bytes here (writable: a cipher enciphers it in place
  // after taking its key from it).
  virtual std::uint8_t* DigestBytes() = 0;
  virtual std::int32_t DigestSize() const = 0;

  // Reset, Update over the bytes, Finish.
  void DigestOf(std::string_view bytes);

  // Protection actions: actDigest feeds the data; actScramble and actWipe replace each piece
  // by the digest of the piece; actEncode and actDecode xor a key stream drawn from the
  // running digest into the data.
  void StartProcessing(TProtectionAction action) override;
  void FinishProcessing(TProtectionAction action) override;
  void ProcessChunk(std::uint8_t* buffer, std::int32_t size, TProtectionAction action) override;
};

// A hash class: makes a new hash object of one kind. Two classes are the same kind when the
// pointers are equal.
using THashClass = std::shared_ptr<THash> (*)();

template <class Hash>
std::shared_ptr<THash> CreateHash() {
  return std::make_shared<Hash>();
}

}  // namespace ldb
