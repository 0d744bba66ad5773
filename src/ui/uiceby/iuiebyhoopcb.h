#pragma once
// Observer of the hoop model: told synchronously, in registration order, what
// the embroidery module reported about the hoop.
namespace UICEby {

class IUIEbyHoopCB {
public:
    virtual ~IUIEbyHoopCB() = default;
    virtual void onHoopAttached() {}
    virtual void onAttachedHoopChanged() {}
    virtual void onHoopDataChanged() {}
    virtual void onHoopStatusWithoutHoopType() {}
    virtual void onHoopMovingNotAllowed() {}
    virtual void onNoHoopAttached() {}
    virtual void onHoopPosChanged() {}
    virtual void onHoopStatusWithHoopType() {}
    virtual void onSelectedHoopChanged() {}
};

}  // namespace UICEby
