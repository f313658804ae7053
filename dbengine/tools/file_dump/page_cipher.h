#pragma once
// Decryption of an encrypted page's data area as the file map describes it: the cipher of
// code 0 (AES-128) keyed with the RIPEMD-128 digest of the password, the vector sixteen 0xFF
// bytes, whole blocks in the feedback-xor mode (P = D(C) xor F, then F = C xor F), a short
// tail xored with E(F). Only the block transform and the digest are borrowed from the
// engine's cipher library; the mode, the key and the vector are this tool's own.

#include <cstdint>
#include <string_view>

namespace ldb::file_dump {

// False for a cipher code other than 0 (the only one this tool reads).
bool DecryptRegion(std::uint8_t cipherCode, std::string_view password, std::uint8_t* region, std::int32_t size);

// The engine's checksum: the reflected IEEE polynomial, the register started at `start`
// (0 for a fresh check) and never complemented.
std::uint32_t RegisterCrc(std::uint32_t start, const std::uint8_t* bytes, std::size_t size);

}  // namespace ldb::file_dump
