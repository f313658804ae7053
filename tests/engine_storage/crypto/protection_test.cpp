/*
 * Checks how protection objects are chained, fed in chunks and closed after a failure, then runs a
 * keyed Rijndael cipher and a RipeMD-256 hash through the string, stream and file entry points. A
 * recording subclass logs its calls, so the chain and chunk tests compare logs instead of data.
 * The cipher tests take a newly keyed object from one helper, and the file tests work in a folder
 * that their fixture creates before a test and removes after it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "dbengine/storage/crypto/cipher_rijndael.h"
#include "dbengine/storage/crypto/hash_md4.h"

namespace ldb {
namespace {

// Records the calls it receives and can fail in its chunk step.
class RecordingProtection : public TProtection {
public:
  using TProtection::TProtection;
  void StartProcessing(TProtectionAction action) override {
    // The entry is logged before the base call, so it is there even when that call throws.
    calls.push_back("start");
    TProtection::StartProcessing(action);
  }
  void FinishProcessing(TProtectionAction action) override {
    calls.push_back("finish");
    TProtection::FinishProcessing(action);
  }
  void ProcessChunk(std::uint8_t* buffer, std::int32_t size, TProtectionAction action) override {
    calls.push_back("chunk " + std::to_string(size));
    // Throws after logging and before the base call, so a failed chunk shows in the log although
    // its bytes were not processed.
    if (failChunks) throw EProtection("chunk failed");
    TProtection::ProcessChunk(buffer, size, action);
  }
  std::vector<std::string> calls;
  bool failChunks = false;
};

TEST(ProtectionChain, RefusesACycleAndKeepsTheOldNext) {
  auto a = std::make_shared<RecordingProtection>();
  auto b = std::make_shared<RecordingProtection>(a);
  auto c = std::make_shared<RecordingProtection>();
  // The chain is now b -> a -> c, which is why linking c to b would close a ring.
  a->SetNextProtection(c);
  try {
    c->SetNextProtection(b);  // c -> b -> a -> c
    FAIL() << "no exception";
  } catch (const EProtection& e) {
    EXPECT_STREQ(e.what(), "Circular Protection detected, Protection Object is invalid.");
  }
  // The refused call must leave c as it was, without a next object.
  EXPECT_EQ(c->NextProtection(), nullptr);
  // An object set as its own next is the shortest ring; a keeps c after the refusal.
  EXPECT_THROW(a->SetNextProtection(a), EProtection);
  EXPECT_EQ(a->NextProtection(), c);
  // A null next is accepted and cuts the link from a to c, so the chain from b now ends at a.
  a->SetNextProtection(nullptr);
  a.reset();
  c->SetNextProtection(b);  // no cycle any more once a lets go of c
  EXPECT_EQ(c->NextProtection(), b);
}

TEST(ProtectionChain, PassesEveryStepOnToTheNext) {
  auto next = std::make_shared<RecordingProtection>();
  RecordingProtection first(next);
  std::uint8_t data[10] = {};
  // The result is the number of bytes processed; ten bytes fit into one chunk, hence the single
  // chunk entry.
  EXPECT_EQ(first.ProcessBuffer(data, 10, actEncode), 10);
  const std::vector<std::string> expected = {"start", "chunk 10", "finish"};
  EXPECT_EQ(first.calls, expected);
  EXPECT_EQ(next->calls, expected);
}

TEST(ProtectionProcessing, FinishRunsAlsoWhenAChunkFails) {
  RecordingProtection protection;
  protection.failChunks = true;
  std::uint8_t data[4] = {};
  EXPECT_THROW(protection.ProcessBuffer(data, 4, actEncode), EProtection);
  EXPECT_EQ(protection.calls.back(), "finish");

  // Without this, the "finish" left by the buffer run would satisfy the stream check below.
  protection.calls.clear();
  std::stringstream stream("abcdef");
  EXPECT_THROW(protection.ProcessStream(&stream, nullptr, -1, actEncode), EProtection);
  EXPECT_EQ(protection.calls.back(), "finish");
}

TEST(ProtectionProcessing, StreamsGoThroughInPiecesOf4096Bytes) {
  RecordingProtection protection;
  std::stringstream stream(std::string(10000, 'x'));
  protection.ProcessStream(&stream, nullptr, -1, actDigest);
  // 10000 = 4096 + 4096 + 1808, with one start and one finish around all the pieces.
  const std::vector<std::string> expected = {"start", "chunk 4096", "chunk 4096", "chunk 1808", "finish"};
  EXPECT_EQ(protection.calls, expected);
}

// Each call builds a new object with the same key, so one cipher can decrypt what another
// encrypted, as the file test requires.
std::shared_ptr<TCipher_Rijndael> KeyedCipher() {
  auto cipher = std::make_shared<TCipher_Rijndael>();
  cipher->InitKey("stream key", cipher->Vector());
  return cipher;
}

TEST(CipherProtection, StringEncodeAndDecodeRoundTripInEveryTextFormat) {
  const auto cipher = KeyedCipher();
  const std::string plain = "A message longer than one block, with a tail";
  // These are upper and lower case hexadecimal, MIME Base64, UU and XX.
  for (std::int32_t format : {16, 1016, 4196, 21845, 22616}) {
    // The one cipher is used for all formats without being keyed again, so each call has to start
    // from the same state as the one before.
    const std::string text = cipher->ProcessString(plain, actEncode, format);
    EXPECT_NE(text, plain) << format;
    EXPECT_EQ(cipher->ProcessString(text, actDecode, format), plain) << format;
  }
}

TEST(CipherProtection, InPlaceAndSeparateStreamsGiveTheSameBytes) {
  const auto cipher = KeyedCipher();
  // 5000 bytes need two pieces, 4096 and 904, so both ways must also join the pieces alike.
  const std::string plain(5000, 'q');
  std::stringstream inPlace(plain);
  cipher->ProcessStream(&inPlace, nullptr, -1, actEncode);
  std::stringstream source(plain);
  std::stringstream dest;
  cipher->ProcessStream(&source, &dest, -1, actEncode);
  EXPECT_EQ(inPlace.str(), dest.str());
  EXPECT_EQ(source.str(), plain);
  EXPECT_NE(dest.str(), plain);
}

class ProtectionFiles : public ::testing::Test {
protected:
  void SetUp() override {
    // The test name is part of the folder name, so two tests of this fixture do not share files.
    folder_ = std::filesystem::temp_directory_path() /
              ("ldb_protection_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Write(const std::string& name, const std::string& content) {
    const auto path = (folder_ / name).string();
    // The temporary stream closes at the end of this statement, so the content is in the file
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  static std::string Read(const std::string& path) {
    // A file that cannot be opened reads as an empty string; the comparisons in the tests have to
    // reveal it.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  std::filesystem::path folder_;
};

TEST_F(ProtectionFiles, EncryptsIntoANewFileOrInPlaceAndDecryptsBack) {
  const std::string plain(6000, 'z');
  const std::string source = Write("plain.bin", plain);
  const std::string copy = (folder_ / "cipher.bin").string();
  KeyedCipher()->ProcessFile(source, copy, actEncode);
  EXPECT_EQ(Read(source), plain);
  // The cipher text is as long as the plain text: nothing is added in front or behind.
  EXPECT_EQ(Read(copy).size(), plain.size());

  KeyedCipher()->ProcessFile(source, "  ", actEncode);  // a blank destination: in place
  EXPECT_EQ(Read(source), Read(copy));
  // Naming the source as its own destination also works in place.
  KeyedCipher()->ProcessFile(source, source, actDecode);
  EXPECT_EQ(Read(source), plain);
}

TEST_F(ProtectionFiles, DigestOfAFileEqualsTheDigestOfItsBytes) {
  const std::string content(9000, 'd');
  const std::string source = Write("data.bin", content);
  auto hash = std::make_shared<THash_RipeMD256>();
  hash->ProcessFile(source, "", actDigest);
  // The digest is copied out as 32 bytes, which are 256 bits.
  const std::vector<std::uint8_t> fromFile(hash->DigestBytes(), hash->DigestBytes() + 32);
  THash_RipeMD256 direct;
  direct.DigestOf(content);
  EXPECT_EQ(fromFile, std::vector<std::uint8_t>(direct.DigestBytes(), direct.DigestBytes() + 32));
  // With the digest action an empty destination leaves the source unchanged, unlike encoding in
  // place.
  EXPECT_EQ(Read(source), content);
}

TEST_F(ProtectionFiles, AMissingSourceIsReported) {
  EXPECT_THROW(KeyedCipher()->ProcessFile((folder_ / "missing.bin").string(), "", actEncode), EProtection);
}

}  // namespace
}  // namespace ldb
