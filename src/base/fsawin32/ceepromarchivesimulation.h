#pragma once
// Part of the Linux implementation of the package fsawin32 (named after the platform it was first built for).
// The archive of the seven service objects kept in fixed slots of the EEPROM's
// service area (archive kind 2, the archive named "Eeprom").
#include <cstdint>
#include <string>

#include "fsai/iarchiveaccess.h"

namespace FSAWin32 {

class CEepRomArchiveSimulation : public FSAI::IArchiveAccess {
public:
    static constexpr uint16_t CLASS_ID = 1032;

    struct CSlot {
        uint16_t objectId;
        uint32_t size;
        uint32_t offset;  // in the service area
    };

    CEepRomArchiveSimulation();

    bool collectGarbage(uint16_t) override { return true; }
    bool getFirstObjectId(uint16_t& objectId, uint16_t& classId) override;
    bool getNextObjectId(uint16_t& objectId, uint16_t& classId) override;
    bool deleteObject(uint16_t classId, uint16_t objectId) override;
    bool readServiceObject(uint16_t classId, uint16_t objectId, std::string& bytes) override;
    bool writeServiceObject(uint16_t classId, uint16_t objectId, const std::string& bytes) override;

    // The creator of kind 2, registered during static initialisation; the name is not used.
    static FSAI::IArchiveAccess* createArchive(const std::string& name);

private:
    static const CSlot* find(uint16_t objectId);
    std::size_t cursor_ = 0;
};

}  // namespace FSAWin32
