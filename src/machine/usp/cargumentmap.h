#pragma once
// The arguments of an edit command by name (byte-wise, case-sensitive order).
// Entries share their argument objects with other maps.
#include <map>
#include <string>

#include "mmu/crcptr.h"
#include "usp/cargument.h"

namespace USP {

class CArgumentMap {
public:
    using CArgumentPtr = MMU::CRcPtr<CArgument>;
    using const_iterator = std::map<std::string, CArgumentPtr>::const_iterator;

    // Enters the argument under its own name, replacing one of that name; null is ignored.
    void add(const CArgumentPtr& argument);
    // Enters the pair unless the name is present.
    void insert(const std::string& name, const CArgumentPtr& argument);
    CArgumentPtr find(const char* name) const;
    CArgumentPtr find(const std::string& name) const;
    bool contains(const std::string& name) const { return !find(name).isNull(); }
    void remove(const std::string& name) { entries_.erase(name); }
    // Takes the other map's non-null argument for every name this map holds.
    void update(const CArgumentMap& other);
    void clear() { entries_.clear(); }
    int32_t size() const { return static_cast<int32_t>(entries_.size()); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::map<std::string, CArgumentPtr> entries_;
};

}  // namespace USP
