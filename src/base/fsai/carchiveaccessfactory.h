#pragma once
// The registry of archive creators: one slot per archive kind (0, 1, 2), each
// empty or holding the creator of that kind. Filled by registration objects
// during static initialisation and only read afterwards.
#include <atomic>
#include <cstdint>
#include <string>

#include "fsai/iarchiveaccess.h"

namespace FSAI {

class CArchiveAccessFactory {
public:
    using Creator = IArchiveAccess::Creator;

    // Registers one creator when constructed; the creator stays registered.
    class CRegistration {
    public:
        CRegistration(int32_t kind, Creator creator);
    };

    // The one factory, built with empty slots by the first call.
    static CArchiveAccessFactory& getInstance();

    // Replaces what the kind's slot held; a kind outside 0 to 2 is ignored.
    void registerCreator(int32_t kind, Creator creator);
    // A new archive owned by the caller; null when the kind has no creator.
    IArchiveAccess* create(int32_t kind, const std::string& name) const;

private:
    CArchiveAccessFactory() = default;

    std::atomic<Creator> creators_[IArchiveAccess::eKindCount] = {};
};

}  // namespace FSAI
