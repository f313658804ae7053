/*
 * Wraps stream reads, writes and seeks so that a short transfer or a missed position becomes an
 * exception instead of a count the caller has to check. Each function notes the position
 * beforehand, since a partial transfer may already have moved it and the message should tell where
 * the step began.
 */
#include "dbengine/storage/streams/checked_stream_io.h"

#include <filesystem>
#include <string>

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

void ReadStreamBuffer(void* buffer, std::int32_t count, TLDBStream& stream, EngineError code) {
  const std::int64_t position = stream.GetPosition();
  const std::int32_t read = stream.Read(buffer, count);
  if (read != count)
    throw ELDBException::CreateFmt(
        code, "Cannot read from stream. Position = %d, Stream size = %d, Block size = %d, Bytes Read = %d",
        position, stream.GetSize(), count, read);
}

void WriteStreamBuffer(const void* buffer, std::int32_t count, TLDBStream& stream, EngineError code) {
  const std::int64_t position = stream.GetPosition();
  const std::int32_t written = stream.Write(buffer, count);
  if (written != count)
    throw ELDBException::CreateFmt(
        code, "Cannot write to stream. Position = %d, Stream size = %d, Block size = %d, Bytes Write = %d",
        position, stream.GetSize(), count, written);
}

void WriteTemporaryFileBuffer(const void* buffer, std::int32_t count, TLDBFileStream& stream) {
  const std::int64_t position = stream.GetPosition();
  const std::int32_t written = stream.Write(buffer, count);
  // The error text is put together only after a short write, so the usual path builds no strings.
  if (written == count) return;
  // The folder is taken from the file's own name, and the system's error from the stream that has
  // just failed.
  ThrowTemporaryFolderError(EngineError::CannotWriteTemporaryData, "write to",
                            std::filesystem::path(stream.FileName()).parent_path().string(),
                            stream.LastWriteError(),
                            "File = " + stream.FileName() + ", Position = " + std::to_string(position) +
                                ", Bytes = " + std::to_string(count) + ", Bytes written = " + std::to_string(written));
}

void SetStreamPositionChecked(TLDBStream& stream, EngineError code, std::int64_t position) {
  const std::int64_t before = stream.GetPosition();
  // Seek returns the position reached, so a stream that stops elsewhere is caught here and not at
  // the next transfer.
  if (stream.Seek(position, SeekOrigin::Beginning) != position)
    throw ELDBException::CreateFmt(code, "Cannot set stream position to %d. Position = %d, Size = %d",
                                   position, before, stream.GetSize());
}

}  // namespace ldb
