#pragma once
// The list of known devices handed to a notification callback, which owns it.
#include <cstddef>
#include <vector>

namespace SDDI {

class ILogicDevice;

class CDeviceEnumerator {
public:
    using Devices = std::vector<ILogicDevice*>;
    using CIterator = std::size_t;

    // Takes the vector over; null is fatal.
    explicit CDeviceEnumerator(Devices* devices);
    ~CDeviceEnumerator();
    CDeviceEnumerator(const CDeviceEnumerator&) = delete;
    CDeviceEnumerator& operator=(const CDeviceEnumerator&) = delete;

    CIterator getIterator() const { return 0; }
    bool hasNext(const CIterator& it) const { return it < devices_->size(); }
    // Null at the end.
    ILogicDevice* next(CIterator& it) const;

private:
    Devices* devices_;
};

}  // namespace SDDI
