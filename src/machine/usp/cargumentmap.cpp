#include "usp/cargumentmap.h"

namespace USP {

void CArgumentMap::add(const CArgumentPtr& argument) {
    if (argument.isNull()) return;
    const std::string name = argument->getName();
    entries_.erase(name);
    entries_.emplace(name, argument);
}

void CArgumentMap::insert(const std::string& name, const CArgumentPtr& argument) { entries_.emplace(name, argument); }

CArgumentMap::CArgumentPtr CArgumentMap::find(const char* name) const { return find(std::string(name)); }

CArgumentMap::CArgumentPtr CArgumentMap::find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? CArgumentPtr() : it->second;
}

void CArgumentMap::update(const CArgumentMap& other) {
    for (auto& [name, argument] : entries_) {
        CArgumentPtr given = other.find(name);
        if (!given.isNull()) argument = given;
    }
}

}  // namespace USP
