#pragma once
// TLDBBLOBStream: a stream over a BLOB or memo field of a dataset's active record. It reads
// the field's value as it stands (also one set but not yet posted); a stream for writing
// starts empty, and when it is freed after a write or a size change the field takes the
// new contents, which marks it modified and tells the controls. The engine writes the BLOB
// when the record is posted.

#include <cstdint>
#include <string>

#include "dbengine/components/ldb_dataset.h"
#include "dbengine/storage/streams/ldb_stream.h"

namespace data {
class TField;
}

namespace ldb {

class TLDBBLOBStream : public TLDBStream {
 public:
  // Writing needs a dataset that is not ReadOnly (ELDBException 10106 "Dataset is in read
  // only mode") in edit or insert state (10111 "Dataset not in edit or insert mode").
  TLDBBLOBStream(TLDBDataSet& dataSet, data::TField& field, TBlobStreamMode mode);
  ~TLDBBLOBStream() override;

  std::int64_t GetSize() override { return static_cast<std::int64_t>(contents_.size()); }
  void SetSize(std::int64_t newSize) override;
  std::int32_t Read(void* buffer, std::int32_t count) override;
  std::int32_t Write(const void* buffer, std::int32_t count) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;

 private:
  data::TField& field_;
  std::string contents_;
  std::int64_t position_ = 0;
};

}  // namespace ldb
