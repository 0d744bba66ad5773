#pragma once
// The reflectors of one key code at one key-code handler: passes the key's
// presses and releases to every plain reflector and to the winners of the
// arbitration among the prioritized ones.
#include <cstdint>
#include <vector>

namespace VFM {

class CKeyCodeHandler;
class CKeyStateReflector;

class CKeyStateReflectorRegistry {
public:
    CKeyStateReflectorRegistry(uint16_t keyCode, CKeyCodeHandler* handler);
    virtual ~CKeyStateReflectorRegistry() = default;
    CKeyStateReflectorRegistry(const CKeyStateReflectorRegistry&) = delete;
    CKeyStateReflectorRegistry& operator=(const CKeyStateReflectorRegistry&) = delete;

    // Null is fatal; false when the reflector is already in its list.
    bool addReflector(CKeyStateReflector* reflector);
    // Null is fatal; false when the reflector is not in its list.
    bool removeReflector(CKeyStateReflector* reflector);

    virtual void onKeyPressed(uint16_t keyCode);
    virtual void onKeyReleased(uint16_t keyCode);

    // The prioritized reflectors that may see the key's next event.
    std::vector<CKeyStateReflector*> selectWinners();

    // True when the key is one of the start-up key functions' keys.
    bool isImmediate() const { return immediate_; }

private:
    void notify(uint16_t keyCode, bool pressed);
    std::vector<CKeyStateReflector*>& listFor(const CKeyStateReflector* reflector);

    std::vector<CKeyStateReflector*> plain_;
    std::vector<CKeyStateReflector*> prioritized_;
    bool immediate_ = false;
};

}  // namespace VFM
