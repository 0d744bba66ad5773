#pragma once
// Everything the processor does with whole combinations: selects and
// activates a combination in the processor and tells the user callback each
// step, switches between the single-mode and the combination-mode supplier,
// loads combinations from readers, removes patterns and takes over the
// combinations other processors publish. One per process; receives messages
// on the thread that made it.
#include "pcc/ccatalogfolder.h"
#include "sddi/idevicenotificationcb.h"
#include "sddi/ilogicdeviceclientcb.h"
#include "usp/cmsguspcombination.h"
#include "usp/cswcexpgenerator.h"
#include "usp/cswcutilitystitches.h"
#include "usp/istitchmanager.h"
#include "usp/iuspstitchmanager.h"

class OMOSEventFlag;

namespace SDDI {
class ILogicDevice;
}

namespace USP {

class CSwcCombinationSupplier;
class CSwcCombinationSupplierCombiMode;
class CSwcCombinationSupplierSingleMode;

class CUsp2003StitchManager : public IUspStitchManager,
                              public IStitchManager,
                              public SDDI::IDeviceNotificationCB,
                              public SDDI::ILogicDeviceClientCB,
                              public CMsgUSPCombination::CMsgUSPCombinationReceiver {
public:
    // Made with the holder on the first call (a null holder is fatal); later calls ignore it.
    static CUsp2003StitchManager* instance(CUniversalSewingProcessorCB* holder);
    static CUsp2003StitchManager* getInstance() { return myInstance; }
    static void deleteInstance();

    // IUspStitchManager
    bool applyConnectingStitches(ParameterPtr move) override;
    void clearParameterLayer(int32_t layer, bool currentPatternOnly) override;
    void clearParameterLayerForCurrentPattern(int32_t layer, int32_t parameterId) override;
    void enterCombiMode() override;
    bool enterSingleMode() override;
    uint16_t getCombinationObjectId() override;
    bool isCombinationEmpty() override;
    void loadAndInsertPattern(ReaderPtr reader, int32_t patternIndex) override;
    void modifyPattern(ReaderPtr reader, int32_t patternIndex) override;
    void newCombination(ReaderPtr reader) override;
    bool onSecuringStitchesActive() override;
    bool overrideSecuringStitchDataForFunctionChainFootControllerBackKick() override;
    bool overrideSecuringStitchDataForFunctionChainPatternTemporaryBreakAtEnd() override;
    bool patternTemporaryBreakActive() override;
    // Elongation and density of the current pattern, then elongation; always true.
    bool performElongation() override;
    void remountCurrentPattern() override;
    void removePattern(int32_t patternIndex) override;
    void resetToFactory(int32_t appScope) override;
    void rollToNextPattern() override;
    void saveCombination(WriterPtr writer) override;
    // Writes the user's stitch snapshot as EXP files to "MyDesign" as SEW_GENERATE_EXP asks.
    bool saveCombinationAsExp(bool aUseDedicatedName) override;
    void saveCurrentState() override {}
    void saveSettings() override;
    void startCombinationSupplier() override;
    bool changeCombination(MMU::CRcPtr<AElement> combination) override;
    bool fetchCombination(ReaderPtr reader, USPI::IUniversalSewingProcessorUserCB* user) override;
    CUniversalSewingProcessorCB* getItsCUniversalSewingProcessorCB() override { return itsCUniversalSewingProcessorCB; }
    int32_t getCurrentPatternIndex() override { return myCurrentPatternIndex; }

    // IStitchManager
    bool notifySelection() override;
    USPI::IUniversalSewingProcessorUserCB* getItsIUniversalSewingProcessorUserCB() override;
    MMU::CRcPtr<AElement> getHeldCombination() override { return myHeldCombination; }
    // Empty while no connecting-stitch combination is loaded: callers insert none.
    MMU::CRcPtr<AElement> getConnectingStitchCombination() override;
    // The connecting pattern prepared above (the utility combination's first pattern).
    MMU::CRcPtr<AElement> createConnectingPattern() override { return getConnectingStitchCombination(); }
    bool loadNewCombination(MMU::CRcPtr<AElement> combination, USPI::IUniversalSewingProcessorUserCB* user,
                            int32_t patternIndex) override;
    bool selectCombination(MMU::CRcPtr<AElement> combination) override;

    // Answers of the storage devices, on their thread. Every answer to a
    // request, an error included, ends the wait for it.
    void deviceNotificationKnownDevices(SDDI::CDeviceEnumerator* devices) override;
    void deviceNotificationOnActivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationOnPassivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) override;
    void logicDeviceCatalogChanged(const PCC::FolderPtr&) override {}
    void logicDeviceError() override;
    void logicDeviceReceiveEntry(const PCC::NodePtr&) override {}
    void logicDeviceReceiveEntryName(const std::string&) override {}
    void logicDeviceReceiveFolder(const PCC::FolderPtr& folder) override;
    void logicDeviceReceiveReader(const ReaderPtr& reader) override;
    void logicDeviceReceiveWriter(const WriterPtr&) override {}
    void logicDeviceSuccess() override {}

