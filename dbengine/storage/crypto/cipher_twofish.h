#pragma once
// Twofish, 16 rounds, full keying, with the engine's own rule for the odd round subkeys:
// subkey 2i+1 is rotl(A + B div 2, 9) where the published algorithm has rotl(A + 2B, 9).
// Every other step is the published one; files encrypted by the engine depend on the rule.

#include "dbengine/storage/crypto/cipher.h"

namespace ldb {

class TCipher_Twofish : public TCipher {
public:
  static constexpr TCipherGeometry kGeometry{16, 32, 4256};

  explicit TCipher_Twofish(std::shared_ptr<TProtection> next = nullptr) : TCipher(kGeometry, std::move(next)) {}

  std::string_view ClassName() const override { return "TCipher_Twofish"; }
  void EncryptBlock(std::uint8_t* block) const override;
  void DecryptBlock(std::uint8_t* block) const override;

protected:
  // The schedule holds the 40 round subkeys, then the four key-dependent S-boxes merged with
  // the MDS matrix (256 words each).
  void SetupSchedule(const std::uint8_t* key, std::int32_t size) override;
};

}  // namespace ldb
