#pragma once
// An archive of object records held in memory, for looking at the bytes a
// store hands over. A record's key is (object id << 16) | class id.
#include <cstdint>
#include <iterator>
#include <map>
#include <string>

#include "fsai/iarchiveaccess.h"

namespace testsupport {

class MemoryArchive : public FSAI::IArchiveAccess {
public:
    // Class id 0 drops nothing; another drops every record of its class.
    bool collectGarbage(uint16_t classId) override {
        for (auto it = records.begin(); it != records.end();)
            it = (classId && (it->first & 0xFFFF) == classId) ? records.erase(it) : std::next(it);
        return true;
    }
    bool getFirstObjectId(uint16_t& o, uint16_t& c) override {
        cursor_ = records.begin();
        return answer(o, c);
    }
    bool getNextObjectId(uint16_t& o, uint16_t& c) override {
        if (cursor_ != records.end()) ++cursor_;
        return answer(o, c);
    }
    bool deleteObject(uint16_t c, uint16_t o) override { return records.erase(key(c, o)) > 0; }
    bool readServiceObject(uint16_t c, uint16_t o, std::string& bytes) override {
        auto it = records.find(key(c, o));
        if (it == records.end()) return false;
        bytes = it->second;
        return true;
    }
    bool writeServiceObject(uint16_t c, uint16_t o, const std::string& bytes) override {
        records[key(c, o)] = bytes;
        return true;
    }
    static uint32_t key(uint16_t c, uint16_t o) { return (static_cast<uint32_t>(o) << 16) | c; }

    std::map<uint32_t, std::string> records;

private:
    bool answer(uint16_t& o, uint16_t& c) {
        if (cursor_ == records.end()) return false;
        o = static_cast<uint16_t>(cursor_->first >> 16);
        c = static_cast<uint16_t>(cursor_->first);
        return true;
    }
    std::map<uint32_t, std::string>::iterator cursor_;
};

}  // namespace testsupport
