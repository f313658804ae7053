#pragma once
// The base of the engine's streams: a byte stream with 64-bit size and position, the chunk
// size of bulk copies, a progress event, a "modified" mark and a lock for callers that share
// a stream.

#include <cstdint>
#include <functional>
#include <mutex>

namespace ldb {

enum class SeekOrigin : std::uint8_t { Beginning = 0, Current = 1, End = 2 };

class TLDBStream {
public:
  static constexpr std::int32_t kDefaultBlockSize = 102400;
  using ProgressEvent = std::function<void(TLDBStream& sender, double percent)>;

  TLDBStream(const TLDBStream&) = delete;
  TLDBStream& operator=(const TLDBStream&) = delete;
  virtual ~TLDBStream() = default;

  // Size by default is found by seeking to the end and back.
  virtual std::int64_t GetSize();
  virtual void SetSize(std::int64_t newSize) = 0;
  // Transfer at the position and advance it; the result is the number of bytes moved.
  virtual std::int32_t Read(void* buffer, std::int32_t count) = 0;
  virtual std::int32_t Write(const void* buffer, std::int32_t count) = 0;
  // Returns the new position.
  virtual std::int64_t Seek(std::int64_t offset, SeekOrigin origin) = 0;

  std::int64_t GetPosition() { return Seek(0, SeekOrigin::Current); }
  void SetPosition(std::int64_t position) { Seek(position, SeekOrigin::Beginning); }

  void Lock() { lock_.lock(); }
  void Unlock() { lock_.unlock(); }

  std::int32_t BlockSize() const { return blockSize_; }
  void SetBlockSize(std::int32_t blockSize) { blockSize_ = blockSize; }
  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  void SetOnProgress(ProgressEvent handler) { onProgress_ = std::move(handler); }
  void DoProgress(double percent);

  // Appends the whole stream to `destination` at its position; both positions are kept.
  void SaveToStream(TLDBStream& destination);
  // Replaces the contents by the whole of `source`.
  void LoadFromStream(TLDBStream& source);
  // Replaces the contents by `count` bytes of `source` from `offset`; both positions are kept.
  void LoadFromStreamRange(TLDBStream& source, std::int64_t count, std::int64_t offset);

protected:
  TLDBStream() = default;

private:
  std::recursive_mutex lock_;
  std::int32_t blockSize_ = kDefaultBlockSize;
  bool modified_ = false;
  ProgressEvent onProgress_;
};

}  // namespace ldb
