#pragma once
// The callbacks of one virtual function at one key-code handler, and one key
// reflector per key of the function. Only the newest callback is fired, when
// the function's key rule is met.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "vfm/ivirtualfunctioncb.h"

namespace VFM {

class CKeyCodeHandler;
class CKeyCodeMapEntry;
class CKeyStateReflector;
class CKeyStateReflectorRegistry;

using CRegistryMap = std::map<uint16_t, CKeyStateReflectorRegistry*>;

class CVirtualFunctionDelegator : public IVirtualFunctionCB {
public:
    // A null entry is fatal. One reflector per key code, none attached yet.
    CVirtualFunctionDelegator(const CKeyCodeMapEntry* entry, CRegistryMap* registries, CKeyCodeHandler* handler);
    ~CVirtualFunctionDelegator() override;
    CVirtualFunctionDelegator(const CVirtualFunctionDelegator&) = delete;
    CVirtualFunctionDelegator& operator=(const CVirtualFunctionDelegator&) = delete;

    // The first callback attaches the reflectors.
    bool addCallback(IVirtualFunctionCB* callback);
    // The last callback detaches them; false when a reflector was not attached.
    bool removeCallback(IVirtualFunctionCB* callback);
    bool isActive() const;
    bool isForEntry(const CKeyCodeMapEntry* entry) const { return entry == entry_; }
    const CKeyCodeMapEntry* getEntry() const { return entry_; }
    size_t getCallbackCount() const { return callbacks_.size(); }

    // Fires the newest callback when the function is active.
    bool execute() override;
    int32_t getDelegatorIndex() override { return 0; }
    void setDelegatorIndex(int32_t) override {}

private:
    const CKeyCodeMapEntry* entry_;
    CRegistryMap* registries_;
    std::vector<CKeyStateReflector*> reflectors_;
    CKeyCodeHandler* handler_;
    std::vector<IVirtualFunctionCB*> callbacks_;  // newest last
};

}  // namespace VFM
