#pragma once
// The parameter catalogue: constant lookups between parameter ids, names,
// value types and flag words. Stateless; any thread may call it.
#include <cstdint>

namespace PARI {

// Bits of a parameter's flag word.
enum EParamFlag : uint32_t {
    PARAM_FLAG_SAVED = 0x01,           // saved with its group
    PARAM_FLAG_USER_CLEARABLE = 0x02,  // the USER layer may be cleared
    PARAM_FLAG_SCOPE_EBY = 0x04,       // factory-reset scopes
    PARAM_FLAG_SCOPE_SEW = 0x08,
    PARAM_FLAG_SCOPE_TENSION = 0x10,
    PARAM_FLAG_SCOPE_SERVICE = 0x20,
    PARAM_FLAG_EEPROM = 0x40,  // kept in the EEPROM parameter archive
};

class CParamInfo {
public:
    struct CEntry {
        constexpr CEntry(const char* n, uint32_t t, int16_t i, uint32_t f) : id(i), flags(f), name(n), type(t) {}
        int16_t id;
        uint32_t flags;
        const char* name;
        uint32_t type;
    };

    struct CIdIndexEntry {
        int16_t id;
        int16_t index;
    };

    static constexpr uint16_t PARAM_COUNT = 684;
    // Highest id plus one: tables indexed by id cover 0..PARAM_ID_LIMIT-1.
    static constexpr uint16_t PARAM_ID_LIMIT = 685;
    static constexpr uint32_t UNKNOWN_FLAGS = 15;

    static const char* getName(uint16_t id);
    static int16_t getId(const char* name);
    static uint32_t getType(uint16_t id);
    static uint32_t getFlags(uint16_t id);
    static bool exists(uint16_t id);
    static uint16_t getCount() { return PARAM_COUNT; }
    static const char* getNameOfIndex(int16_t index);

    // True for the ids a table indexed by id covers: 0 and the catalogue's 1..684.
    static bool isTableId(int32_t id) { return id >= 0 && id < PARAM_ID_LIMIT; }

    // Halving searches; -1 when the key is absent.
    static int16_t findIndexOfId(const CIdIndexEntry* table, int16_t id, uint16_t count);
    static int16_t findIndexOfName(const CEntry* table, const char* name, uint16_t count);
};

}  // namespace PARI
