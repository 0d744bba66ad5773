#pragma once
// The one table from virtual functions to their keys, loaded once from the
// object store ("VFM::CKeyCodeMap", object id 1) and only read afterwards.
#include <cstdint>
#include <string>
#include <vector>

#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"

namespace VFM {

class CKeyCodeMapEntry;

class CKeyCodeMap : public SERI::IComplexType, public SERI::IComplexTypeFactory {
public:
    static constexpr const char* kClassName = "VFM::CKeyCodeMap";

    // The single map; the first call creates and loads it (thread-safe).
    static CKeyCodeMap* getInstance();
    // Creates and loads the single map; fatal when it exists.
    static CKeyCodeMap* createInstance();
    // Deletes the map, if any.
    static void destroyInstance();

    ~CKeyCodeMap() override;
    CKeyCodeMap(const CKeyCodeMap&) = delete;
    CKeyCodeMap& operator=(const CKeyCodeMap&) = delete;

    // The entry of the function (its low 16 bits), or null.
    const CKeyCodeMapEntry* findEntry(int32_t functionCode) const;
    // True when an entry of the function lists the key code.
    bool hasKeyCode(int32_t functionCode, uint16_t keyCode) const;
    const std::vector<CKeyCodeMapEntry*>& getEntries() const { return entries_; }

    // "Entries": the entries, sorted by function code after every read.
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }
    // Only "KeyCodeMapEntry"; any other class is fatal.
    SERI::IComplexType* create(const std::string& className) override;

private:
    // Loads through the persistence manager when it exists.
    CKeyCodeMap();
    void sortEntries();

    uint16_t id_ = 1;
    std::vector<CKeyCodeMapEntry*> entries_;
};

}  // namespace VFM
