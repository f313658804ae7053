#pragma once
// DES and two forms of triple DES (encrypt-decrypt-encrypt with three keys): over one DES
// block, and over three DES blocks at once with a byte exchange between the stages.

#include "dbengine/storage/crypto/cipher.h"

namespace ldb {

// DES (FIPS 46-3); the parity bits of the key are ignored.
class TCipher_1DES : public TCipher {
public:
  static constexpr TCipherGeometry kGeometry{8, 8, 256};

  explicit TCipher_1DES(std::shared_ptr<TProtection> next = nullptr) : TCipher(kGeometry, std::move(next)) {}

  std::string_view ClassName() const override { return "TCipher_1DES"; }
  void EncryptBlock(std::uint8_t* block) const override;
  void DecryptBlock(std::uint8_t* block) const override;

protected:
  TCipher_1DES(const TCipherGeometry& geometry, std::shared_ptr<TProtection> next)
      : TCipher(geometry, std::move(next)) {}
  // The round keys for encryption, then the same in reverse order for decryption.
  void SetupSchedule(const std::uint8_t* key, std::int32_t size) override;

  // The schedule as DES round-key sets of 16 rounds x 8 six-bit groups.
  const std::uint8_t* RoundKeySet(int index) const;
};

// Triple DES: K1 = key bytes 0-7, K2 = 8-15, K3 = 16-23 (a short key is padded with zeros).
// A block is encrypted E K1, D K2, E K3 and decrypted D K3, E K2, D K1.
class TCipher_3DES : public TCipher_1DES {
public:
  static constexpr TCipherGeometry kGeometry{8, 24, 768};

  explicit TCipher_3DES(std::shared_ptr<TProtection> next = nullptr) : TCipher_1DES(kGeometry, std::move(next)) {}

  std::string_view ClassName() const override { return "TCipher_3DES"; }
  void EncryptBlock(std::uint8_t* block) const override;
  void DecryptBlock(std::uint8_t* block) const override;

protected:
  TCipher_3DES(const TCipherGeometry& geometry, std::shared_ptr<TProtection> next)
      : TCipher_1DES(geometry, std::move(next)) {}
  // Six round-key sets: encrypt K1, decrypt K2, encrypt K3, decrypt K3, encrypt K2, decrypt K1.
  void SetupSchedule(const std::uint8_t* key, std::int32_t size) override;
};

// Triple DES over a 24-byte block of three DES blocks A, B, C: each stage works on the three
// blocks, and between the stages bytes 4-7 change places with bytes 8-11.
class TCipher_3TDES : public TCipher_3DES {
public:
  static constexpr TCipherGeometry kGeometry{24, 24, 768};

  explicit TCipher_3TDES(std::shared_ptr<TProtection> next = nullptr) : TCipher_3DES(kGeometry, std::move(next)) {}

  std::string_view ClassName() const override { return "TCipher_3TDES"; }
  void EncryptBlock(std::uint8_t* block) const override;
  void DecryptBlock(std::uint8_t* block) const override;
};

}  // namespace ldb
