/*
 * Checks the engine's block ciphers one block at a time, against fixed hex results, against each
 * other and against their own inverse. Parameterised suites take rows holding a factory, a key and
 * a block; Keyed builds and keys the cipher, which then changes a byte buffer in place. Two suites
 * work as a pair: one fixes the exact output, the other asserts that certain outputs differ from
 * the published algorithm. The remaining tests compare two differently keyed ciphers, or two code
 * paths of one cipher, to fix rules about key length, padding and the mixing of blocks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dbengine/storage/crypto/cipher_blowfish.h"
#include "dbengine/storage/crypto/cipher_des.h"
#include "dbengine/storage/crypto/cipher_rijndael.h"
#include "dbengine/storage/crypto/cipher_square.h"
#include "dbengine/storage/crypto/cipher_twofish.h"
#include "tests/engine_storage/crypto/hex_text.h"

namespace ldb {
namespace {

using test_support::FromHex;
using test_support::ToHex;

// Builds a fresh cipher from the factory and keys it, handing the cipher's own Vector() back to
// Init as the third argument. The key length is passed on unchanged, so short and overlong keys
// reach Init as they are.
std::unique_ptr<TCipher> Keyed(TCipherClass cipherClass, const std::vector<std::uint8_t>& key) {
  auto cipher = cipherClass();
  cipher->Init(key.data(), static_cast<std::int32_t>(key.size()), cipher->Vector());
  return cipher;
}

// Takes the block by value because EncryptBlock overwrites its buffer. A caller can therefore pass
// the same plain block to two ciphers and compare the hex results. The vector must hold at least
// one full block, since EncryptBlock is given no length.
std::string EncryptOneBlock(TCipher& cipher, std::vector<std::uint8_t> block) {
  cipher.EncryptBlock(block.data());
  return ToHex(block);
}

// One known answer, all in hex. The key's digit count also sets the key length: 32 digits are 16
// bytes, 48 are 24. The plain text must be exactly one block of the chosen cipher, and the hex
// must be upper case without separators to match ToHex.
struct BlockVector {
  const char* name;
  TCipherClass cipherClass;
  const char* key;
  const char* plain;
  const char* cipher;
};

// Instantiated twice, so a row's expected block is not necessarily a published one: the
// EngineVariants rows hold the engine's own results.
class PublishedBlockVectors : public ::testing::TestWithParam<BlockVector> {};

TEST_P(PublishedBlockVectors, EncryptToThePublishedBlockAndBack) {
  const BlockVector& v = GetParam();
  const auto cipher = Keyed(v.cipherClass, FromHex(v.key));
  std::vector<std::uint8_t> block = FromHex(v.plain);
  cipher->EncryptBlock(block.data());
  EXPECT_EQ(ToHex(block), v.cipher);
  // Decrypts the buffer just encrypted. EXPECT_EQ does not stop the test, so after a wrong cipher
  // text this still shows whether the cipher at least undoes itself.
  cipher->DecryptBlock(block.data());
  EXPECT_EQ(ToHex(block), v.plain);
}

// The lambda turns each row's name into the last part of the test name, as in
// Published/PublishedBlockVectors.EncryptToThePublishedBlockAndBack/Aes128. Names must therefore
// be unique within the instantiation and use only characters that are valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    Published, PublishedBlockVectors,
    ::testing::Values(
        // FIPS-197 appendices C.1 and C.2, and the example of appendix B.
        BlockVector{"Aes128", &CreateCipher<TCipher_Rijndael>, "000102030405060708090A0B0C0D0E0F",
                    "00112233445566778899AABBCCDDEEFF", "69C4E0D86A7B0430D8CDB78070B4C55A"},
        BlockVector{"Aes192", &CreateCipher<TCipher_Rijndael>, "000102030405060708090A0B0C0D0E0F1011121314151617",
                    "00112233445566778899AABBCCDDEEFF", "DDA97CA4864CDFE06EAF70A0EC0D7191"},
        BlockVector{"Aes128AppendixB", &CreateCipher<TCipher_Rijndael>, "2B7E151628AED2A6ABF7158809CF4F3C",
                    "3243F6A8885A308D313198A2E0370734", "3925841D02DC09FBDC118597196A0B32"},
        // The designer's Blowfish vectors.
        BlockVector{"BlowfishZero", &CreateCipher<TCipher_Blowfish>, "0000000000000000", "0000000000000000",
                    "4EF997456198DD78"},
        BlockVector{"BlowfishOnes", &CreateCipher<TCipher_Blowfish>, "FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF",
                    "51866FD5B85ECB8A"},
        BlockVector{"BlowfishCarry", &CreateCipher<TCipher_Blowfish>, "3000000000000000", "1000000000000001",
                    "7D856F9A613063F2"},
        BlockVector{"BlowfishMixed", &CreateCipher<TCipher_Blowfish>, "FEDCBA9876543210", "0123456789ABCDEF",
                    "0ACEAB0FC6A0A28D"},
        BlockVector{"BlowfishLongKey", &CreateCipher<TCipher_Blowfish>,
                    "6162636465666768696A6B6C6D6E6F707172737475767778797A", "424C4F5746495348", "324ED0FEF413A203"},
        // DES known answers (FIPS 46 worked example and the classic "Now is t").
        BlockVector{"DesWorked", &CreateCipher<TCipher_1DES>, "133457799BBCDFF1", "0123456789ABCDEF",
                    "85E813540F0AB405"},
        BlockVector{"DesNowIs", &CreateCipher<TCipher_1DES>, "0123456789ABCDEF", "4E6F772069732074",
                    "3FA40E8A984D4815"},
        BlockVector{"DesKeyBit", &CreateCipher<TCipher_1DES>, "8001010101010101", "0000000000000000",
                    "95A8D72813DAA94D"},
        BlockVector{"DesToZero", &CreateCipher<TCipher_1DES>, "0E329232EA6D0D73", "8787878787878787",
                    "0000000000000000"},
        // Triple DES with three different keys.
        BlockVector{"TripleDes", &CreateCipher<TCipher_3DES>, "0123456789ABCDEF23456789ABCDEF01456789ABCDEF0123",
                    "5468652071756663", "A826FD8CE53B855F"},
        // The reference Square implementation's test.
        BlockVector{"Square", &CreateCipher<TCipher_Square>, "000102030405060708090A0B0C0D0E0F",
                    "000102030405060708090A0B0C0D0E0F", "7C3491D94994E70F0EC2E7A5CCB5A14F"}),
    [](const auto& info) { return std::string(info.param.name); });

// The engine's own variants: the published results are not reproduced, and the values the
// engine produces instead are fixed here because encrypted database files depend on them.
INSTANTIATE_TEST_SUITE_P(
    EngineVariants, PublishedBlockVectors,
    ::testing::Values(
        BlockVector{"Rijndael256", &CreateCipher<TCipher_Rijndael>,
                    "000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F",
                    "00112233445566778899AABBCCDDEEFF", "7DB8CA4EBC1555CD9B4E8C321B572299"},
        BlockVector{"Twofish128", &CreateCipher<TCipher_Twofish>, "00000000000000000000000000000000",
                    "00000000000000000000000000000000", "9CCCA731B3D900D85D912173155BA26D"},
        BlockVector{"Twofish192", &CreateCipher<TCipher_Twofish>, "0123456789ABCDEFFEDCBA98765432100011223344556677",
                    "00000000000000000000000000000000", "57C6FFA7777F7C6D16BA4425932D3121"},
        BlockVector{"Twofish256", &CreateCipher<TCipher_Twofish>,
                    "0123456789ABCDEFFEDCBA987654321000112233445566778899AABBCCDDEEFF",
                    "00000000000000000000000000000000", "DB827BAEB3815CD13D95F2EE56975ABB"}),
    [](const auto& info) { return std::string(info.param.name); });

// A key and plain block together with the result that must not come out.
struct DepartureCase {
  const char* name;
  TCipherClass cipherClass;
  const char* key;
  const char* plain;
  const char* publishedCipher;
};

class PublishedResultsNotReproduced : public ::testing::TestWithParam<DepartureCase> {};

// Inequality alone would accept any other output. The exact values are held by the EngineVariants
// rows of PublishedBlockVectors, which use the same four keys and plain blocks, so a change to a
// key or block here belongs there too. Replacing one of these ciphers with a standard
// implementation fails both suites.
TEST_P(PublishedResultsNotReproduced, DifferFromThePublishedAlgorithm) {
  const DepartureCase& c = GetParam();
  const auto cipher = Keyed(c.cipherClass, FromHex(c.key));
  EXPECT_NE(EncryptOneBlock(*cipher, FromHex(c.plain)), c.publishedCipher);
}

INSTANTIATE_TEST_SUITE_P(
    EngineVariants, PublishedResultsNotReproduced,
    ::testing::Values(
        // FIPS-197 appendix C.3: the engine's 32-byte key expansion is not AES-256.
        DepartureCase{"Rijndael256", &CreateCipher<TCipher_Rijndael>,
                      "000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F",
                      "00112233445566778899AABBCCDDEEFF", "8EA2B7CA516745BFEAFC49904B496089"},
        // The Twofish known answers for all three key lengths.
        DepartureCase{"Twofish128", &CreateCipher<TCipher_Twofish>, "00000000000000000000000000000000",
                      "00000000000000000000000000000000", "9F589F5CF6122C32B6BFEC2F2AE8C35A"},
        DepartureCase{"Twofish192", &CreateCipher<TCipher_Twofish>,
                      "0123456789ABCDEFFEDCBA98765432100011223344556677", "00000000000000000000000000000000",
                      "CFD1D2E5A9BE9CDF501F13B892BD2248"},
        DepartureCase{"Twofish256", &CreateCipher<TCipher_Twofish>,
                      "0123456789ABCDEFFEDCBA987654321000112233445566778899AABBCCDDEEFF",
                      "00000000000000000000000000000000", "37527BE0052334B89F0CFCCAE87CFA20"}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameter is the factory itself, so each test can create as many ciphers as it needs.
class EveryBlockCipher : public ::testing::TestWithParam<TCipherClass> {};

TEST_P(EveryBlockCipher, DecryptBlockUndoesEncryptBlockForEveryKeyLength) {
  // The first call fetches the factory and the second runs it. This instance is never keyed; it
  // only supplies KeySize() as the upper bound of the loop.
  const auto probe = GetParam()();
  for (std::int32_t length = 1; length <= probe->KeySize(); ++length) {
    std::vector<std::uint8_t> key(static_cast<std::size_t>(length));
    // Gives 7, 38, 69 and so on, wrapping modulo 256: i = 9 gives 286, stored as 30. As 31 is odd,
    // no value repeats within 256 bytes.
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(31 * i + 7);
    const auto cipher = Keyed(GetParam(), key);
    // The size comes from the cipher because the block lengths differ, for instance 8 bytes for
    // single DES and 16 for Rijndael.
    std::vector<std::uint8_t> block(static_cast<std::size_t>(cipher->BlockSize()));
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i * 13);
    const auto original = block;
    cipher->EncryptBlock(block.data());
    // Without this check, a cipher that left the block untouched would pass the round trip.
    EXPECT_NE(block, original) << "key length " << length;
    cipher->DecryptBlock(block.data());
    EXPECT_EQ(block, original) << "key length " << length;
  }
}

// No name generator is given, so the tests are numbered from 0 in this order. A new cipher gets
// the round-trip check only once its factory is listed here.
INSTANTIATE_TEST_SUITE_P(AllSeven, EveryBlockCipher,
                         ::testing::Values(&CreateCipher<TCipher_Rijndael>, &CreateCipher<TCipher_Blowfish>,
                                           &CreateCipher<TCipher_1DES>, &CreateCipher<TCipher_3DES>,
                                           &CreateCipher<TCipher_3TDES>, &CreateCipher<TCipher_Twofish>,
                                           &CreateCipher<TCipher_Square>));

TEST(RijndaelKeyLength, SetsTheRoundsAndPadsOrCutsTheKey) {
  struct Case {
    std::size_t keyLength;
    std::int32_t rounds;
    std::size_t equivalentLength;  // the zero-padded or cut key that gives the same cipher
  };
  // The lengths lie on and between the steps. 5 bytes act as 16 with eleven zeros added, 20 as 24
  // with four, and 25 already moves up to 32 with seven. 33 and 40 bytes lose whatever follows
  // byte 32.
  for (const Case c : {Case{5, 10, 16}, Case{16, 10, 16}, Case{20, 12, 24}, Case{24, 12, 24}, Case{25, 14, 32},
                       Case{33, 14, 32}, Case{40, 14, 32}}) {
    std::vector<std::uint8_t> key(c.keyLength);
    // Starts at 1 so that no key byte is zero; a key byte wrongly replaced by padding would then
    // change the key.
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(i + 1);
    std::vector<std::uint8_t> equivalent(c.equivalentLength, 0);
    // The smaller of the two sizes covers both directions: a short key leaves the zero tail in
    // place, and a long one is cut without writing past the end.
    std::copy_n(key.begin(), std::min(key.size(), equivalent.size()), equivalent.begin());

    TCipher_Rijndael cipher;
    cipher.Init(key.data(), static_cast<std::int32_t>(key.size()), cipher.Vector());
    EXPECT_EQ(cipher.Rounds(), c.rounds) << "key length " << c.keyLength;
    const auto reference = Keyed(&CreateCipher<TCipher_Rijndael>, equivalent);
    const std::vector<std::uint8_t> plain(16, 0x5A);
    EXPECT_EQ(EncryptOneBlock(cipher, plain), EncryptOneBlock(*reference, plain)) << "key length " << c.keyLength;
  }
}

// Where the processor runs the rounds, it makes the blocks the tables make, for every round
// count, the engine's own 14-round key expansion included.
TEST(RijndaelRounds, TheProcessorsBlocksAreTheTablesBlocks) {
  // 16 bytes give 10 rounds, 24 give 12, and 25 and 32 both give 14, the former through a padded
  // key.
  for (const std::size_t keyLength : {16u, 24u, 25u, 32u}) {
    std::vector<std::uint8_t> key(keyLength);
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(97 * i + 11);
    TCipher_Rijndael cipher;
    cipher.Init(key.data(), static_cast<std::int32_t>(key.size()), cipher.Vector());
    for (int sample = 0; sample < 64; ++sample) {
      std::vector<std::uint8_t> block(16);
      for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(sample * 37 + i * 59);
      // Copied before encryption, so both paths start from the same plain block.
      std::vector<std::uint8_t> byTables = block;
      cipher.EncryptBlock(block.data());
      cipher.EncryptBlockByTables(byTables.data());
      // ASSERT rather than EXPECT, because the decryption below compares the paths only if both
      // start from the same cipher text. The first mismatch ends the whole test.
      ASSERT_EQ(ToHex(block), ToHex(byTables)) << "encrypted, key length " << keyLength << ", sample " << sample;
      cipher.DecryptBlock(block.data());
      cipher.DecryptBlockByTables(byTables.data());
      ASSERT_EQ(ToHex(block), ToHex(byTables)) << "decrypted, key length " << keyLength << ", sample " << sample;
    }
  }
}

// Triple DES encrypts, decrypts and encrypts again. With one key in all three places the middle
// step cancels the first, leaving a single encryption.
TEST(TripleDes, WithThreeEqualKeysIsSingleDes) {
  const auto key = FromHex("133457799BBCDFF1");
  std::vector<std::uint8_t> triple;
  for (int i = 0; i < 3; ++i) triple.insert(triple.end(), key.begin(), key.end());
  const auto single = Keyed(&CreateCipher<TCipher_1DES>, key);
  const auto des3 = Keyed(&CreateCipher<TCipher_3DES>, triple);
  const auto plain = FromHex("0123456789ABCDEF");
  EXPECT_EQ(EncryptOneBlock(*des3, plain), EncryptOneBlock(*single, plain));
}

// Between the stages bytes 4-7 change places with bytes 8-11 only: with equal keys and equal
// blocks the first two DES blocks are mixed and the third is plain single DES.
TEST(TripleDesOverThreeBlocks, MixesOnlyTheFirstTwoBlocks) {
  const auto key = FromHex("133457799BBCDFF1");
  std::vector<std::uint8_t> triple;
  for (int i = 0; i < 3; ++i) triple.insert(triple.end(), key.begin(), key.end());
  const auto single = Keyed(&CreateCipher<TCipher_1DES>, key);
  const auto wide = Keyed(&CreateCipher<TCipher_3TDES>, triple);
  const auto plain = FromHex("0123456789ABCDEF");
  std::vector<std::uint8_t> block;
  for (int i = 0; i < 3; ++i) block.insert(block.end(), plain.begin(), plain.end());

  // If the first stage leaves halves L and R in each of the three equal blocks, the exchange turns
  // the first two into L L and R R. The next stage then no longer cancels the previous one there,
  // while bytes 16-23 are never moved.
  wide->EncryptBlock(block.data());
  const std::string singleResult = EncryptOneBlock(*single, plain);
  EXPECT_NE(ToHex(block.data(), 8), singleResult);
  EXPECT_NE(ToHex(block.data() + 8, 8), singleResult);
  EXPECT_EQ(ToHex(block.data() + 16, 8), singleResult);
}

// The engine keys code 3 with a 16-byte digest: the third key is eight zero bytes.
TEST(TripleDesOverThreeBlocks, ShortKeyLeavesTheThirdKeyZero) {
  const auto sixteen = FromHex("0123456789ABCDEFFEDCBA9876543210");
  auto padded = sixteen;
  // Spells out the zero third key, 16 bytes growing to 24. The usual two-key form of triple DES
  // repeats the first key as the third instead, and would fail this comparison.
  padded.resize(24, 0);
  const auto shortKeyed = Keyed(&CreateCipher<TCipher_3TDES>, sixteen);
  const auto padKeyed = Keyed(&CreateCipher<TCipher_3TDES>, padded);
  const std::vector<std::uint8_t> plain(24, 0x11);
  EXPECT_EQ(EncryptOneBlock(*shortKeyed, plain), EncryptOneBlock(*padKeyed, plain));
}

}  // namespace
}  // namespace ldb
