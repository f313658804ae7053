/*
 * Checks the password-based encryption of buffers, password check blocks and page regions,
 * including the bytes that files on disk depend on and the errors raised for a bad code, password
 * or page. EncryptBuffer and DecryptBuffer work in place on any size and cannot themselves tell a
 * wrong password. Check blocks and page regions therefore carry a CRC of the plain bytes, which is
 * compared after decrypting. NativeErrorOf turns a raised engine error into a number so that
 * success and failure can be checked alike.
 */
#include "dbengine/storage/crypto/page_encryption.h"

#include <gtest/gtest.h>

#include <vector>

#include "dbengine/storage/crypto/cipher_rijndael.h"
#include "dbengine/storage/crypto/hash_md4.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/streams/engine_crc32.h"
#include "tests/engine_storage/crypto/hex_text.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test_support::ToHex;

// 4056 bytes are 507 blocks of 8, but 253 blocks of 16 plus a tail of 8, so the wider ciphers end
// with a partial block here.
constexpr std::int32_t kDefaultPageRegion = 4096 - 40;

Bytes PageSample(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 5 + 1);
  return bytes;
}

// The native error of the ELDBException that `work` raises, or 0 when it raises nothing.
template <class Work>
std::int32_t NativeErrorOf(Work&& work) {
  try {
    work();
  } catch (const ELDBException& e) {
    return e.NativeError();
  }
  return 0;
}

class EveryCipherCode : public ::testing::TestWithParam<CipherCode> {};

TEST_P(EveryCipherCode, DecryptGivesBackWhatWasEncryptedForEverySize) {
  // The small sizes lie on both sides of the ends of 8-byte and 16-byte blocks, and 0 must be
  // accepted as well.
  for (std::int32_t size : {0, 1, 7, 8, 9, 15, 16, 17, 23, 24, 25, 255, 256, kDefaultPageRegion}) {
    const Bytes plain = PageSample(static_cast<std::size_t>(size));
    Bytes data = plain;
    EncryptBuffer(GetParam(), data.data(), size, "secret");
    if (size > 0) {
      EXPECT_NE(data, plain) << "size " << size;
    }
    DecryptBuffer(GetParam(), data.data(), size, "secret");
    EXPECT_EQ(data, plain) << "size " << size;
  }
}

TEST_P(EveryCipherCode, EqualContentsGiveEqualBytesBecauseTheVectorIsConstant) {
  Bytes first = PageSample(100);
  Bytes second = PageSample(100);
  // Byte 90 is in the block that starts at 80 or, with 8-byte blocks, at 88. The 48 bytes compared
  // below end well before it, so they depend on equal input only.
  second[90] ^= 0x40;  // differs only after the leading blocks
  EncryptBuffer(GetParam(), first.data(), 100, "pw");
  EncryptBuffer(GetParam(), second.data(), 100, "pw");
  EXPECT_EQ(ToHex(first.data(), 48), ToHex(second.data(), 48));
  EXPECT_NE(first, second);
}

TEST_P(EveryCipherCode, AnotherPasswordGivesOtherBytes) {
  Bytes a = PageSample(64);
  Bytes b = PageSample(64);
  EncryptBuffer(GetParam(), a.data(), 64, "one");
  EncryptBuffer(GetParam(), b.data(), 64, "two");
  EXPECT_NE(a, b);
}

// Range leaves out its upper end, so the codes run from 0 to kCipherCodeCount - 1. The algorithm
// names become test names, so a new one has to be unique and consist of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Codes0To7, EveryCipherCode, ::testing::Range<CipherCode>(0, kCipherCodeCount),
                         [](const auto& info) { return std::string(CryptoAlgorithmNames[info.param]); });

// Encrypted database files are read by every later version: the bytes each code produces for
// a known password and page are fixed. Codes 0, 2 and 4 agree with independent AES, DES and
// Blowfish implementations run in the same mode.
struct StoredBytes {
  CipherCode code;
  const char* firstBytes;  // the first 24 bytes of PageSample(4056) encrypted with "VeltoRENT"
};

class StoredFileCompatibility : public ::testing::TestWithParam<StoredBytes> {};

TEST_P(StoredFileCompatibility, EachCodeProducesItsKnownBytes) {
  Bytes page = PageSample(kDefaultPageRegion);
  EncryptBuffer(GetParam().code, page.data(), kDefaultPageRegion, "VeltoRENT");
  // 24 bytes reach past the first block for either block size, so the chaining from one block to
  // the next is fixed along with the block transform.
  EXPECT_EQ(ToHex(page.data(), 24), GetParam().firstBytes);
}

