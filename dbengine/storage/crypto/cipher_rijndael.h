#pragma once
// Rijndael with 128-bit blocks. Keys of up to 24 bytes give exactly AES-128 and AES-192; keys
// of 25 to 32 bytes run 14 rounds with the engine's own key expansion, which differs from
// AES-256 and which files encrypted by the engine depend on.

#include "dbengine/storage/crypto/cipher.h"

namespace ldb {

class TCipher_Rijndael : public TCipher {
public:
  static constexpr TCipherGeometry kGeometry{16, 32, 480};

  explicit TCipher_Rijndael(std::shared_ptr<TProtection> next = nullptr) : TCipher(kGeometry, std::move(next)) {}

  std::string_view ClassName() const override { return "TCipher_Rijndael"; }
  void EncryptBlock(std::uint8_t* block) const override;
  void DecryptBlock(std::uint8_t* block) const override;
  // The same blocks by look-up tables alone, as on a processor without AES instructions.
  void EncryptBlockByTables(std::uint8_t* block) const;
  void DecryptBlockByTables(std::uint8_t* block) const;

  // 10, 12 or 14 after a key setup.
  std::int32_t Rounds() const { return rounds_; }

protected:
  void SetupSchedule(const std::uint8_t* key, std::int32_t size) override;

private:
  std::int32_t rounds_ = 0;
};

}  // namespace ldb
