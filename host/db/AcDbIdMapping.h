// AcDbIdMapping: what a deep clone made of what. Each pair maps a source object's id to its
// clone's id (or to the record of the same name that the target already had).
#pragma once

#include <map>

#include "host/db/AcDbObjectId.h"

class AcDbDatabase;

namespace AcDb {
// What a clone into another drawing does with a symbol record whose name the target has.
enum DuplicateRecordCloning {
  kDrcNotApplicable = 0,
  kDrcIgnore = 1,          // the target's record is used
  kDrcReplace = 2,
  kDrcXrefMangleName = 3,  // the clone is named "<owner block>|<name>" (external references)
  kDrcMangleName = 4,
  kDrcUnmangleName = 5,
};
}  // namespace AcDb

class AcDbIdPair {
 public:
  AcDbIdPair() = default;
  AcDbIdPair(AcDbObjectId key, AcDbObjectId value, bool isCloned, bool isPrimary = false)
      : key_(key), value_(value), cloned_(isCloned), primary_(isPrimary) {}
  AcDbObjectId key() const { return key_; }
  AcDbObjectId value() const { return value_; }
  bool isCloned() const { return cloned_; }
  bool isPrimary() const { return primary_; }
  void setKey(AcDbObjectId id) { key_ = id; }
  void setValue(AcDbObjectId id) { value_ = id; }
  void setIsCloned(bool cloned) { cloned_ = cloned; }
  void setIsPrimary(bool primary) { primary_ = primary; }

 private:
  AcDbObjectId key_, value_;
  bool cloned_ = false;
  bool primary_ = false;
};

class AcDbIdMapping {
 public:
  AcDbIdMapping() = default;
  // Adds or replaces the pair of its key.
  void assign(const AcDbIdPair& pair) { pairs_[pair.key()] = pair; }
  // Fills in the pair of pair.key(); false when the key is not mapped.
  bool compute(AcDbIdPair& pair) const {
    auto it = pairs_.find(pair.key());
    if (it == pairs_.end()) return false;
    pair = it->second;
    return true;
  }
  bool del(AcDbObjectId key) { return pairs_.erase(key) > 0; }
  Acad::ErrorStatus destDb(AcDbDatabase*& db) const {
    db = dest_;
    return Acad::eOk;
  }
  Acad::ErrorStatus setDestDb(AcDbDatabase* db) {
    dest_ = db;
    return Acad::eOk;
  }
  Acad::ErrorStatus origDb(AcDbDatabase*& db) const {
    db = orig_;
    return Acad::eOk;
  }
  // Host: the source database of the clone.
  void setOrigDb(AcDbDatabase* db) { orig_ = db; }
  // Host: the pairs by source id.
  const std::map<AcDbObjectId, AcDbIdPair>& pairs() const { return pairs_; }

 private:
  std::map<AcDbObjectId, AcDbIdPair> pairs_;
  AcDbDatabase* dest_ = nullptr;
  AcDbDatabase* orig_ = nullptr;
};
