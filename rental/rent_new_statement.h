#pragma once
// How the rental window writes a statement into one of its queries: the
// query is closed and its text becomes the given lines, ready for its
// parameters to be bound.

#include <initializer_list>
#include <string_view>

namespace ado {
class TADOQuery;
}

namespace rental {

void SetStatement(ado::TADOQuery& query, std::initializer_list<std::string_view> lines);

}  // namespace rental