INSTANTIATE_TEST_SUITE_P(Codes0To7, StoredFileCompatibility,
                         ::testing::Values(
                             StoredBytes{0, "CB109A9AD0AC294EE257E8650DD4B0EAEE33DAD222E7C37C"},
                             StoredBytes{1, "B6872A3088185A1E198485B1BA5D59BC9C1816FA7CDFB2CA"},
                             StoredBytes{2, "2411764E3A7E2D0D0C365DAB1934AB02F746B81AF155AA63"},
                             StoredBytes{3, "8524722D333A0940EB7B306DC3CA37D955F5390834523785"},
                             StoredBytes{4, "0B6AC12690ABCA603F702761581240D798A19353BE5E8371"},
                             StoredBytes{5, "6A4C0C8EB3E9B554681B7986AB9291F1D3BC3ACB26550760"},
                             StoredBytes{6, "72532F4B2B9B6F018E509135B94E0A8FE0A40D50418E1B09"},
                             StoredBytes{7, "3516A122B81B61BCD541ED6C6FBB507932E3A02575F4E5D8"}));

// Code 0 is AES-128 keyed with the RIPEMD-128 digest of the password, vector all 0xFF.
TEST(CipherCodeTable, CodeZeroIsAes128KeyedWithTheRipeMd128Digest) {
  THash_RipeMD128 hash;
  hash.DigestOf("secret");
  TCipher_Rijndael aes;
  // No mode is set, so the comparison also ties the cipher's default mode to the one that
  // EncryptBuffer uses.
  aes.Init(hash.DigestBytes(), 16, aes.Vector());
  // 40 bytes are two 16-byte blocks and a tail of 8, so the handling of the tail is compared as
  // well.
  Bytes expected = PageSample(40);
  aes.EncryptData(expected.data(), expected.data(), 40);

  Bytes data = PageSample(40);
  EncryptBuffer(kCipherRijndael128, data.data(), 40, "secret");
  EXPECT_EQ(data, expected);
  // Ten rounds belong to a 128-bit AES key; a longer key would give 12 or 14.
  EXPECT_EQ(aes.Rounds(), 10);
}

TEST(CipherCodeTable, NamesAreIndexedByCode) {
  EXPECT_EQ(CryptoAlgorithmNames[kCipherRijndael128], "Rijndael_128");
  EXPECT_EQ(CryptoAlgorithmNames[kCipherDESTriple], "DES_Triple");
  EXPECT_EQ(CryptoAlgorithmNames[kCipherSquare], "Square");
}

// A code the engine does not know must never let a page or check block be stored plain while
// the file says it is protected.
TEST(UnknownCipherCode, IsRefusedAndTheBufferStaysUntouched) {
  // 8 is the first code after the known range 0 to 7, and 255 is the largest value a byte can
  // hold.
  for (int code : {8, 9, 100, 255}) {
    Bytes data = PageSample(64);
    EXPECT_EQ(NativeErrorOf([&] { EncryptBuffer(static_cast<CipherCode>(code), data.data(), 64, "pw"); }),
              EngineError::UnknownCipher)
        << code;
    EXPECT_EQ(NativeErrorOf([&] { DecryptBuffer(static_cast<CipherCode>(code), data.data(), 64, "pw"); }),
              EngineError::UnknownCipher)
        << code;
    // Still the plain sample after both calls, so the code is rejected before the first byte is
    // written.
    EXPECT_EQ(data, PageSample(64));
    EXPECT_EQ(NativeErrorOf([&] {
                MakePasswordCheckBlock(TLDBPassword{"pw", static_cast<CipherCode>(code)});
              }),
              EngineError::UnknownCipher);
  }
}

TEST(PasswordCheckBlock, OpensWithTheRightPasswordOnly) {
  const TPasswordCheckBlock stored = MakePasswordCheckBlock(TLDBPassword{"right", kCipherTwofish256});
  // 0 stands for no exception, which means that the password was accepted.
  EXPECT_EQ(NativeErrorOf([&] { VerifyPasswordCheckBlock(kCipherTwofish256, "right", stored); }), 0);
  EXPECT_EQ(NativeErrorOf([&] { VerifyPasswordCheckBlock(kCipherTwofish256, "wrong", stored); }),
            EngineError::IncorrectPassword);
  // An empty password gets no special treatment and fails like any other wrong one.
  EXPECT_EQ(NativeErrorOf([&] { VerifyPasswordCheckBlock(kCipherTwofish256, "", stored); }),
            EngineError::IncorrectPassword);
  // The file's code rules: the same password under another code does not open it.
  EXPECT_EQ(NativeErrorOf([&] { VerifyPasswordCheckBlock(kCipherBlowfish, "right", stored); }),
            EngineError::IncorrectPassword);
}

