#pragma once
// An EEPROM that keeps only its fixed-data words in memory and counts their writes; the parameter
// data, service blocks and counters it neither reads nor writes.
#include <cstdint>
#include <map>
#include <string>

#include "fsai/ieepromdevice.h"

namespace testsupport {

class WordEeprom : public FSAI::IEepromDevice {
public:
    bool readFixedData(uint32_t index, int32_t& value) override {
        if (words.count(index) == 0) return false;
        value = words[index];
        return true;
    }
    bool writeFixedData(uint32_t index, int32_t value) override {
        words[index] = value;
        ++writes;
        return true;
    }
    bool readParamData(std::string&) override { return false; }
    bool readServiceBlock(uint32_t, std::string&, uint32_t) override { return false; }
    bool readCounters(FSAI::CEepromCounters&) override { return false; }
    bool writeParamData(const std::string&) override { return false; }
    bool writeServiceBlock(uint32_t, const std::string&) override { return false; }
    bool writeCounters(const FSAI::CEepromCounters&) override { return false; }
    std::map<uint32_t, int32_t> words;
    int writes = 0;
};

}  // namespace testsupport
