#pragma once
// Observer of the combined design: told synchronously, in registration order,
// of changes of the designs, of the current stitch and of the current stop layer.
namespace UICEby {

class IUIEbyDesignCB {
public:
    virtual ~IUIEbyDesignCB() = default;
    // geometryChanged: the designs themselves changed; reason: 0 any change,
    // 1 a design moved, 2 the artistic view became current, 3 it became out of
    // date, 4 the thread of a stop layer was set.
    virtual void onDesignChanged(bool geometryChanged, int reason) {
        (void)geometryChanged;
        (void)reason;
    }
    // Before newStitch becomes current; realStitchCount counts the real
    // stitches between the two, negative when going backwards.
    virtual void onStitchIndexChanged(int oldStitch, int newStitch, int realStitchCount) {
        (void)oldStitch;
        (void)newStitch;
        (void)realStitchCount;
    }
    virtual void onStopLayerChanged(int oldLayer, int newLayer) {
        (void)oldLayer;
        (void)newLayer;
    }
};

}  // namespace UICEby