TEST(PasswordCheckBlock, HoldsEncryptedRandomBytesBelow255AndTheirCrc) {
  const TLDBPassword password{"pw", kCipherDESTriple};
  const TPasswordCheckBlock first = MakePasswordCheckBlock(password);
  const TPasswordCheckBlock second = MakePasswordCheckBlock(password);
  // The content is random, so two blocks for the same password differ. A password therefore cannot
  // be checked by making a new block and comparing; the stored one has to be decrypted.
  EXPECT_NE(first.Block, second.Block);

  // A copy, because DecryptBuffer overwrites its input.
  auto plain = first.Block;
  DecryptBuffer(password.Cipher, plain.data(), kPasswordCheckBlockSize, password.Password);
  // The CRC is taken over the plain bytes with a start value of 0. A wrong password decrypts to
  // other bytes, whose CRC does not match the stored one.
  EXPECT_EQ(EngineCrc32(0, plain.data(), kPasswordCheckBlockSize), first.Crc);
  for (std::uint8_t b : plain) EXPECT_LE(b, 254);
}

TEST(PasswordCheckBlock, WrongPasswordMessage) {
  const TPasswordCheckBlock stored = MakePasswordCheckBlock(TLDBPassword{"a", kCipherRijndael128});
  try {
    VerifyPasswordCheckBlock(kCipherRijndael128, "b", stored);
    FAIL() << "no exception";
  } catch (const ELDBException& e) {
    // The whole text is compared, including the native error number appended to the message.
    EXPECT_STREQ(e.what(), "Cannot open database because incorrect password - Native error: 30445");
  }
}

TEST(PageRegion, KeepsTheCrcOfThePlainBytesAndReadsBack) {
  const Bytes plain = PageSample(kDefaultPageRegion);
  Bytes region = plain;
  // Encrypts in place and returns the CRC of the bytes as they were before. The caller has to keep
  // that value, since DecryptPageRegion needs it to check the result.
  const std::uint32_t crc = EncryptPageRegion(kCipherBlowfish, region.data(), kDefaultPageRegion, "pw");
  EXPECT_EQ(crc, EngineCrc32(0, plain.data(), kDefaultPageRegion));
  EXPECT_NE(region, plain);
  // The last argument is the page number, which appears in the message when the check fails.
  DecryptPageRegion(kCipherBlowfish, region.data(), kDefaultPageRegion, "pw", crc, 7);
  EXPECT_EQ(region, plain);
}

TEST(PageRegion, OneFlippedBitOnDiskFailsTheCrcCheck) {
  Bytes region = PageSample(kDefaultPageRegion);
  const std::uint32_t crc = EncryptPageRegion(kCipherSquare, region.data(), kDefaultPageRegion, "pw");
  // The flipped bit is in the encrypted bytes, and decryption itself does not object to it. It
  // just yields other plain bytes, and the CRC comparison is what raises the error.
  region[1000] ^= 0x08;
  try {
    DecryptPageRegion(kCipherSquare, region.data(), kDefaultPageRegion, "pw", crc, 42);
    FAIL() << "no exception";
  } catch (const ELDBException& e) {
    EXPECT_EQ(e.NativeError(), EngineError::PageChecksumMismatch);
    EXPECT_NE(std::string(e.what()).find("Decrypt page error. Check CRC failed. PageNo: 42"), std::string::npos);
  }
}

TEST(PageRegion, AnotherKeyFailsTheCrcCheck) {
  Bytes region = PageSample(kDefaultPageRegion);
  const std::uint32_t crc = EncryptPageRegion(kCipherRijndael256, region.data(), kDefaultPageRegion, "pw");
  // A wrong password gives the same error as a damaged page, because in both cases all that can be
  // seen is that the CRC of the decrypted bytes differs.
  EXPECT_EQ(
      NativeErrorOf([&] { DecryptPageRegion(kCipherRijndael256, region.data(), kDefaultPageRegion, "other", crc, 1); }),
      EngineError::PageChecksumMismatch);
}

}  // namespace
}  // namespace ldb
