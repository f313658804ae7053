#pragma once
// Blowfish, 16 rounds, keys of up to 56 bytes.

#include "dbengine/storage/crypto/cipher.h"

namespace ldb {

class TCipher_Blowfish : public TCipher {
public:
  static constexpr TCipherGeometry kGeometry{8, 56, 4168};

  explicit TCipher_Blowfish(std::shared_ptr<TProtection> next = nullptr) : TCipher(kGeometry, std::move(next)) {}

  std::string_view ClassName() const override { return "TCipher_Blowfish"; }
  void EncryptBlock(std::uint8_t* block) const override;
  void DecryptBlock(std::uint8_t* block) const override;

protected:
  // The schedule holds the four S-boxes (4096 bytes) followed by the P-array (72 bytes).
  void SetupSchedule(const std::uint8_t* key, std::int32_t size) override;
};

}  // namespace ldb
