#pragma once
// The block cipher base of the cipher library: owns a cipher's key schedule, initialisation
// vector, feedback value and work block, turns a key text into key bytes through a hash, and
// encrypts or decrypts data of any length in one of eight modes. Consecutive EncryptData or
// DecryptData calls continue from the feedback value, so they form one message until
// ResetFeedback starts a new one from the vector.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/storage/crypto/hash.h"
#include "dbengine/storage/crypto/protection.h"

namespace ldb {

class ECipherException : public std::runtime_error {
public:
  ECipherException(std::int32_t errorCode, const std::string& message)
      : std::runtime_error(message), errorCode_(errorCode) {}
  std::int32_t ErrorCode() const noexcept { return errorCode_; }

private:
  std::int32_t errorCode_;
};

[[noreturn]] void RaiseCipherError(std::int32_t code, const std::string& message);

// The error code of a cipher used before its key setup.
inline constexpr std::int32_t kCipherNotInitialized = 3;

// How data longer or shorter than a block is processed. n is the block size, F the feedback
// value (starting as the vector), E and D the block transforms; a tail is a final partial block.
enum TCipherMode : std::uint8_t {
  ModeFeedbackXor = 0,     // C = E(P xor F), F = C xor F; tail: xor with E(F)
  ModeCBC = 1,             // C = E(P xor F), F = C; tail as ModeFeedbackXor
  ModeCFB8 = 2,            // byte-wise cipher feedback
  ModeOFB8 = 3,            // byte-wise output feedback
  ModeECB = 4,             // every block on its own
  ModeFeedbackXorMac = 5,  // no output; the result is the final feedback
  ModeCBCMac = 6,          // no output; the result is the final feedback
  ModeCFB8Mac = 7,         // no output; the result is the final feedback
};

// Block size, largest key and bytes of key schedule of a cipher class.
struct TCipherGeometry {
  std::int32_t BlockSize;
  std::int32_t KeySize;
  std::int32_t ScheduleSize;
};

// The hash that turns key texts into key bytes unless a cipher is given another.
THashClass DefaultKeyHashClass();

class TCipher : public TProtection {
public:
  ~TCipher() override;

  // The class name, as error messages give it.
  virtual std::string_view ClassName() const = 0;

  TCipherMode Mode() const { return mode_; }
  void SetMode(TCipherMode mode) { mode_ = mode; }
  std::int32_t BlockSize() const { return geometry_.BlockSize; }
  std::int32_t KeySize() const { return geometry_.KeySize; }

  // Keys the cipher from a text: the key hash's digest of the text's bytes (no terminator),
  // cut to the key size, goes to Init; the digest is then enciphered in place so that no
  // plain key stays in the hash object.
  void InitKey(std::string_view text, const std::uint8_t* vector);
  // Key setup from `size` key bytes (cut to the key size; a negative size counts as 0).
  // `vector`: BlockSize bytes of initialisation vector, or null for the block encryption of
  // all 0xFF bytes under the new key. Vector() itself may be passed, leaving it all 0xFF.
  void Init(const void* key, std::int32_t size, const std::uint8_t* vector);

  // Size bytes from source into dest in the current mode; the two may be the same area.
  // ECipherException kCipherNotInitialized before a key setup.
  void EncryptData(const void* source, void* dest, std::int32_t size);
  void DecryptData(const void* source, void* dest, std::int32_t size);

  // One block in place with the current schedule.
  virtual void EncryptBlock(std::uint8_t* block) const = 0;
  virtual void DecryptBlock(std::uint8_t* block) const = 0;

  // Starts a new message from the vector; the last feedback stays readable in Buffer().
  void ResetFeedback();
  // Back to the state after construction: flags clear, vector and feedback all 0xFF, work
  // block and schedule zero.
  void WipeState();

  // Bit 0: keyed from a text by InitKey; bit 1: a key schedule and a vector are in place.
  bool GetStateFlag(int bit) const { return (stateFlags_ & (1 << bit)) != 0; }
  void SetStateFlag(int bit, bool value);

  THash& KeyHash();
  THashClass HashClass() const { return hashClass_; }
  // A different class releases the current hash object; null means DefaultKeyHashClass.
  void SetKeyHashClass(THashClass hashClass);

  std::uint8_t* Vector() { return vector_.data(); }
  const std::uint8_t* Feedback() const { return feedback_.data(); }
  const std::uint8_t* Buffer() const { return buffer_.data(); }

  // Protection actions: actDecode decrypts, every other action encrypts; actDigest leaves the
  // feedback alone, actWipe scrambles it, the others start from the vector.
  void StartProcessing(TProtectionAction action) override;
  void FinishProcessing(TProtectionAction action) override;
  void ProcessChunk(std::uint8_t* buffer, std::int32_t size, TProtectionAction action) override;

protected:
  TCipher(const TCipherGeometry& geometry, std::shared_ptr<TProtection> next);

  // Init runs StartKeySetup, the class's own SetupSchedule and FinishKeySetup.
  // StartKeySetup wipes the state (the cipher is no longer initialised) and cuts `size` to
  // 0..KeySize() without a report.
  void StartKeySetup(std::int32_t& size);
  // Builds the class's key schedule from `size` key bytes (already cut to the key size).
  virtual void SetupSchedule(const std::uint8_t* key, std::int32_t size) = 0;
  // Puts the vector in place (see Init), starts the feedback from it and marks the cipher
  // initialised.
  void FinishKeySetup(const std::uint8_t* vector);

  std::uint32_t* ScheduleWords() { return schedule_.data(); }
  const std::uint32_t* ScheduleWords() const { return schedule_.data(); }

private:
  void RequireInitialized() const;
  void ApplyProcessingStart(TProtectionAction action);
  // The work block becomes E(F).
  void EncryptFeedbackIntoBuffer();
  void ApplyECB(const std::uint8_t* in, std::uint8_t* out, std::int32_t size,
                void (TCipher::*blockFunction)(std::uint8_t*) const);
  void ShiftFeedbackIn(std::uint8_t byte);

  TCipherMode mode_ = ModeFeedbackXor;
  std::shared_ptr<THash> hashObject_;
  THashClass hashClass_;
  TCipherGeometry geometry_;
  std::vector<std::uint8_t> buffer_;
  std::vector<std::uint8_t> vector_;
  std::vector<std::uint8_t> feedback_;
  std::vector<std::uint32_t> schedule_;  // ScheduleSize bytes
  std::int32_t stateFlags_ = 0;
};

// A cipher class: makes a new, unkeyed cipher object of one kind.
using TCipherClass = std::unique_ptr<TCipher> (*)();

template <class Cipher>
std::unique_ptr<TCipher> CreateCipher() {
  return std::make_unique<Cipher>();
}

}  // namespace ldb
