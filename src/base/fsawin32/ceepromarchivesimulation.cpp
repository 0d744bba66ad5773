/*
 * Presents fixed regions of the EEPROM service area as archive objects. Reads and writes look up
 * the object id in a constant slot table, take the EEPROM lock and pass the slot's offset to the
 * installed device. The class id given to them is ignored. Enumeration walks the same table with a
 * cursor kept in the archive, starting at getFirstObjectId.
 */
#include "fsawin32/ceepromarchivesimulation.h"

#include "fsai/carchiveaccessfactory.h"
#include "fsai/ieepromdevice.h"
#include "fsawin32/fsawin32trace.h"

namespace FSAWin32 {

namespace {
// Each row is object id, size and offset. Slots must not overlap: 201 takes 56 bytes from 384, so
// 203 starts at 440. Changing an offset would make data already stored unreachable under its id.
constexpr CEepRomArchiveSimulation::CSlot kSlots[] = {
    {101, 64, 0}, {102, 64, 64}, {201, 56, 384}, {203, 232, 440}, {602, 176, 672}, {701, 176, 848}, {801, 232, 1024},
};
constexpr std::size_t kSlotCount = sizeof kSlots / sizeof kSlots[0];

const FSAI::CArchiveAccessFactory::CRegistration g_registration(FSAI::IArchiveAccess::eKindEeprom,
                                                                &CEepRomArchiveSimulation::createArchive);
}  // namespace

CEepRomArchiveSimulation::CEepRomArchiveSimulation() = default;

FSAI::IArchiveAccess* CEepRomArchiveSimulation::createArchive(const std::string&) {
    return new CEepRomArchiveSimulation();
}

const CEepRomArchiveSimulation::CSlot* CEepRomArchiveSimulation::find(uint16_t objectId) {
    for (const CSlot& s : kSlots)
        if (s.objectId == objectId) return &s;
    return nullptr;
}

bool CEepRomArchiveSimulation::getFirstObjectId(uint16_t& objectId, uint16_t& classId) {
    cursor_ = 0;
    objectId = kSlots[0].objectId;
    classId = CLASS_ID;
    return true;
}

bool CEepRomArchiveSimulation::getNextObjectId(uint16_t& objectId, uint16_t& classId) {
    if (cursor_ + 1 >= kSlotCount) {
        // Parking the cursor past the end keeps later calls failing until getFirstObjectId resets
        // it.
        cursor_ = kSlotCount;
        return false;
    }
    ++cursor_;
    objectId = kSlots[cursor_].objectId;
    classId = CLASS_ID;
    return true;
}

// Nothing is erased, as slots are fixed; the result only tells whether the id is known.
bool CEepRomArchiveSimulation::deleteObject(uint16_t, uint16_t objectId) { return find(objectId) != nullptr; }

bool CEepRomArchiveSimulation::readServiceObject(uint16_t, uint16_t objectId, std::string& bytes) {
    const CSlot* slot = find(objectId);
    if (!slot) return false;
    FSAI::IEepromDevice::CAcquire lock;
    // Tested after the lock is taken, since deleteInstance needs the same lock and so cannot
    // remove the device before the read.
    if (!FSAI::IEepromDevice::isInstalled()) return false;
    return FSAI::IEepromDevice::getInstance(lock)->readServiceBlock(slot->offset, bytes, slot->size);
}

bool CEepRomArchiveSimulation::writeServiceObject(uint16_t, uint16_t objectId, const std::string& bytes) {
    const CSlot* slot = find(objectId);
    if (!slot) return false;
    // For object 203, 233 bytes from offset 440 would reach byte 672, the first of object 602.
    // Shorter data is accepted.
    if (bytes.size() > slot->size) {
        trace(TCSI::TL_ERROR, "EEPRom::writeServiceObject: block is too big!");
        return false;
    }
    FSAI::IEepromDevice::CAcquire lock;
    if (!FSAI::IEepromDevice::isInstalled()) return false;
    return FSAI::IEepromDevice::getInstance(lock)->writeServiceBlock(slot->offset, bytes);
}

}  // namespace FSAWin32
