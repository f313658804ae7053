/*
 * Runs data of varying length through a block cipher whose schedule setup and block transforms
 * come from a derived class. Key setup wipes the old state, has the derived class fill the
 * schedule, then puts vector and feedback in place; until that is done, EncryptData and
 * DecryptData throw. In the feedback modes each call goes on from the feedback the previous one
 * left, so in the block modes a message may be split only at block boundaries if the result is to
 * stay the same. The protection callbacks drive these same two methods on chunks in place.
 */
#include "dbengine/storage/crypto/cipher.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "dbengine/storage/crypto/crypto_bytes.h"
#include "dbengine/storage/crypto/hash_md4.h"

namespace ldb {

namespace {

constexpr int kKeyedFromText = 0;
constexpr int kInitialized = 1;
// Sizes the stack blocks in EncryptData and DecryptData, so a derived cipher's BlockSize must not
// exceed 32.
constexpr std::size_t kLargestBlock = 32;

}  // namespace

void RaiseCipherError(std::int32_t code, const std::string& message) { throw ECipherException(code, message); }

// Keys made from text depend on this hash, so data enciphered under the default needs the same one
// to be read back.
THashClass DefaultKeyHashClass() { return &CreateHash<THash_RipeMD256>; }

// The schedule is held as 32-bit words: Blowfish's 4168 bytes become 1042 words. ScheduleSize has
// to be a multiple of 4, since the division drops a remainder.
TCipher::TCipher(const TCipherGeometry& geometry, std::shared_ptr<TProtection> next)
    : TProtection(std::move(next)),
      hashClass_(DefaultKeyHashClass()),
      geometry_(geometry),
      buffer_(static_cast<std::size_t>(geometry.BlockSize)),
      vector_(static_cast<std::size_t>(geometry.BlockSize)),
      feedback_(static_cast<std::size_t>(geometry.BlockSize)),
      schedule_(static_cast<std::size_t>(geometry.ScheduleSize) / sizeof(std::uint32_t)) {
  WipeState();
}

TCipher::~TCipher() { WipeState(); }

void TCipher::SetStateFlag(int bit, bool value) {
  if (value) {
    stateFlags_ |= 1 << bit;
  } else {
    stateFlags_ &= ~(1 << bit);
  }
}

// The last pass decides what is left behind, and FinishKeySetup relies on the vector being all
// 0xFF.
void TCipher::WipeState() {
  SetStateFlag(kKeyedFromText, false);
  SetStateFlag(kInitialized, false);
  const std::size_t scheduleBytes = schedule_.size() * sizeof(std::uint32_t);
  for (std::uint8_t pattern : {std::uint8_t{0xAA}, std::uint8_t{0x55}}) {
    WipeBytes(vector_.data(), vector_.size(), pattern);
    WipeBytes(feedback_.data(), feedback_.size(), pattern);
    WipeBytes(buffer_.data(), buffer_.size(), pattern);
    WipeBytes(schedule_.data(), scheduleBytes, pattern);
  }
  WipeBytes(vector_.data(), vector_.size(), 0xFF);
  WipeBytes(feedback_.data(), feedback_.size(), 0xFF);
  WipeBytes(buffer_.data(), buffer_.size(), 0x00);
  WipeBytes(schedule_.data(), scheduleBytes, 0x00);
}

THash& TCipher::KeyHash() {
  if (!hashObject_) hashObject_ = (hashClass_ ? hashClass_ : DefaultKeyHashClass())();
  return *hashObject_;
}

void TCipher::SetKeyHashClass(THashClass hashClass) {
  // Null is resolved before the comparison, so passing null while the default is in use keeps the
  // existing hash object.
  if (hashClass == nullptr) hashClass = DefaultKeyHashClass();
  if (hashClass == hashClass_) return;
  hashObject_.reset();
  hashClass_ = hashClass;
}

// The key is the front of the digest: a 32-byte digest goes whole into Blowfish, whose limit is 56
// bytes. Running the digest through EncryptData moves the feedback, hence the reset, and the flag
// is set last because the wipe inside Init clears it.
void TCipher::InitKey(std::string_view text, const std::uint8_t* vector) {
  THash& hash = KeyHash();
  hash.DigestOf(text);
  Init(hash.DigestBytes(), std::min(hash.DigestSize(), KeySize()), vector);
  EncryptData(hash.DigestBytes(), hash.DigestBytes(), hash.DigestSize());
  ResetFeedback();
  SetStateFlag(kKeyedFromText, true);
}

// The key is read after the state has been wiped, so it must not point into the cipher's own
// buffers. StartKeySetup changes `size` by reference, and SetupSchedule gets the clamped value.
void TCipher::Init(const void* key, std::int32_t size, const std::uint8_t* vector) {
  StartKeySetup(size);
  SetupSchedule(static_cast<const std::uint8_t*>(key), size);
  FinishKeySetup(vector);
}

void TCipher::StartKeySetup(std::int32_t& size) {
  WipeState();
  size = std::clamp(size, 0, KeySize());
}

void TCipher::FinishKeySetup(const std::uint8_t* vector) {
  // The wipe left the vector all 0xFF, which is what a caller passing Vector() itself gets.
  if (vector == nullptr) {
    EncryptBlock(vector_.data());
  } else if (vector != vector_.data()) {
    std::copy_n(vector, vector_.size(), vector_.begin());
  }
  feedback_ = vector_;
  SetStateFlag(kInitialized, true);
}

void TCipher::ResetFeedback() {
  // A second reset in a row changes nothing, so the final feedback that the first one saved in
  // buffer_ is not overwritten by the vector.
  if (feedback_ == vector_) return;
  buffer_ = feedback_;
  feedback_ = vector_;
}

void TCipher::RequireInitialized() const {
  if (!GetStateFlag(kInitialized)) {
    RaiseCipherError(kCipherNotInitialized,
                     std::string(ClassName()) + " is not initialized call Init() or InitKey() before.");
  }
}

// Encrypts a copy, because the callers still need F itself to shift or xor afterwards.
void TCipher::EncryptFeedbackIntoBuffer() {
  buffer_ = feedback_;
  EncryptBlock(buffer_.data());
}

void TCipher::ShiftFeedbackIn(std::uint8_t byte) {
  // With 8 bytes, positions 1 to 7 move to 0 to 6 and the new byte lands in 7. The ranges overlap,
  // hence memmove.
  std::memmove(feedback_.data(), feedback_.data() + 1, feedback_.size() - 1);
  feedback_.back() = byte;
}

void TCipher::EncryptData(const void* source, void* dest, std::int32_t size) {
  RequireInitialized();
  const auto* in = static_cast<const std::uint8_t*>(source);
  auto* out = static_cast<std::uint8_t*>(dest);
  const std::int32_t n = BlockSize();
  std::uint8_t* f = feedback_.data();
  std::array<std::uint8_t, kLargestBlock> block{};
  std::int32_t done = 0;

  switch (mode_) {
    case ModeCFB8:
    case ModeOFB8:
    case ModeCFB8Mac:
      // Each data byte costs a whole block encryption, of which only the first byte is used. OFB8
      // feeds that byte back, the CFB8 modes feed back the ciphertext byte.
      for (; done < size; ++done) {
        EncryptFeedbackIntoBuffer();
        const std::uint8_t k = buffer_[0];
        const auto c = static_cast<std::uint8_t>(in[done] ^ k);
        if (mode_ != ModeCFB8Mac) out[done] = c;
        ShiftFeedbackIn(mode_ == ModeOFB8 ? k : c);
      }
      return;
    case ModeECB:
      ApplyECB(in, out, size, &TCipher::EncryptBlock);
      return;
    default:
      break;
  }

  // The block-feedback modes and their MACs.
  for (; done + n <= size; done += n) {
    XorBytes(in + done, f, n, block.data());
    EncryptBlock(block.data());
    switch (mode_) {
      case ModeFeedbackXor:
        std::memcpy(out + done, block.data(), static_cast<std::size_t>(n));
        XorBytes(block.data(), f, n, f);
        break;
      case ModeCBC:
        std::memcpy(out + done, block.data(), static_cast<std::size_t>(n));
        std::memcpy(f, block.data(), static_cast<std::size_t>(n));
        break;
      case ModeFeedbackXorMac:
        XorBytes(block.data(), f, n, f);
        break;
      default:  // ModeCBCMac
        std::memcpy(f, block.data(), static_cast<std::size_t>(n));
        break;
    }
  }
  // With 20 bytes and 8-byte blocks, done is 16 here and 4 bytes remain. F becomes F xor E(F)
  // without using the tail, so encryption and decryption end on the same feedback.
  if (done < size) {
    EncryptFeedbackIntoBuffer();
    if (mode_ == ModeFeedbackXor || mode_ == ModeCBC) XorBytes(in + done, buffer_.data(), size - done, out + done);
    XorBytes(f, buffer_.data(), n, f);
  }
}

// Whole blocks go through the given block function; a short tail is always
// passed through the encryption, in both directions, as stored data expects.
void TCipher::ApplyECB(const std::uint8_t* in, std::uint8_t* out, std::int32_t size,
                       void (TCipher::*blockFunction)(std::uint8_t*) const) {
  const std::int32_t n = BlockSize();
  std::int32_t done = 0;
  for (; done + n <= size; done += n) {
    std::memmove(out + done, in + done, static_cast<std::size_t>(n));
    (this->*blockFunction)(out + done);
  }
  if (done < size) {
    std::memcpy(buffer_.data(), in + done, static_cast<std::size_t>(size - done));
    EncryptBlock(buffer_.data());
    std::memcpy(out + done, buffer_.data(), static_cast<std::size_t>(size - done));
  }
}

void TCipher::DecryptData(const void* source, void* dest, std::int32_t size) {
  RequireInitialized();
  const auto* in = static_cast<const std::uint8_t*>(source);
  auto* out = static_cast<std::uint8_t*>(dest);
  const std::int32_t n = BlockSize();
  std::uint8_t* f = feedback_.data();
  std::array<std::uint8_t, kLargestBlock> cipherBlock{};
  std::int32_t done = 0;

  switch (mode_) {
    case ModeFeedbackXorMac:
    case ModeCBCMac:
    case ModeCFB8Mac:
    case ModeOFB8:
      // A MAC is always computed forwards; output feedback is its own inverse.
      EncryptData(source, dest, size);
      return;
    case ModeCFB8:
      for (; done < size; ++done) {
        EncryptFeedbackIntoBuffer();
        // Saved first, since writing out[done] destroys the ciphertext byte when source and dest
        // are the same area.
        const std::uint8_t c = in[done];
        ShiftFeedbackIn(c);
        out[done] = static_cast<std::uint8_t>(c ^ buffer_[0]);
      }
      return;
    case ModeECB:
      ApplyECB(in, out, size, &TCipher::DecryptBlock);
      return;
    default:
      break;
  }

  // ModeFeedbackXor and ModeCBC.
  for (; done + n <= size; done += n) {
    // The ciphertext is kept aside because the in-place decryption overwrites it, yet the next
    // feedback is made from it.
    std::memcpy(cipherBlock.data(), in + done, static_cast<std::size_t>(n));
    std::memcpy(out + done, cipherBlock.data(), static_cast<std::size_t>(n));
    DecryptBlock(out + done);
    XorBytes(out + done, f, n, out + done);
    if (mode_ == ModeFeedbackXor) {
      XorBytes(cipherBlock.data(), f, n, f);
    } else {
      std::memcpy(f, cipherBlock.data(), static_cast<std::size_t>(n));
    }
  }
  if (done < size) {
    // The tail was xored with E(F), so the same encryption, not DecryptBlock, undoes it.
    EncryptFeedbackIntoBuffer();
    XorBytes(in + done, buffer_.data(), size - done, out + done);
    XorBytes(f, buffer_.data(), n, f);
  }
}

// Runs at both ends of processing. At the finish, the reset also moves the final feedback into
// buffer_, where Buffer() can read it.
void TCipher::ApplyProcessingStart(TProtectionAction action) {
  if (action == actDigest) return;
  if (action == actWipe) {
    SeededScramble(TimeSeed(), feedback_.data(), BlockSize());
  } else {
    ResetFeedback();
  }
}

void TCipher::StartProcessing(TProtectionAction action) {
  RequireInitialized();
  ApplyProcessingStart(action);
  TProtection::StartProcessing(action);
}

void TCipher::FinishProcessing(TProtectionAction action) {
  TProtection::FinishProcessing(action);
  ApplyProcessingStart(action);
}

// Decoding decrypts before the base class sees the chunk, other actions encrypt after it, so the
// two directions mirror each other.
void TCipher::ProcessChunk(std::uint8_t* buffer, std::int32_t size, TProtectionAction action) {
  if (action == actDecode) {
    if (IsEnabled(actDecode)) DecryptData(buffer, buffer, size);
    TProtection::ProcessChunk(buffer, size, action);
    return;
  }
  TProtection::ProcessChunk(buffer, size, action);
  if (IsEnabled(action)) EncryptData(buffer, buffer, size);
}

}  // namespace ldb
