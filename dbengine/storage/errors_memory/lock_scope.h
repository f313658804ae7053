#pragma once
// Holds a lock for a scope: the lock of whatever `Holder` guards (a database, the database of a
// table, a session's list), taken through its `Take` on construction and given back through its
// `Give` when the scope ends, an exception included.

namespace ldb {

template <class Holder, void (Holder::*Take)() = &Holder::Lock, void (Holder::*Give)() = &Holder::Unlock>
class TLDBLockScope {
public:
  explicit TLDBLockScope(Holder& holder) : holder_(holder) { (holder_.*Take)(); }
  ~TLDBLockScope() { (holder_.*Give)(); }
  TLDBLockScope(const TLDBLockScope&) = delete;
  TLDBLockScope& operator=(const TLDBLockScope&) = delete;

private:
  Holder& holder_;
};

}  // namespace ldb
