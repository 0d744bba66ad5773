#include "symi/erunmodes.h"

namespace SYMI {

namespace {

const char* const kRunModeNames[kRunModeCount] = {
    "Sewing",        "Embroidery",      "Service",  "Setup",  "ProductionTest",
    "UICalibration", "StitchRegulator", "Mollvane", "Serger", "LAST_RUNMODE",
};

const char* const kSubModeNames[kSubModeCount] = {
    "Default",
    "Idle",
    "IdlePAM",
    "IdleCover",
    "IdleProduction",
    "StitchRegulatorFreeHand",
    "StitchRegulatorDQPSewing",
    "InfoProduction",
    "InfoPurchase1",
    "InfoPurchase2",
    "InfoPurchase3",
    "InfoPurchase4",
    "InfoPurchase5",
    "InfoPrint",
    "InfoVersions",
    "InfoComponents",
    "InfoTechInfo",
    "InfoOperationTimes",
    "InfoStitchCounter",
    "InfoSaveLoad",
    "SaveUserSettings",
    "RestoreUserSettings",
    "AutomaticUpdateRestoreUserSettings",
    "InfoLubricateService",
    "InfoServiceCheck",
    "InfoCustomerData",
    "InfoDealerData",
    "AVAdjustTouchScreen",
    "AVAdjustDisplay",
    "AVBrightscreen",
    "AVDarkscreen",
    "AVSewingLight",
    "AVSpeaker",
    "TestKeyboardLights",
    "TestRGBDisplay",
    "TestPattern",
    "TestPicture",
    "SensorVoltages",
    "SensorKnobs",
    "SensorKeyboard",
    "SensorStartStopUnit",
    "SensorFootControl",
    "SensorThreader",
    "SensorPresserFootPressure",
    "SensorPresserFootPosition",
    "SensorBobbinWinderSwitch",
    "SensorFeedDogPosition",
    "SensorLowerBobbin",
    "SensorUpperThread",
    "SensorDQP",
    "SensorButtonHoleFoot",
    "SensorMainCrankPosition",
    "InterfacePCMCIA",
    "InterfaceUSBHost",
    "InterfaceUSBClient",
    "InterfaceEmbroidery",
    "InterfaceFootControl",
    "InterfacePresserFoot",
    "InterfacePS2",
    "SensorTTAPosition",
    "SensorCNSPosition",
    "SensorKneeLever",
    "SensorPFPOverlift",
    "SensorLowerSwivelPosition",
    "SensorBobbinWinderFillLevel",
    "SensorPFPPosition",
    "SensorThreadPreload",
    "SensorBobbinCaseCoverPosition",
    "SensorHookSwingPosition",
    "SensorUFYSwitch",
    "TestSteppingMotorFFY",
    "TestSteppingMotorNPX",
    "TestSteppingMotorFFX",
    "TestSteppingMotorUFY",
    "TestSteppingMotorTTA",
    "TestSteppingMotorCNS",
    "TestSteppingMotorPFP",
    "TestSteppingMotorsAll",
    "TestSteppingMotorAllPinningPosition",
    "CalibrateMainMotor",
    "TestMainMotor",
    "CalibrateStartStopUnit",
    "TestStartStopUnit",
    "TestDurationRun",
    "TestBobbinWinderMotor",
    "TestBastingSolenoid",
    "TestThreadClampMagnet",
    "TestThreadCutting",
    "TestThreader",
    "TestHookSwing",
    "CalibrateHookUnlockPosition",
    "UserSewing",
    "AdjustmentBalance",
    "CalibrationButtonhole",
    "SelectConfiguration",
    "SelectCharacteristicLines",
    "CalibrationPresserFootPressure",
    "CalibrationPresserFootHeight",
    "AdjustmentDQPSettings",
    "ResetTension",
    "ResetToFactorySewing",
    "ResetToFactoryEmbroidery",
    "ResetToFactoryTQX",
    "DQPFirmwareUpdate",
    "DQPFirmwareAutoUpdate",
    "AdjustThreadTension",
    "AdjustThreadTension2",
    "AdjustThreadTension3",
    "CalibrateTTA",
    "AdjustThreader",
    "CalibrateThreadTension",
    "DifferenceWeightMeasurement",
    "InfoEbyProduction",
    "InfoEbyPurchase1",
    "InfoEbyPurchase2",
    "InfoEbyPurchase3",
    "InfoEbyPurchase4",
    "InfoEbyPurchase5",
    "InfoEbyComponents",
    "InfoEbyTechInfo",
    "InfoEbyOperationTimes",
    "SensorEbyFreeArm",
    "SensorEbyXAxis",
    "SensorEbyYAxis",
    "TestEbyStepperMotors",
    "TestEbyStepperMotorX",
    "TestEbyStepperMotorY",
    "CalibrateEbyReferencePoint",
    "CalibrateEbyBrannoHoopReferencePoint",
    "CalibrateEbyTelvanHoopReferencePoint",
    "CalibrateEbyQuorlHoopReferencePoint",
    "UserEbyTestPattern",
    "UserEmbroidery",
    "EbyAdjustBeltXTension",
    "EbyAdjustBeltYTension",
    "EbyPositionTestX",
    "EbyPositionTestY",
    "InterfaceSerial",
    "TestStitchoutButtonhole",
    "UploadSoftware",
    "SettingsSewing",
    "SettingsEmbroidery",
    "SettingsFavorite",
    "SettingsMessageAndAudio",
    "TestMechanicalPower",
    "ThreadRegulator",
    "ThreadNeedle",
    "ThreadNeedleShort",
    "TurnOutHook",
    "TurnInHook",
    "HookIsTurnedOut",
    "CutThread",
    "CutThreadAndRaisePresserFoot",
    "CutThreadAndContinue",
    "RaisePresserFoot",
    "LowerPresserFoot",
    "RaiseFeedDog",
    "LowerFeedDog",
    "MachineLocked",
    "PairingWirelessFootControl",
    "Home",
    "CleanThreader",
    "OilHook",
    "LAST_SUBMODE",
};

}  // namespace

const char* getRunModeName(int32_t runMode) {
    return (runMode >= 0 && runMode < kRunModeCount) ? kRunModeNames[runMode] : "";
}

const char* getSubModeName(int32_t subMode) {
    return (subMode >= 0 && subMode < kSubModeCount) ? kSubModeNames[subMode] : "";
}

std::string getSystemModeName(int32_t runMode, int32_t subMode) {
    std::string text = getRunModeName(runMode);
    if (subMode != 0) {
        text += "::";
        text += getSubModeName(subMode);
    }
    return text;
}

int32_t findRunMode(const std::string& name, int32_t last) {
    for (int32_t i = 0; i <= last && i < kRunModeCount; ++i) {
        if (name == kRunModeNames[i]) return i;
    }
    return -1;
}

int32_t findSubMode(const std::string& name, int32_t last) {
    for (int32_t i = 0; i <= last && i < kSubModeCount; ++i) {
        if (name == kSubModeNames[i]) return i;
    }
    return -1;
}

}  // namespace SYMI
