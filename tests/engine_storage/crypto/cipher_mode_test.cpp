/*
 * Checks the cipher modes and the key setup of the storage ciphers by round trips, by a chain
 * worked out step by step and by reading the feedback afterwards. KeyedFromText supplies ciphers
 * that share one key text and start from their own vector, and the tests then compare the data
 * buffer or Feedback(). A cipher carries its feedback from one call into the next, so
 * ResetFeedback has to run between two passes that are meant to start from the same vector. Two
 * parameterized suites repeat the round trip over pairs of cipher and mode, and the MAC checks
 * over the MAC modes.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "dbengine/storage/crypto/cipher_blowfish.h"
#include "dbengine/storage/crypto/cipher_des.h"
#include "dbengine/storage/crypto/cipher_rijndael.h"
#include "dbengine/storage/crypto/cipher_square.h"
#include "dbengine/storage/crypto/cipher_twofish.h"
#include "dbengine/storage/crypto/crypto_bytes.h"
#include "dbengine/storage/crypto/hash_md4.h"

namespace ldb {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes PlainSample(std::size_t size) {
  Bytes bytes(size);
  // Gives 3, 10, 17 and so on modulo 256. Since 7 is odd, a value repeats only after 256 bytes, so
  // neighbouring blocks differ and a swapped or repeated block shows up.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return bytes;
}

std::unique_ptr<TCipher> KeyedFromText(TCipherClass cipherClass, TCipherMode mode) {
  auto cipher = cipherClass();
  // Passing the cipher's own Vector() keeps the all-0xFF start vector. A null pointer would
  // instead replace it with an encrypted block, and the expectations below that start from 0xFF
  // would no longer hold.
  cipher->InitKey("secret", cipher->Vector());
  cipher->SetMode(mode);
  return cipher;
}

struct ModeCase {
  TCipherClass cipherClass;
  TCipherMode mode;
};

class ReversibleModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ReversibleModes, DecryptGivesTheDataBackForLengthsAroundTheBlock) {
  const auto cipher = KeyedFromText(GetParam().cipherClass, GetParam().mode);
  const auto n = static_cast<std::size_t>(cipher->BlockSize());
  // With an 8-byte block the sizes are 0, 1, 7, 8, 9, 15, 16 and 29, which covers empty input, a
  // lone tail, exact blocks and blocks followed by a tail. For ECB only 0, n and 2n get past the
  // next line.
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, n - 1, n, n + 1, 2 * n - 1, 2 * n, 3 * n + 5}) {
    if (GetParam().mode == ModeECB && size % n != 0) continue;  // a partial ECB block is not undone
    const Bytes plain = PlainSample(size);
    Bytes data = plain;
    // Encryption moves the feedback on, so it is reset here for each size and again before
    // decrypting; otherwise decryption would start from a different vector than encryption did.
    cipher->ResetFeedback();
    cipher->EncryptData(data.data(), data.data(), static_cast<std::int32_t>(size));
    // Two empty buffers are always equal, so the inequality can only be asked of real data.
    if (size > 0) {
      EXPECT_NE(data, plain) << "size " << size;
    }
    cipher->ResetFeedback();
    // Encryption ran in place, while decryption writes to a second buffer, so both ways of passing
    // the pointers are exercised.
    Bytes back(size);
    cipher->DecryptData(data.data(), back.data(), static_cast<std::int32_t>(size));
    EXPECT_EQ(back, plain) << "size " << size;
  }
}

std::vector<ModeCase> AllReversibleModes() {
  std::vector<ModeCase> cases;
  for (TCipherClass c : {&CreateCipher<TCipher_Rijndael>, &CreateCipher<TCipher_Blowfish>, &CreateCipher<TCipher_1DES>,
                         &CreateCipher<TCipher_3DES>, &CreateCipher<TCipher_3TDES>, &CreateCipher<TCipher_Twofish>,
                         &CreateCipher<TCipher_Square>}) {
    // Seven ciphers times five modes give 35 cases. The MAC modes are left out because they write
    // no output that could be decrypted.
    for (TCipherMode m : {ModeFeedbackXor, ModeCBC, ModeCFB8, ModeOFB8, ModeECB}) cases.push_back({c, m});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(AllCiphers, ReversibleModes, ::testing::ValuesIn(AllReversibleModes()));

// The mode the engine stores its pages in, computed by hand from the block transform.
TEST(FeedbackXorMode, FollowsItsDefinitionForBlocksAndTail) {
  const auto cipher = KeyedFromText(&CreateCipher<TCipher_Rijndael>, ModeFeedbackXor);
  // 37 bytes make two full blocks and a tail of 5, so both branches of the mode are used.
  const Bytes plain = PlainSample(16 * 2 + 5);
  Bytes expected(plain.size());
  // The feedback starts as the all-0xFF vector that KeyedFromText leaves in the cipher.
  Bytes f(16, 0xFF);
  for (std::size_t at = 0; at + 16 <= plain.size(); at += 16) {
    Bytes block(16);
    // Each full block becomes c = E(p xor f), and then f becomes f xor c. The new feedback thus
    // depends on all earlier output, not just on the last block. The loop runs at 0 and 16 and
    // stops at 32, because 48 exceeds 37.
    XorBytes(plain.data() + at, f.data(), 16, block.data());
    cipher->EncryptBlock(block.data());
    std::copy(block.begin(), block.end(), expected.begin() + static_cast<std::ptrdiff_t>(at));
    XorBytes(block.data(), f.data(), 16, f.data());
  }
  // The tail is not padded: the feedback is encrypted into a key block k, and only its first 5
  // bytes are combined with the 5 remaining ones.
  Bytes k = f;
  cipher->EncryptBlock(k.data());
  XorBytes(plain.data() + 32, k.data(), 5, expected.data() + 32);

  Bytes data = plain;
  cipher->EncryptData(data.data(), data.data(), static_cast<std::int32_t>(data.size()));
  EXPECT_EQ(data, expected);
  // After a tail the feedback takes in all 16 bytes of k, although only 5 of them touched data.
  XorBytes(f.data(), k.data(), 16, f.data());
  EXPECT_EQ(Bytes(cipher->Feedback(), cipher->Feedback() + 16), f);
}

TEST(FeedbackXorMode, ConsecutiveCallsFormOneMessage) {
  const Bytes plain = PlainSample(64);
  const auto whole = KeyedFromText(&CreateCipher<TCipher_Twofish>, ModeFeedbackXor);
  Bytes once = plain;
  whole->EncryptData(once.data(), once.data(), 64);
  const auto pieces = KeyedFromText(&CreateCipher<TCipher_Twofish>, ModeFeedbackXor);
  Bytes twice = plain;
  // The cut at 32 lies on a block boundary. A cut inside a block would run the tail step in the
  // middle of the message and give other bytes.
  pieces->EncryptData(twice.data(), twice.data(), 32);
  pieces->EncryptData(twice.data() + 32, twice.data() + 32, 32);
  EXPECT_EQ(once, twice);
}

TEST(FeedbackXorMode, ShortInputIsAllTailAndRepeatsFromTheSameVector) {
  const auto cipher = KeyedFromText(&CreateCipher<TCipher_Square>, ModeFeedbackXor);
  // 9 bytes are less than one 16-byte block, so no full block is processed and only the tail step
  // runs.
  const Bytes plain = PlainSample(9);
  Bytes first = plain;
  cipher->EncryptData(first.data(), first.data(), 9);
  cipher->ResetFeedback();
  Bytes second = plain;
  cipher->EncryptData(second.data(), second.data(), 9);
  EXPECT_EQ(first, second);
}

class MacModes : public ::testing::TestWithParam<TCipherMode> {};

TEST_P(MacModes, WriteNoOutputAndLeaveTheResultInTheFeedback) {
  const auto cipher = KeyedFromText(&CreateCipher<TCipher_Blowfish>, GetParam());
  // 21 bytes are two 8-byte blocks and a tail of 5, so the tail takes part in the MAC. The 0xEE
  // filling of dest would reveal any write.
  const Bytes plain = PlainSample(21);
  Bytes dest(21, 0xEE);
  cipher->EncryptData(plain.data(), dest.data(), 21);
  EXPECT_EQ(dest, Bytes(21, 0xEE));
  const Bytes mac(cipher->Feedback(), cipher->Feedback() + 8);
  // The feedback started as eight 0xFF bytes, so a MAC equal to them would mean that no data had
  // been absorbed.
  EXPECT_NE(mac, Bytes(8, 0xFF));

  // Decrypting computes the same MAC; other data gives another one.
  cipher->ResetFeedback();
  cipher->DecryptData(plain.data(), dest.data(), 21);
  EXPECT_EQ(Bytes(cipher->Feedback(), cipher->Feedback() + 8), mac);
  Bytes other = plain;
  // One changed bit in the first block has to carry through the later block and the tail into the
  // final feedback.
  other[3] ^= 1;
  cipher->ResetFeedback();
  cipher->EncryptData(other.data(), dest.data(), 21);
  EXPECT_NE(Bytes(cipher->Feedback(), cipher->Feedback() + 8), mac);
}

INSTANTIATE_TEST_SUITE_P(AllMacs, MacModes, ::testing::Values(ModeFeedbackXorMac, ModeCBCMac, ModeCFB8Mac));

TEST(CipherKeySetup, UsingTheCipherBeforeAnyKeyRaisesCodeThree) {
  TCipher_Rijndael cipher;
  Bytes data(16);
  try {
    cipher.EncryptData(data.data(), data.data(), 16);
    FAIL() << "no exception";
  } catch (const ECipherException& e) {
    EXPECT_EQ(e.ErrorCode(), kCipherNotInitialized);
    EXPECT_STREQ(e.what(), "TCipher_Rijndael is not initialized call Init() or InitKey() before.");
  }
  EXPECT_THROW(cipher.DecryptData(data.data(), data.data(), 16), ECipherException);
  EXPECT_THROW(cipher.ProcessBuffer(data.data(), 16, actEncode), ECipherException);
}

TEST(CipherKeySetup, VectorIsOwnAllOnesOrTheEncryptionOfAllOnes) {
  TCipher_Blowfish own;
  // Handing in the cipher's own vector leaves it at all ones, and the feedback starts out equal to
  // it.
  own.InitKey("pass", own.Vector());
  EXPECT_EQ(Bytes(own.Vector(), own.Vector() + 8), Bytes(8, 0xFF));
  EXPECT_EQ(Bytes(own.Feedback(), own.Feedback() + 8), Bytes(8, 0xFF));

  TCipher_Blowfish none;
  none.InitKey("pass", nullptr);
  Bytes expected(8, 0xFF);
  // Both ciphers have the same key, so encrypting eight 0xFF bytes with the first one gives the
  // vector that the second derives when it is passed null.
  own.EncryptBlock(expected.data());
  EXPECT_EQ(Bytes(none.Vector(), none.Vector() + 8), expected);

  const Bytes given = PlainSample(8);
  TCipher_Blowfish caller;
  caller.InitKey("pass", given.data());
  EXPECT_EQ(Bytes(caller.Vector(), caller.Vector() + 8), given);
}

TEST(CipherKeySetup, InitKeyUsesTheKeyHashDigestAndFlagsTheState) {
  TCipher_Rijndael fromText;
  // The hash class is chosen before InitKey, because InitKey is what turns the text into key
  // bytes.
  fromText.SetKeyHashClass(&CreateHash<THash_RipeMD128>);
  fromText.InitKey("password", fromText.Vector());
  EXPECT_TRUE(fromText.GetStateFlag(0));
  EXPECT_TRUE(fromText.GetStateFlag(1));

  THash_RipeMD128 hash;
  hash.DigestOf("password");
  TCipher_Rijndael fromBytes;
  // The 16 digest bytes go in as a raw key; an equal encrypted block shows that InitKey adds no
  // step between digest and key.
  fromBytes.Init(hash.DigestBytes(), 16, fromBytes.Vector());
  Bytes a = PlainSample(16), b = PlainSample(16);
  fromText.EncryptBlock(a.data());
  fromBytes.EncryptBlock(b.data());
  EXPECT_EQ(a, b);

  fromText.WipeState();
  EXPECT_FALSE(fromText.GetStateFlag(0));
  EXPECT_FALSE(fromText.GetStateFlag(1));
}

TEST(CipherKeySetup, ResetFeedbackKeepsTheLastFeedbackInTheWorkBlock) {
  const auto cipher = KeyedFromText(&CreateCipher<TCipher_Rijndael>, ModeCBC);
  Bytes data = PlainSample(32);
  cipher->EncryptData(data.data(), data.data(), 32);
  // Copied before the reset, which puts the vector back into the feedback and leaves the old value
  // in Buffer().
  const Bytes last(cipher->Feedback(), cipher->Feedback() + 16);
  cipher->ResetFeedback();
  EXPECT_EQ(Bytes(cipher->Buffer(), cipher->Buffer() + 16), last);
  EXPECT_EQ(Bytes(cipher->Feedback(), cipher->Feedback() + 16), Bytes(16, 0xFF));
}

}  // namespace
}  // namespace ldb
