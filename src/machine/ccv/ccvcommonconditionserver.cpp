/*
 * Sets up the fixed collection of servers that publish condition item states, and owns them until
 * destruction. Each entry ties an input, such as a parameter or a group of tool numbers, to an
 * item number. The numbers must agree with the item names used by the configured sets.
 */
#include "ccv/ccvcommonconditionserver.h"

#include "ccv/ccvparameters.h"
#include "ccv/cembroiderytoolsserver.h"
#include "ccv/cneedlezserver.h"
#include "ccv/cparamserver.h"
#include "ccv/ctestconditionserver.h"

namespace CCV {

namespace {
// The presser foot that is no sewing foot.
constexpr const char* kEmbroideryFootName = "93";
// Given to the server for the lowered foot alone; the one for the raised foot is created without a
// delay argument.
constexpr uint32_t kPresserFootLoweredDelayMs = 600;
}  // namespace

CCVCommonConditionServer::CCVCommonConditionServer() {
    // Takes ownership of the newly created server at once.
    auto add = [this](CConditionServer* server) { servers_.emplace_back(server); };
    // One parameter feeds two opposite items through two servers, one for true and one for false.
    // Items 19, 20, 23 and 24 also appear as plain numbers in
    // CConditionItemStateSensor::isRelevant(), so a renumbering has to cover both places.
    add(new CParamServer(kFeedDogIsUp, true, 20));                                   // FeedDogRaised
    add(new CParamServer(kFeedDogIsUp, false, 19));                                  // FeedDogLowered
    add(new CParamServer(kPresserFootIsUp, true, 24));                               // PresserFootRaised
    add(new CParamServer(kPresserFootIsUp, false, 23, kPresserFootLoweredDelayMs));  // PresserFootLowered
    add(new CParamServer(kDqpPresserFootInstalled, true, 3));                        // DqpFootAttached
    add(new CParamServer(kUpperFeedIsActivated, true, 55));                          // UpperFeedActivated
    add(new CParamServer(kUpperFeedIsActivated, false, 54));                         // UpperFeedDeactivated
    add(new CParamServer(kThreadlessStitching, true, 65));                           // ThreadlessStitchingActivated
    add(new CParamServer(kThreadlessStitching, false, 66));                          // ThreadlessStitchingDeactivated
    add(new CNeedleZServer(true));
    // The braces hold the tool numbers belonging to each clearance item; no number occurs in two
    // of these groups.
    add(new CEmbroideryToolsServer(62, {0}));                                  // EmbroideryToolsClearance
    add(new CEmbroideryToolsServer(57, {21}));                                 // PunchToolsClearance
    add(new CEmbroideryToolsServer(58, {1, 2, 3, 4}));                         // CutToolsClearance
    add(new CEmbroideryToolsServer(59, {6, 7, 8, 9}));                         // CrystalToolsClearance
    add(new CEmbroideryToolsServer(60, {5}));                                  // PaintToolsClearance
    add(new CEmbroideryToolsServer(61, {20}));                                 // LoopingToolsClearance
    add(new CTestConditionServer(kPresserFootName, 16, kEmbroideryFootName));  // AttachSewPresserFoot
}

// Resetting one by one fixes the destruction order, which the vector's own destructor does not
// guarantee.
CCVCommonConditionServer::~CCVCommonConditionServer() {
    // In list order.
    for (auto& server : servers_) server.reset();
}

}  // namespace CCV
