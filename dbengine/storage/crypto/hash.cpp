/*
 * Runs a hash as one stage of a protection pipeline, or over a single byte string through
 * DigestOf. StartProcessing resets the hash, ProcessChunk advances the running digest, and
 * FinishProcessing completes it for actDigest or resets it for the other actions.
 */
#include "dbengine/storage/crypto/hash.h"

#include <algorithm>

#include "dbengine/storage/crypto/crypto_bytes.h"

namespace ldb {

void THash::DigestOf(std::string_view bytes) {
  Reset();
  Update(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  Finish();
}

void THash::StartProcessing(TProtectionAction action) {
  Reset();
  // Comes after Reset, which would otherwise put the fixed starting words back over the
  // time-seeded bytes.
  if (action == actWipe) SeededScramble(TimeSeed(), DigestBytes(), DigestSize());
  TProtection::StartProcessing(action);
}

void THash::FinishProcessing(TProtectionAction action) {
  TProtection::FinishProcessing(action);
  if (action == actDigest) {
    Finish();
  } else {
    Reset();
  }
}

void THash::ProcessChunk(std::uint8_t* buffer, std::int32_t size, TProtectionAction action) {
  // Encoding lets the next protection work first and applies this hash last; decoding has to
  // remove the layers in the opposite order.
  if (action != actDecode) TProtection::ProcessChunk(buffer, size, action);
  if (IsEnabled(action) && buffer != nullptr) {
    const std::int32_t digestSize = DigestSize();
    switch (action) {
      case actScramble:
      case actWipe:
        for (std::int32_t done = 0; done < size; done += digestSize) {
          const std::int32_t piece = std::min(digestSize, size - done);
          Update(buffer + done, piece);
          Finish();
          std::copy_n(DigestBytes(), piece, buffer + done);
        }
        break;
      case actDigest:
        Update(buffer, size);
        break;
      case actEncode:
      case actDecode:
        for (std::int32_t done = 0; done < size; done += digestSize) {
          const std::int32_t piece = std::min(digestSize, size - done);
          // The digest is fed back into itself and no data enters it, so encoding and decoding
          // draw the same stream as long as both cut the data into chunks alike: a short last
          // piece still uses up a whole digest.
          Update(DigestBytes(), digestSize);
          Finish();
          XorBytes(buffer + done, DigestBytes(), piece, buffer + done);
        }
        break;
    }
  }
  if (action == actDecode) TProtection::ProcessChunk(buffer, size, action);
}

}  // namespace ldb
