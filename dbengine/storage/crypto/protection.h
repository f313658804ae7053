#pragma once
// The base of every cipher and hash of the engine's cipher library. A protection object works
// on data in place and can hand every piece on to a further protection object, so that a
// cipher and a hash (or two ciphers) form a pipeline.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ldb {

class EProtection : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// What a pass over the data does; ciphers and hashes give each action its meaning.
enum TProtectionAction : std::uint8_t {
  actEncode = 0,
  actDecode = 1,
  actScramble = 2,
  actDigest = 3,
  actWipe = 4,
};

// A set of actions, one bit per action (bits 0-4).
using TProtectionActions = std::uint8_t;
inline constexpr TProtectionActions kAllProtectionActions = 0x1F;
constexpr TProtectionActions ActionBit(TProtectionAction action) {
  return static_cast<TProtectionActions>(1u << action);
}

// Told the position and the maximum while a stream is processed; none is set by the engine.
using TProgressHandler = std::function<void(const void* sender, std::int64_t current, std::int64_t maximum)>;
extern TProgressHandler ProgressHandler;
void ReportProgress(const void* sender, std::int64_t current, std::int64_t maximum);

class TProtection {
public:
  explicit TProtection(std::shared_ptr<TProtection> next = nullptr);
  virtual ~TProtection() = default;
  TProtection(const TProtection&) = delete;
  TProtection& operator=(const TProtection&) = delete;

  const std::shared_ptr<TProtection>& NextProtection() const { return next_; }
  // Refuses, with EProtection, a protection whose own chain leads back to this object; the
  // old next protection then stays.
  void SetNextProtection(std::shared_ptr<TProtection> next);

  TProtectionActions EnabledActions() const { return enabledActions_; }
  void SetEnabledActions(TProtectionActions actions) { enabledActions_ = actions; }
  bool IsEnabled(TProtectionAction action) const { return (enabledActions_ & ActionBit(action)) != 0; }

  // In the base they only pass the call on to the next protection.
  virtual void StartProcessing(TProtectionAction action);
  virtual void FinishProcessing(TProtectionAction action);
  virtual void ProcessChunk(std::uint8_t* buffer, std::int32_t size, TProtectionAction action);

  // Processes `size` bytes of `source` from its position (a negative size: the whole source
  // from position 0) into `dest` at its position, in pieces of 4096 bytes; no `dest` means in
  // place. For actDigest nothing is written. The finish step runs also when a step fails.
  void ProcessStream(std::iostream* source, std::iostream* dest, std::int32_t size, TProtectionAction action);
  // Processes a whole file into another, or in place when the names are equal (ignoring
  // case) or the destination name is blank and the action is not actDigest.
  void ProcessFile(const std::string& sourceName, const std::string& destName, TProtectionAction action);
  // Processes the bytes of `text` (for actDecode: the bytes the text encodes in the format);
  // the result is the processed bytes for actDecode and their text in the format otherwise.
  std::string ProcessString(std::string_view text, TProtectionAction action, std::int32_t formatId);
  // Start, one chunk over the whole buffer, finish (also when the chunk step fails).
  std::int32_t ProcessBuffer(std::uint8_t* buffer, std::int32_t size, TProtectionAction action);

private:
  std::shared_ptr<TProtection> next_;
  TProtectionActions enabledActions_ = kAllProtectionActions;
};

}  // namespace ldb
