#pragma once
// An archive of objects: byte blocks addressed by a class id and an object id.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace FSAI {

class IArchiveAccess {
public:
    // (current object id, new object id)
    using ObjectIdPairs = std::vector<std::pair<uint16_t, uint16_t>>;
    // Makes a new archive of the given name, owned by the caller.
    using Creator = IArchiveAccess* (*)(const std::string& name);
    enum : int32_t { eKindNone = 0, eKindRecordFile = 1, eKindEeprom = 2, eKindCount = 3 };

    virtual ~IArchiveAccess() = default;

    // Reclaims the space of deleted records; class id 0: only when worth it,
    // another class id: also drops every record of that class.
    virtual bool collectGarbage(uint16_t classId) = 0;
    virtual bool getFirstObjectId(uint16_t& objectId, uint16_t& classId) = 0;
    virtual bool getNextObjectId(uint16_t& objectId, uint16_t& classId) = 0;
    virtual bool deleteObject(uint16_t classId, uint16_t objectId) = 0;
    virtual bool patchObjectIds(uint16_t classId, const ObjectIdPairs& pairs);  // default: not supported
    virtual bool readServiceObject(uint16_t classId, uint16_t objectId, std::string& bytes) = 0;
    virtual bool writeServiceObject(uint16_t classId, uint16_t objectId, const std::string& bytes) = 0;

    // The creator table of CArchiveAccessFactory: registering a kind again
    // replaces its creator.
    static void registerCreator(int32_t kind, Creator creator);
    // Null for a kind without creator.
    static IArchiveAccess* create(int32_t kind, const std::string& name);
};

}  // namespace FSAI
