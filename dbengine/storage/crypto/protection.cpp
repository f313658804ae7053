/*
 * Drives data from a buffer, stream, file or string through a chain of protection objects. The
 * entry points come down to StartProcessing, a number of ProcessChunk calls and FinishProcessing,
 * which the base class merely forwards to the next object and derived classes override to do their
 * work. ProcessFile and ProcessString wrap their data in a stream and leave the loop to
 * ProcessStream. Progress goes to one global handler shared by all objects.
 */
#include "dbengine/storage/crypto/protection.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "dbengine/storage/crypto/string_format.h"
#include "platform/text/ascii_case.h"

namespace ldb {

TProgressHandler ProgressHandler;

void ReportProgress(const void* sender, std::int64_t current, std::int64_t maximum) {
  if (ProgressHandler) ProgressHandler(sender, current, maximum);
}

namespace {

constexpr std::int32_t kWorkBufferSize = 4096;

// Runs `work`; the finish step runs after it also when it fails, and the failure passes on.
template <class Work, class Finish>
void WithFinish(Work&& work, Finish&& finish) {
  try {
    work();
  } catch (...) {
    finish();
    throw;
  }
  // Stands outside the try, so a finish step that throws is not run a second time.
  finish();
}

bool IsBlank(std::string_view text) {
  // An empty name counts as blank. Taking the characters as unsigned keeps bytes from 0x80 up from
  // comparing as negative and passing for blanks.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' '; });
}

std::fstream OpenFile(const std::string& name, std::ios::openmode mode) {
  std::fstream file(name, mode | std::ios::binary);
  if (!file.is_open()) throw EProtection("Cannot open file \"" + name + "\"");
  return file;
}

}  // namespace

TProtection::TProtection(std::shared_ptr<TProtection> next) : next_(std::move(next)) {}

void TProtection::SetNextProtection(std::shared_ptr<TProtection> next) {
  if (next.get() == next_.get()) return;
  // Walking the candidate's chain finds this object at any depth, including the candidate itself.
  // A loop would make the forwarding calls recurse without end and keep the shared pointers alive.
  // A null pointer skips the walk and detaches the chain.
  for (const TProtection* link = next.get(); link != nullptr; link = link->next_.get()) {
    if (link == this) throw EProtection("Circular Protection detected, Protection Object is invalid.");
  }
  next_ = std::move(next);
}

void TProtection::StartProcessing(TProtectionAction action) {
  if (next_) next_->StartProcessing(action);
}

void TProtection::FinishProcessing(TProtectionAction action) {
  if (next_) next_->FinishProcessing(action);
}

void TProtection::ProcessChunk(std::uint8_t* buffer, std::int32_t size, TProtectionAction action) {
  if (next_) next_->ProcessChunk(buffer, size, action);
}

std::int32_t TProtection::ProcessBuffer(std::uint8_t* buffer, std::int32_t size, TProtectionAction action) {
  // Outside the guard: a start step that throws is not followed by the finish step.
  StartProcessing(action);
  WithFinish([&] { ProcessChunk(buffer, size, action); }, [&] { FinishProcessing(action); });
  return size;
}

void TProtection::ProcessStream(std::iostream* source, std::iostream* dest, std::int32_t size,
                                TProtectionAction action) {
  if (source == nullptr) return;
  if (dest == nullptr) dest = source;
  if (size < 0) {
    // Seeking fails on a stream whose fail state is still set from earlier use.
    source->clear();
    source->seekg(0, std::ios::end);
    size = static_cast<std::int32_t>(source->tellg());
    source->seekg(0);
  }
  StartProcessing(action);
  ReportProgress(this, 0, size);
  std::vector<std::uint8_t> work;
  WithFinish(
      [&] {
        work.resize(kWorkBufferSize);
        // Source and destination may be the same stream, so both positions are kept here and
        // restored before each read and write. A size of 10000 goes through in pieces of 4096,
        // 4096 and 1808 bytes.
        std::streamoff sourcePos = source->tellg();
        std::streamoff destPos = action == actDigest ? 0 : static_cast<std::streamoff>(dest->tellp());
        std::int32_t done = 0;
        while (done < size) {
          source->clear();
          source->seekg(sourcePos);
          source->read(reinterpret_cast<char*>(work.data()), std::min(kWorkBufferSize, size - done));
          const auto got = static_cast<std::int32_t>(source->gcount());
          // A source shorter than the requested size ends the loop without an error.
          if (got <= 0) break;
          ProcessChunk(work.data(), got, action);
          if (action != actDigest) {
            dest->clear();
            dest->seekp(destPos);
            if (!dest->write(reinterpret_cast<const char*>(work.data()), got)) throw EProtection("Stream write error");
            destPos += got;
          }
          sourcePos += got;
          done += got;
          ReportProgress(this, done, size);
        }
      },
      [&] {
        ReportProgress(this, 0, 0);
        work.clear();
        FinishProcessing(action);
      });
}

void TProtection::ProcessFile(const std::string& sourceName, const std::string& destName, TProtectionAction action) {
  if (text::SameText(sourceName, destName) || (IsBlank(destName) && action != actDigest)) {
    std::fstream file = OpenFile(sourceName, std::ios::in | std::ios::out);
    ProcessStream(&file, nullptr, -1, action);
    return;
  }
  // Opened before the destination is truncated, so a missing source leaves an existing destination
  // file intact.
  std::fstream source = OpenFile(sourceName, std::ios::in);
  if (action == actDigest) {
    ProcessStream(&source, nullptr, -1, action);
    return;
  }
  std::fstream dest = OpenFile(destName, std::ios::in | std::ios::out | std::ios::trunc);
  ProcessStream(&source, &dest, -1, action);
}

std::string TProtection::ProcessString(std::string_view text, TProtectionAction action, std::int32_t formatId) {
  // Returns before any start step, so with actDigest an empty text does not reset the hash, which
  // keeps its earlier state.
  if (text.empty()) return {};
  std::string bytes = action == actDecode ? TextToBytes(text, formatId) : std::string(text);
  std::stringstream memory(bytes, std::ios::in | std::ios::out | std::ios::binary);
  ProcessStream(&memory, nullptr, static_cast<std::int32_t>(bytes.size()), action);
  // After actDigest these are still the input bytes; the digest itself has to be read from the
  // hash object.
  bytes = memory.str();
  return action == actDecode ? bytes : BytesToText(bytes, formatId);
}

}  // namespace ldb
