#pragma once
// Square, 8 rounds, 128-bit blocks and keys: the published reference key schedule and cipher.

#include "dbengine/storage/crypto/cipher.h"

namespace ldb {

class TCipher_Square : public TCipher {
public:
  static constexpr TCipherGeometry kGeometry{16, 16, 288};

  explicit TCipher_Square(std::shared_ptr<TProtection> next = nullptr) : TCipher(kGeometry, std::move(next)) {}

  std::string_view ClassName() const override { return "TCipher_Square"; }
  void EncryptBlock(std::uint8_t* block) const override;
  void DecryptBlock(std::uint8_t* block) const override;

protected:
  // Nine encryption round keys, then nine decryption round keys (16 bytes each).
  void SetupSchedule(const std::uint8_t* key, std::int32_t size) override;
};

}  // namespace ldb
