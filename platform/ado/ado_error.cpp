#include "platform/ado/ado_error.h"

#include <utility>

namespace ado {

EADOError::EADOError(const std::string& message, std::string sqlState, long nativeError)
    : data::EDatabaseError(message), sqlState_(std::move(sqlState)), nativeError_(nativeError) {}

}  // namespace ado
