#pragma once
// What the thread charts and the colour wheel need of the combined design: its stop layers by
// global index, the current one, the copy of a thread into a layer, the designs' stop layer
// ranges and the design observers.
#include <cstdint>

namespace UEPI {
class IStopLayer;
class IThreadData;
}  // namespace UEPI

namespace UICEby {

class IUIEbyDesignCB;

class IUIEbyThreadDesign {
public:
    virtual ~IUIEbyThreadDesign() = default;
    virtual int32_t getStopLayerCount() = 0;
    // Counted over the stop layers of all designs; null outside 0 .. count - 1.
    virtual UEPI::IStopLayer* getStopLayer(int32_t index) = 0;
    // The current stop layer's global index; -1 when there is none.
    virtual int32_t getStopLayerIndex() = 0;
    // Copies red, green, blue, brand and number of the thread (not its name) into the layer.
    virtual void setStopLayerThread(UEPI::IStopLayer* layer, UEPI::IThreadData* thread) = 0;
    virtual int32_t getDesignCount() = 0;
    // -1 when no design is selected.
    virtual int32_t getSelectedDesignIndex() = 0;
    // The global index of the design's first stop layer; 0 for an index that is no design's.
    virtual int32_t getFirstStopLayerOfDesign(int32_t designIndex) = 0;
    virtual void addDesignCB(IUIEbyDesignCB* callback) = 0;
    virtual void removeDesignCB(IUIEbyDesignCB* callback) = 0;
};

}  // namespace UICEby
