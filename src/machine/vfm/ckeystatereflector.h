#pragma once
// Mirrors one key of a virtual function and asks the function's delegator to
// fire after every notification of the key.
#include <cstdint>

#include "vfm/cvirtualfunctiondelegator.h"

namespace VFM {

class CKeyCodeHandler;
class CKeyCodeMapEntry;

class CKeyStateReflector {
public:
    // A null delegator is fatal.
    CKeyStateReflector(CVirtualFunctionDelegator* delegator, uint16_t keyCode, const CKeyCodeMapEntry* entry);
    virtual ~CKeyStateReflector() = default;
    CKeyStateReflector(const CKeyStateReflector&) = delete;
    CKeyStateReflector& operator=(const CKeyStateReflector&) = delete;

    // Joins the registry of its key, created when there is none.
    bool attach(CRegistryMap* registries, CKeyCodeHandler* handler);
    // Leaves the registry of its key; false when there is none or it was not in it.
    bool detach(CRegistryMap* registries);

    virtual bool onKeyPressed(uint16_t keyCode);
    virtual bool onKeyReleased(uint16_t keyCode);

    bool isPressed() const { return pressed_; }
    uint16_t getKeyCode() const { return keyCode_; }
    const CKeyCodeMapEntry* getEntry() const { return entry_; }
    bool isHandled() const { return handled_; }
    void clearHandled() { handled_ = false; }

    // a's priority is higher than b's.
    static bool hasPriorityOver(const CKeyStateReflector* a, const CKeyStateReflector* b);
    // a names b's function among its exclusive functions.
    static bool excludes(const CKeyStateReflector* a, const CKeyStateReflector* b);

private:
    bool handled_ = false;
    const CKeyCodeMapEntry* entry_;
    uint16_t keyCode_;
    bool pressed_ = false;
    CVirtualFunctionDelegator* delegator_;
};

}  // namespace VFM
