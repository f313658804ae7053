/*
 * Checks the MD4 and RIPEMD hash classes against fixed digests, against themselves when the input
 * arrives in pieces, and for digest bytes left in memory after destruction. DigestOf handles a
 * whole text in one call, while the piecewise tests drive Reset, Update and Finish themselves, in
 * that order. Either way the result is read through DigestBytes(), and hex text is used for
 * comparing. Suites that run over several classes receive a factory or function pointer, so each
 * run builds its own object.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "dbengine/storage/crypto/hash_md4.h"
#include "tests/engine_storage/crypto/hex_text.h"

namespace ldb {
namespace {

using test_support::ToHex;

std::string Digest(THash& hash, std::string_view text) {
  hash.DigestOf(text);
  // The length comes from the hash itself: 16 bytes give 32 hex digits and 32 bytes give 64. ToHex
  // writes uppercase, so the expected strings must be uppercase too.
  return ToHex(hash.DigestBytes(), static_cast<std::size_t>(hash.DigestSize()));
}

struct PublishedDigest {
  THashClass hashClass;
  const char* text;
  const char* digest;
};

class PublishedDigests : public ::testing::TestWithParam<PublishedDigest> {};

TEST_P(PublishedDigests, MatchThePublishedValue) {
  const auto hash = GetParam().hashClass();
  EXPECT_EQ(Digest(*hash, GetParam().text), GetParam().digest) << GetParam().text;
}

// The cases below store its c_str() pointer, so the string has to live as long as the tests run.
// With 80 bytes it fills one 64-byte block and leaves 16 for the next, which the shorter texts do
// not do.
const std::string kDigits80 =
    "12345678901234567890123456789012345678901234567890123456789012345678901234567890";

INSTANTIATE_TEST_SUITE_P(
    Md4Rfc1320, PublishedDigests,
    ::testing::Values(PublishedDigest{&CreateHash<THash_MD4>, "", "31D6CFE0D16AE931B73C59D7E0C089C0"},
                      PublishedDigest{&CreateHash<THash_MD4>, "a", "BDE52CB31DE33E46245E05FBDBD6FB24"},
                      PublishedDigest{&CreateHash<THash_MD4>, "abc", "A448017AAF21D8525FC10AE87AA6729D"},
                      PublishedDigest{&CreateHash<THash_MD4>, "message digest", "D9130A8164549FE818874806E1C7014B"},
                      PublishedDigest{&CreateHash<THash_MD4>, "abcdefghijklmnopqrstuvwxyz",
                                      "D79E1C308AA5BBCDEEA8ED63DF412DA9"},
                      PublishedDigest{&CreateHash<THash_MD4>, kDigits80.c_str(), "E33B4DDC9C38F2199C3E7B164FCC0536"}));

INSTANTIATE_TEST_SUITE_P(
    RipeMD128, PublishedDigests,
    ::testing::Values(PublishedDigest{&CreateHash<THash_RipeMD128>, "", "CDF26213A150DC3ECB610F18F6B38B46"},
                      PublishedDigest{&CreateHash<THash_RipeMD128>, "a", "86BE7AFA339D0FC7CFC785E72F578D33"},
                      PublishedDigest{&CreateHash<THash_RipeMD128>, "abc", "C14A12199C66E4BA84636B0F69144C77"},
                      PublishedDigest{&CreateHash<THash_RipeMD128>, "message digest",
                                      "9E327B3D6E523062AFC1132D7DF9D1B8"},
                      PublishedDigest{&CreateHash<THash_RipeMD128>, "abcdefghijklmnopqrstuvwxyz",
                                      "FD2AA607F71DC8F510714922B371834E"},
                      PublishedDigest{&CreateHash<THash_RipeMD128>, kDigits80.c_str(),
                                      "3F45EF194732C2DBB2C4A2C769795FA3"}));

// These texts all fit in one 64-byte block together with their padding; input of several blocks is
// covered by the EveryHash suite.
INSTANTIATE_TEST_SUITE_P(
    RipeMD256, PublishedDigests,
    ::testing::Values(
        PublishedDigest{&CreateHash<THash_RipeMD256>, "",
                        "02BA4C4E5F8ECD1877FC52D64D30E37A2D9774FB1E5D026380AE0168E3C5522D"},
        PublishedDigest{&CreateHash<THash_RipeMD256>, "a",
                        "F9333E45D857F5D90A91BAB70A1EBA0CFB1BE4B0783C9ACFCD883A9134692925"},
        PublishedDigest{&CreateHash<THash_RipeMD256>, "abc",
                        "AFBD6E228B9D8CBBCEF5CA2D03E6DBA10AC0BC7DCBE4680E1E42D2E975459B65"},
        PublishedDigest{&CreateHash<THash_RipeMD256>, "message digest",
                        "87E971759A1CE47A514D5C914C392C9018C7C46BC14465554AFCDF54A5070C0E"},
        PublishedDigest{&CreateHash<THash_RipeMD256>, "abcdefghijklmnopqrstuvwxyz",
                        "649D3034751EA216776BF9A18ACC81BC7896118A5197968782DD1FD97D8D5133"}));

class EveryHash : public ::testing::TestWithParam<THashClass> {};

// Whole blocks are compressed straight from the data and the rest buffered, so every way of
// cutting the input must give the digest of the whole; the lengths cross the padding limit
// of 56 bytes and the block size.
TEST_P(EveryHash, PiecewiseUpdatesGiveTheDigestOfTheWhole) {
  std::string text;
  // The pattern repeats after 57 characters, which does not line up with the 64-byte block, so
  // consecutive blocks differ and a skipped or repeated one changes the digest.
  for (int i = 0; i < 200; ++i) text.push_back(static_cast<char>('A' + i % 57));
  // Padding takes at least 9 bytes, one marker and an 8-byte length. 55 + 9 = 64 still fits into
  // one block and 56 needs another; 119 and 120 are the same pair for two blocks.
  for (std::size_t length : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 128u, 200u}) {
    const auto reference = GetParam()();
    const std::string whole = Digest(*reference, std::string_view(text).substr(0, length));
    // Pieces of 1 and 7 fill the buffer slowly, 55 straddles block ends, 64 arrives as whole
    // blocks and 65 leaves one more byte over each time.
    for (std::int32_t piece : {1, 7, 55, 64, 65}) {
      const auto hash = GetParam()();
      hash->Reset();
      for (std::size_t at = 0; at < length; at += static_cast<std::size_t>(piece)) {
        // The last piece is cut to what is left: 200 bytes in pieces of 64 are 64, 64, 64 and 8.
        hash->Update(text.data() + at, std::min<std::int32_t>(piece, static_cast<std::int32_t>(length - at)));
      }
      hash->Finish();
      EXPECT_EQ(ToHex(hash->DigestBytes(), static_cast<std::size_t>(hash->DigestSize())), whole)
          << "length " << length << ", pieces of " << piece;
    }
  }
}

TEST_P(EveryHash, UpdateWithoutBytesChangesNothing) {
  const auto plain = GetParam()();
  const std::string expected = Digest(*plain, "abc");
  const auto hash = GetParam()();
  hash->Reset();
  // Neither a zero nor a negative size may absorb bytes or alter the counted length. The length is
  // part of the padding, so even a miscount without any data would change the digest.
  hash->Update("xyz", 0);
  hash->Update("xyz", -5);
  hash->Update("abc", 3);
  hash->Finish();
  EXPECT_EQ(ToHex(hash->DigestBytes(), static_cast<std::size_t>(hash->DigestSize())), expected);
}

TEST_P(EveryHash, UpdateAfterFinishContinuesFromTheDigest) {
  const auto continued = GetParam()();
  continued->DigestOf("abc");
  // No Reset comes before this call, so hashing goes on from the state that Finish left. The
  // result is neither the digest of "def" nor that of "abcdef", which is why a new message fed
  // through Update has to begin with Reset.
  continued->Update("def", 3);
  continued->Finish();
  const std::string afterContinuing = ToHex(continued->DigestBytes(), static_cast<std::size_t>(continued->DigestSize()));
  const auto fresh = GetParam()();
  EXPECT_NE(afterContinuing, Digest(*fresh, "def"));
  EXPECT_NE(afterContinuing, Digest(*fresh, "abcdef"));
}

INSTANTIATE_TEST_SUITE_P(Md4Family, EveryHash,
                         ::testing::Values(&CreateHash<THash_MD4>, &CreateHash<THash_RipeMD128>,
                                           &CreateHash<THash_RipeMD256>));

// The bytes where the digest stood, read from the storage after the hash was destroyed.
template <class Hash>
std::vector<std::uint8_t> DigestLeftAfterDestruction() {
  // The hash is built inside a local array, so its bytes can still be read once the object is
  // gone. The alignment must be that of the class for placement new to be valid.
  alignas(Hash) unsigned char storage[sizeof(Hash)];
  auto* hash = new (storage) Hash;
  hash->DigestOf("password");
  // The offset has to be taken while the object is alive, and it relies on the digest being stored
  // inside the object rather than on the heap.
  const std::ptrdiff_t offset = hash->DigestBytes() - storage;
  const auto size = static_cast<std::size_t>(hash->DigestSize());
  // Placement new needs an explicit destructor call; nothing is freed, because the storage belongs
  // to the function.
  hash->~Hash();
  return {storage + offset, storage + offset + size};
}

struct DestroyedDigestCase {
  const char* name;
  // Each case points to one instantiation of the template, which lets a single test body serve
  // different hash types.
  std::vector<std::uint8_t> (*digestLeft)();
  std::size_t digestSize;
};

class DestroyedHash : public ::testing::TestWithParam<DestroyedDigestCase> {};

TEST_P(DestroyedHash, LeavesNoDigestByteBehind) {
  const std::vector<std::uint8_t> left = GetParam().digestLeft();
  // The vectors are equal only if their lengths match as well, so a digest of unexpected size
  // fails here too.
  EXPECT_EQ(left, std::vector<std::uint8_t>(GetParam().digestSize, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Md4Family, DestroyedHash,
    ::testing::Values(DestroyedDigestCase{"Md4", &DigestLeftAfterDestruction<THash_MD4>, 16},
                      DestroyedDigestCase{"RipeMD128", &DigestLeftAfterDestruction<THash_RipeMD128>, 16},
                      DestroyedDigestCase{"RipeMD256", &DigestLeftAfterDestruction<THash_RipeMD256>, 32}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HashDigestSize, IsSixteenOrThirtyTwoBytes) {
  EXPECT_EQ(THash_MD4().DigestSize(), 16);
  EXPECT_EQ(THash_RipeMD128().DigestSize(), 16);
  EXPECT_EQ(THash_RipeMD256().DigestSize(), 32);
}

}  // namespace
}  // namespace ldb
