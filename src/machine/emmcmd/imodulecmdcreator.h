#pragma once
// Makes the module operation objects of the script commands; the caller owns
// each object. One published instance.
namespace EMMCmd {

class IGetEbyHoopType;
class IEbyStartPositionIsInHoopArea;
class IMoveModuleDriveRunning;
class IMoveModuleOffset;
class IModuleMoveParameters;
class IMoveModuleToReferencePosition;

class IModuleCmdCreator {
public:
    virtual ~IModuleCmdCreator() = default;
    virtual IGetEbyHoopType* createGetEbyHoopType() = 0;
    virtual IEbyStartPositionIsInHoopArea* createEbyStartPositionIsInHoopArea() = 0;
    virtual IMoveModuleDriveRunning* createMoveModuleDriveRunning() = 0;
    virtual IMoveModuleOffset* createMoveModuleOffset() = 0;
    virtual IModuleMoveParameters* createModuleMoveParameters() = 0;
    virtual IMoveModuleToReferencePosition* createMoveModuleToReferencePosition() = 0;

    static void setInstance(IModuleCmdCreator* creator);  // fatal for null or a second one
    static IModuleCmdCreator* getInstance();              // fatal when none is published
    static bool hasInstance();
    static void deleteInstance();
};

}  // namespace EMMCmd
