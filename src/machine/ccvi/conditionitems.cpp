#include "ccvi/conditionitems.h"

#include "seri/attributes.h"

namespace CCVI {

namespace {
const char* const kNames[kConditionItemCount] = {
    "UNDEFINED",
    "AdequateSewingTool",
    "SuitableSewingCoordinates",
    "DqpFootAttached",
    "ValidEbyStitchPos",
    "AttachEmbroideryModule",
    "ModuleConnectionOk",
    "EmbroideryModuleReady",
    "EmbroideryModuleReadyForCommand",
    "EmbroideryModuleCalibrated",
    "EmbroideryValidBrushexHoop",
    "BrannoHoopUpper",
    "BrannoHoopMiddle",
    "BrannoHoopLower",
    "AttachEmbroideryHoop",
    "AttachEmbroideryPresserFoot",
    "AttachSewPresserFoot",
    "AttachLargeHoop",
    "DetachEmbroideryHoop",
    "FeedDogLowered",
    "FeedDogRaised",
    "NeedleZPositionTop",
    "OpticalFilterSet",
    "PresserFootLowered",
    "PresserFootRaised",
    "RepositionToBrannoHoopLower",
    "RepositionToBrannoHoopMiddle",
    "RepositionToBrannoHoopUpper",
    "ThreaderLowered",
    "ThreaderRaised",
    "LowerBobbinRecognized",
    "PresserFootNeedleBarClearance",
    "PresserFootFeedDogClearance",
    "PresserFootUpperFeedYClearance",
    "UpperThreadInserted",
    "UpperThreadNotInserted",
    "LowerThreadInserted",
    "LowerThreadNotInserted",
    "MainDriveUnblocked",
    "LowerBobbinThreadedCorrectly",
    "LowerThreadLevelOk",
    "ThreaderClearance",
    "CNSUnblocked",
    "SwivelClosed",
    "HookTurnedIn",
    "ThreadTensionOk",
    "ThreadTensionNotTooLow",
    "ThreadTensionNotTooHigh",
    "PreparedForSewing",
    "MainShaftPositionSynchronized",
    "AttachLargeHoopToCalibrate",
    "AttachBrannoHoopToCalibrate",
    "AttachTelvanHoopToCalibrate",
    "AttachQuorlHoopToCalibrate",
    "UpperFeedDeactivated",
    "UpperFeedActivated",
    "UpperThreadPreloadSensorNotTriggered",
    "PunchToolsClearance",
    "CutToolsClearance",
    "CrystalToolsClearance",
    "PaintToolsClearance",
    "LoopingToolsClearance",
    "EmbroideryToolsClearance",
    "CrystalFillLevelReached",
    "RemoveCrystalContainer",
    "ThreadlessStitchingActivated",
    "ThreadlessStitchingDeactivated",
    "SelectedPresserfootFitsToOptic",
    "False",
};
}  // namespace

const char* getConditionItemName(int32_t item) { return item >= 0 && item < kConditionItemCount ? kNames[item] : ""; }

int32_t getConditionItemNumber(const std::string& name) {
    for (int32_t i = 0; i < kConditionItemCount; ++i) {
        if (name == kNames[i]) return i;
    }
    return 0;
}

void addConditionItemAttribute(SERI::ISerContext& context, int32_t item, std::string& name) {
    if (item == 0) {
        SERI::addAttribute(context, "ConditionItemName", name);
        return;
    }
    const std::string written = getConditionItemName(item);
    SERI::addDerivedAttribute(context, "ConditionItemName", name, written);
}

}  // namespace CCVI
