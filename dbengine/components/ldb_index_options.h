#pragma once
// What an index is besides its columns: the option set of the dataset's index
// definitions, which tables add indexes with and advanced index definitions
// carry. The order of the values gives the class library's bits (primary 1,
// unique 2, descending 4, case-insensitive 8).

#include "platform/data/option_set.h"

namespace ldb {

enum TLDBIndexOption { ixPrimary, ixUnique, ixDescending, ixCaseInsensitive };
using TLDBIndexOptions = data::TOptionSet<TLDBIndexOption>;

}  // namespace ldb
