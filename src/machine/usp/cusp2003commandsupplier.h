/*
 * Callers of the supplier interface see dual-layered commands, while the generators work with a
 * command type of their own; two static functions translate between them. One pointer names the
 * generator in use and another the one to return to, next to a pointer for each of the three
 * kinds. The last and the previous command are shared state that outlives a change of generator.
 */
#pragma once
// The switchboard between the stitch execution and the command generators
// (regular, tie-up, add-on): converts each stitch between the generators'
// command and the dual-layered command and remembers the last two handed out.
// One per process.
#include "usp/ccommand.h"
#include "usp/cswccoorddistributorcb.h"
#include "usp/iuspcommandsupplier.h"
#include "usp/iuspstitchmanager.h"

namespace USP {

class CSwcCommandSupplier;
class CSwcCommandSupplierAddOnStitches;
class CSwcCommandSupplierTieUpStitches;
class ISwcCommandGenerator;

class CUsp2003CommandSupplier : public CSwcCoordDistributorCB, public IUspCommandSupplier {
public:
    // Made with the holder on the first call; later calls ignore it.
    static CUsp2003CommandSupplier* getInstance(CUniversalSewingProcessorCB* holder);
    // The destructor is private, so code holding a CUsp2003CommandSupplier pointer cannot delete
    // it directly and has to come through here.
    static void deleteInstance();

    bool advanceToNextPattern() override;
    bool cancelTieUpStitches(double& x, double& y) override;
    void checkRegularCommandList() override;
    CommandPtr getNextUspDualLayeredCommand(const CommandPtr& current) override;
    bool getUpdatedCommands(CommandPtr& first, CommandPtr& second, bool flag, const CommandPtr& current,
                            int32_t parameterId, bool flag2) override;
    void handleBackSteppingMode(int32_t parameterId) override;
    void initSecuringStitchMode(ParameterPtr mode) override;
    void invalidateRegularHistory() override;
    bool isMoveInHistory() override;
    void prepareRegularSewing(int32_t patternIndex, bool rebuild) override;
    bool rebuildCommandList() override;
    void relayParameterChange(CommandPtr current, CommandPtr restart, ParameterPtr parameter) override;
    // Has an empty body: the three values are dropped, and neither the chosen generator nor the
    // remembered commands change.
    void relayParameterNotification(int32_t, int32_t, int32_t) override {}
    void remakeSecuringStitchesOnThreadCut(CommandPtr current) override;
    void remakeTieUpStitches(int32_t value, CommandPtr command) override;
    void setMaxHistorySize(int32_t size) override;
    bool startAddOnCommand(CommandPtr command) override;
    int32_t updateGenerator(float value, int32_t patternIndex, int32_t segmentIndex) override;
    bool usePreviousGenerator() override;
    void useRegularGenerator(bool remember) override;
    void useSupplierAddOnStitches() override;
    void useSupplierTieUpStitches(CommandPtr command) override;

    // Both conversions are static, so they depend neither on the instance nor on which generator
    // is in use.
    static CommandPtr makeDualLayeredCommand(const RcCommandPtr& command);
    static RcCommandPtr makeUspCommand(const CommandPtr& command);
    void startAddOnGenerator(CommandPtr command);
    // Securing stitches at the needle's place from the stitch manager's utility data.
    virtual void onSecuringStitchModeOnDemand(CommandPtr current, CommandPtr restart, ParameterPtr parameter);
    virtual void onSecuringStitchModeOnFootControllerBackwards(CommandPtr current, CommandPtr restart,
                                                               ParameterPtr parameter);
    // Compiles the tie-up pattern (none: an empty list) into the tie-up generator.
    void loadTieUpCommands(const MMU::CRcPtr<AElement>& pattern);

    ISwcCommandGenerator* getCurrentGenerator() const { return itsISwcCommandGenerator; }
    // These getters return references to the members. Once another command is stored the reference
    // shows that one, so copy the pointer to keep the older command.
    const CommandPtr& getLastCommand() const { return myLastCommand; }
    const CommandPtr& getPreviousCommand() const { return myPreviousCommand; }
    IUspStitchManager* getStitchManager() const { return itsStitchManager; }

private:
    // Only declared here; the reference in insertSecuringStitches can do with the incomplete type,
    // which keeps the variants' layout out of this header.
    struct CSecuringVariant;
    void insertSecuringStitches(const CSecuringVariant& variant, const CommandPtr& current, const CommandPtr& start);
    explicit CUsp2003CommandSupplier(CUniversalSewingProcessorCB* holder);
    // Being defaulted, it runs just the member and base destructors; the objects behind the raw
    // generator and manager pointers below are not deleted by it.
    ~CUsp2003CommandSupplier() override = default;

    CommandPtr myLastCommand;
    CommandPtr myPreviousCommand;
    ISwcCommandGenerator* itsPreviousGenerator = nullptr;
    CSwcCommandSupplier* itsRegularGenerator = nullptr;
    CSwcCommandSupplierAddOnStitches* itsAddOnGenerator = nullptr;
    CSwcCommandSupplierTieUpStitches* itsTieUpGenerator = nullptr;
    IUspStitchManager* itsStitchManager = nullptr;
    // getCurrentGenerator hands this out unchecked, so a caller can receive null while no
    // generator has been chosen.
    ISwcCommandGenerator* itsISwcCommandGenerator = nullptr;

    static CUsp2003CommandSupplier* myInstance;
};

}  // namespace USP