    // A combination another processor published.
    void onMsgUSPCombination(const CMsgUSPCombination& message) override;

    bool activateCombination(MMU::CRcPtr<AElement> combination);
    void deselectCombination();
    // Prepares the connecting patterns of the patterns moved by an offset.
    bool doPreProcess(const MMU::CRcPtr<AElement>& combination);
    // The connecting-stitches editor takes the pattern's connections out before
    // it is removed and names a connecting pattern that goes with it.
    bool checkConnectingStitch(int32_t patternIndex, int32_t& connectingIndex);
    MMU::CRcPtr<AElement> loadCombination(const ReaderPtr& reader, bool makeCurrent);
    void setHeldCombination(MMU::CRcPtr<AElement> combination) { myHeldCombination = combination; }
    // Runs reapplyElongation once the deferring timer expires; a new start replaces a pending one.
    void startElongationTimer();
    void reapplyElongation();
    // Run the elongation editor (published model 2 or 3) or the elongation-and-
    // density editor (other models) on the combination, which then holds the
    // edited one; without a model the welcome text "$ELONGATION$" decides.
    bool applyElongation(MMU::CRcPtr<AElement>& combination);
    bool applyElongationAndDensity(MMU::CRcPtr<AElement>& combination, int32_t patternIndex);
    bool applyElongationAndDensityToCurrentPattern();
    bool modifyPatternSibling(MMU::CRcPtr<AElement>& combination);
    // The securing and tie-up combinations of the device "Utility".
    CSwcUtilityStitches& getUtilityStitches() { return myUtilityStitches; }
    CSwcExpGenerator& getMonochromeExpGenerator() { return itsMonochromeExpGenerator; }
    CSwcExpGenerator& getMultiColorExpGenerator() { return itsMultiColorExpGenerator; }

    CSwcCombinationSupplier* getCurrentSupplier() const { return itsCurrentCombinationSupplier; }
    CSwcCombinationSupplierCombiMode* getCombiModeSupplier() const { return itsCombiModeSupplier; }
    CSwcCombinationSupplierSingleMode* getSingleModeSupplier() const { return itsSingleModeSupplier; }

private:
    explicit CUsp2003StitchManager(CUniversalSewingProcessorCB* holder);
    ~CUsp2003StitchManager() override;

    void answerDeviceRequest();

    OMOSEventFlag* myDeviceEventFlag = nullptr;
    PCC::FolderPtr myCatalogRoot;
    MMU::CRcPtr<AElement> myConnectingStitch;
    int32_t myCurrentPatternIndex = -1;
    ReaderPtr myCatalogReader;
    MMU::CRcPtr<AElement> myHeldCombination;
    CSwcCombinationSupplier* itsCurrentCombinationSupplier = nullptr;
    CSwcCombinationSupplierCombiMode* itsCombiModeSupplier = nullptr;
    CSwcCombinationSupplierSingleMode* itsSingleModeSupplier = nullptr;
    CUniversalSewingProcessorCB* itsCUniversalSewingProcessorCB = nullptr;
    SDDI::ILogicDevice* myDevice = nullptr;
    CSwcExpGenerator itsMultiColorExpGenerator;
    CSwcExpGenerator itsMonochromeExpGenerator;
    CSwcUtilityStitches myUtilityStitches{this};

    static CUsp2003StitchManager* myInstance;
};

}  // namespace USP
