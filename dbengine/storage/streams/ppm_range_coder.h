#pragma once
// The carry-less range coder of the PPM coder: 32-bit low and range, a byte out whenever the
// top byte of the interval is settled, and the range cut back when it becomes too small for
// the top byte to settle.

#include <cstdint>

namespace ldb::ppm {

inline constexpr std::uint32_t kRangeTop = 1u << 24;
inline constexpr std::uint32_t kRangeBottom = 1u << 15;

class RangeEncoder {
public:
  RangeEncoder(std::uint8_t* out, std::uint8_t* end) : out_(out), end_(end) {}

  void Encode(std::uint32_t low, std::uint32_t freq, std::uint32_t total) {
    range_ /= total;
    Narrow(low, freq);
  }
  void EncodeShifted(std::uint32_t low, std::uint32_t freq, int totalBits) {
    range_ >>= totalBits;
    Narrow(low, freq);
  }
  void Flush() {
    for (int i = 0; i < 4; ++i) {
      Put(static_cast<std::uint8_t>(low_ >> 24));
      low_ <<= 8;
    }
  }

  // False once the coded data did not fit the room given.
  bool Fits() const { return !overflow_; }
  std::uint8_t* Out() const { return out_; }

private:
  void Narrow(std::uint32_t low, std::uint32_t freq) {
    low_ += low * range_;
    range_ *= freq;
    while ((low_ ^ (low_ + range_)) < kRangeTop ||
           (range_ < kRangeBottom && ((range_ = (0u - low_) & (kRangeBottom - 1)), true))) {
      Put(static_cast<std::uint8_t>(low_ >> 24));
      range_ <<= 8;
      low_ <<= 8;
    }
  }
  void Put(std::uint8_t byte) {
    if (out_ < end_) *out_++ = byte;
    else overflow_ = true;
  }

  std::uint32_t low_ = 0;
  std::uint32_t range_ = 0xFFFFFFFFu;
  std::uint8_t* out_;
  std::uint8_t* end_;
  bool overflow_ = false;
};

class RangeDecoder {
public:
  RangeDecoder(const std::uint8_t* in, const std::uint8_t* end) : in_(in), end_(end) {
    for (int i = 0; i < 4; ++i) code_ = (code_ << 8) | Get();
  }

  std::uint32_t Count(std::uint32_t total) { return (code_ - low_) / (range_ /= total); }
  std::uint32_t CountShifted(int totalBits) { return (code_ - low_) / (range_ >>= totalBits); }

  void Decode(std::uint32_t low, std::uint32_t freq) {
    low_ += low * range_;
    range_ *= freq;
    while ((low_ ^ (low_ + range_)) < kRangeTop ||
           (range_ < kRangeBottom && ((range_ = (0u - low_) & (kRangeBottom - 1)), true))) {
      code_ = (code_ << 8) | Get();
      range_ <<= 8;
      low_ <<= 8;
    }
  }

private:
  // Past the end of the block the input reads as all bits set.
  std::uint32_t Get() { return in_ < end_ ? *in_++ : 0xFFFFFFFFu; }

  std::uint32_t low_ = 0;
  std::uint32_t code_ = 0;
  std::uint32_t range_ = 0xFFFFFFFFu;
  const std::uint8_t* in_;
  const std::uint8_t* end_;
};

}  // namespace ldb::ppm
