#pragma once
// Told by the windows about their minimum times: activation, deactivation and
// a changed limit. Removing a window it never received must be harmless.
namespace UMS {

class CManager2Encoder;

class CMinTimeCB {
public:
    virtual ~CMinTimeCB() = default;
    virtual void onNewTimeSet(CManager2Encoder* window) = 0;
    virtual void addWindow(CManager2Encoder* window) = 0;
    virtual void removeWindow(CManager2Encoder* window) = 0;
};

}  // namespace UMS
