#pragma once
// Field definitions: the columns a dataset offers (name, type, size, required),
// from which its fields are made when it opens.

#include <memory>
#include <string>
#include <vector>

#include "platform/data/field_type.h"

namespace data {

class TFieldDef {
 public:
  TFieldDef(std::string name, TFieldType dataType, int size, bool required, int fieldNo)
      : name_(std::move(name)), dataType_(dataType), size_(size), required_(required),
        fieldNo_(fieldNo) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  TFieldType DataType() const { return dataType_; }
  void SetDataType(TFieldType type) { dataType_ = type; }
  // Characters for text, bytes for byte types, 0 for types of fixed size.
  int Size() const { return size_; }
  void SetSize(int size) { size_ = size; }
  bool Required() const { return required_; }
  void SetRequired(bool required) { required_ = required; }
  // 1-based position among the definitions: the column a record value sits in.
  int FieldNo() const { return fieldNo_; }

 private:
  std::string name_;
  TFieldType dataType_;
  int size_;
  bool required_;
  int fieldNo_;
};

class TFieldDefs {
 public:
  // Appends a definition; its FieldNo is its position.
  TFieldDef& Add(const std::string& name, TFieldType dataType, int size = 0,
                 bool required = false);
  // Like Add, but a name already taken (without regard to case) becomes
  // name_1, name_2, ...: the form in which a join delivers duplicate columns.
  TFieldDef& AddUnique(const std::string& name, TFieldType dataType, int size = 0,
                       bool required = false);
  void Clear() { items_.clear(); }

  int Count() const { return static_cast<int>(items_.size()); }
  TFieldDef& operator[](int index) { return *items_.at(static_cast<std::size_t>(index)); }
  const TFieldDef& operator[](int index) const {
    return *items_.at(static_cast<std::size_t>(index));
  }

  // By name without regard to case; nullptr or -1 when missing.
  TFieldDef* Find(const std::string& name);
  const TFieldDef* Find(const std::string& name) const;
  int IndexOf(const std::string& name) const;

 private:
  std::vector<std::unique_ptr<TFieldDef>> items_;
};

}  // namespace data
