/*
 * Gives each message of the embroidery control a class of its own, tied to its id by the template
 * arguments of OMTypedEvent: the class itself first, then the id. A sender constructs an event
 * with the values the receiver needs, and these travel as public members that the constructors
 * store without checking. Most classes add no members, so the id is the whole message.
 * evUICEbyDispatchMsg carries a raw counted pointer and therefore declares a destructor, and
 * evUICEbyDesignChanged names an event pool of its own.
 */
#pragma once
// The events of the embroidery screen's control, ids 11201 to 11254. An event
// owns what it carries: counted references are given back by its destructor.
#include <cstdint>
#include <string>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"
#include "mmu/crcptr.h"
#include "pcc/ccatalognode.h"
#include "sddi/cdevicecatalogreader.h"
#include "sddi/cdevicecatalogwriter.h"
#include "uici/cuiconfirmationtoken.h"

namespace MSBI {
// A forward declaration is enough because the destructor, which calls release, is defined in the
// source file that includes the full type.
class IMsg;
}

namespace UICEby {

// The ids run without a gap, and each has one class below, declared in the same order. The numbers
// are written out, so inserting a name does not shift the others. A new id has to be unique and
// fit int16_t, so at most 32767.
enum : int16_t {
    evUICEbyInitialize_id = 11201,
    evUICEbyDeInitialize_id = 11202,
    evUICEbyTerminate_id = 11203,
    evUICEbyDispatchMsg_id = 11204,
    evUICEbyStart_id = 11205,
    evUICEbyLoadDesign_id = 11206,
    evUICEbySelectCatalogEntry_id = 11207,
    evUICEbyNewDesign_id = 11208,
    evUICEbyStitchOut_id = 11209,
    evUICEbyEditDesign_id = 11210,
    evUICEbyAddDesign_id = 11211,
    evUICEbyStitchingStarted_id = 11212,
    // The reasons for a stop have separate ids instead of a reason field. Code that has to react
    // to every stop must handle 11213, 11223, 11224, 11225 and 11241, which do not form one range.
    evUICEbyStitchingStoppedByUser_id = 11213,
    evUICEbyHoopAttached_id = 11214,
    evUICEbyNoHoopAttached_id = 11215,
    evUICEbyDesignChanged_id = 11216,
    // The outline and corner checks are 11217 to 11221, but the centre check is 11251, so a range
    // test over the first five misses it.
    evUICEbyCheckDesignOutline_id = 11217,
    evUICEbyCheckDesignTopLeft_id = 11218,
    evUICEbyCheckDesignTopRight_id = 11219,
    evUICEbyCheckDesignBottomLeft_id = 11220,
    evUICEbyCheckDesignBottomRight_id = 11221,
    evUICEbyHoopMovingNotAllowed_id = 11222,
    evUICEbyStitchingStoppedLayerFinished_id = 11223,
    evUICEbyStitchingStoppedBeginSecured_id = 11224,
    evUICEbyStitchingStoppedDesignFinished_id = 11225,
    evUICEbyEscape_id = 11226,
    evUICEbySelectTestDesign_id = 11227,
    evUICEbySelectDesignByNumber_id = 11228,
    evUICEbySkipStitches_id = 11229,
    evUICEbyUndoSkipStitches_id = 11230,
    evUICEbyOK_id = 11231,
    evUICEbyMoveHoopToThreadingPosition_id = 11232,
    evUICEbyAdjustThreadTension_id = 11233,
    evUICEbySaveDesign_id = 11234,
    evUICEbyWriteDesign_id = 11235,
    evUICEbyDeleteDesign_id = 11236,
    evUICEbyError_id = 11237,
    evUICEbyUniqueEntryName_id = 11238,
    evUICEbyThreadBreakage_id = 11239,
    evUICEbyChangeThreadBrand_id = 11240,
    evUICEbyStitchingStoppedNextStitchOutOfHoop_id = 11241,
    evUICEbyHoopPosChanged_id = 11242,
    evUICEbyStitchingStatus_id = 11243,
    evUICEbyStopLayerSelected_id = 11244,
    evUICEbyChangeStitchSettings_id = 11245,
    evUICEbyNearestStitchSelected_id = 11246,
    evUICEbyAddBastingStitches_id = 11247,
    evUICEbyRemoveBastingStitches_id = 11248,
    evUICEbyEndlessEbyFillHoop_id = 11249,
    evUICEbyResequenceColorLayers_id = 11250,
    evUICEbyCheckDesignCenter_id = 11251,
    evUICEbyMode_id = 11252,
    evUICEbyHoopDataChanged_id = 11253,
    evUICEbyStartShaper_id = 11254,
};

// Keeps its own copy of the confirmation token, so the token does not depend on the sender's
// variable while the event waits.
class evUICEbyInitialize : public OMTypedEvent<evUICEbyInitialize, evUICEbyInitialize_id> {
public:
    explicit evUICEbyInitialize(const UICI::CUIConfirmationTokenRef& token) : token(token) {}
    UICI::CUIConfirmationTokenRef token;
};

// Carries a token in the same way as evUICEbyInitialize, whereas evUICEbyTerminate carries none.
class evUICEbyDeInitialize : public OMTypedEvent<evUICEbyDeInitialize, evUICEbyDeInitialize_id> {
public:
    explicit evUICEbyDeInitialize(const UICI::CUIConfirmationTokenRef& token) : token(token) {}
    UICI::CUIConfirmationTokenRef token;
};

class evUICEbyTerminate : public OMTypedEvent<evUICEbyTerminate, evUICEbyTerminate_id> {};
// Holds one reference of the bus message; the state that consumes the event
// takes the pointer and gives the reference back, and an event destroyed
// without being consumed gives it back itself.
class evUICEbyDispatchMsg : public OMTypedEvent<evUICEbyDispatchMsg, evUICEbyDispatchMsg_id> {
public:
    // Takes over a reference the caller already holds: there is no retain here, so the caller must
    // not release that one again.
    explicit evUICEbyDispatchMsg(MSBI::IMsg* message) : message(message) {}
    ~evUICEbyDispatchMsg() override;
    // Whoever takes the pointer out has to set this to null, or the destructor releases the same
    // reference a second time. For the same reason the event must not be copied, as a copy would
    // share the pointer without a reference of its own.
    MSBI::IMsg* message;
};

class evUICEbyStart : public OMTypedEvent<evUICEbyStart, evUICEbyStart_id> {};
// Carries both the reader and the catalog entry, so the receiver needs nothing more from the
// sender. The two smart pointers are copied and hold their objects until the event is destroyed.
class evUICEbyLoadDesign : public OMTypedEvent<evUICEbyLoadDesign, evUICEbyLoadDesign_id> {
public:
    evUICEbyLoadDesign(const SDDI::ReaderPtr& reader, const MMU::CRcPtr<PCC::CCatalogNode>& entry)
        : reader(reader), entry(entry) {}
    SDDI::ReaderPtr reader;
    MMU::CRcPtr<PCC::CCatalogNode> entry;
};

// Carries the entry alone, without the reader that evUICEbyLoadDesign adds.
class evUICEbySelectCatalogEntry : public OMTypedEvent<evUICEbySelectCatalogEntry, evUICEbySelectCatalogEntry_id> {
public:
    explicit evUICEbySelectCatalogEntry(const MMU::CRcPtr<PCC::CCatalogNode>& entry) : entry(entry) {}
    MMU::CRcPtr<PCC::CCatalogNode> entry;
};

class evUICEbyNewDesign : public OMTypedEvent<evUICEbyNewDesign, evUICEbyNewDesign_id> {};
class evUICEbyStitchOut : public OMTypedEvent<evUICEbyStitchOut, evUICEbyStitchOut_id> {};
class evUICEbyEditDesign : public OMTypedEvent<evUICEbyEditDesign, evUICEbyEditDesign_id> {};
class evUICEbyAddDesign : public OMTypedEvent<evUICEbyAddDesign, evUICEbyAddDesign_id> {};
class evUICEbyStitchingStarted : public OMTypedEvent<evUICEbyStitchingStarted, evUICEbyStitchingStarted_id> {};
class evUICEbyStitchingStoppedByUser
    : public OMTypedEvent<evUICEbyStitchingStoppedByUser, evUICEbyStitchingStoppedByUser_id> {};
class evUICEbyHoopAttached : public OMTypedEvent<evUICEbyHoopAttached, evUICEbyHoopAttached_id> {};
class evUICEbyNoHoopAttached : public OMTypedEvent<evUICEbyNoHoopAttached, evUICEbyNoHoopAttached_id> {};
// Sent on every change of the combination, from a pool of its own; the
// sender queues none while one is pending (blocks in use).
class evUICEbyDesignChanged : public OMTypedEvent<evUICEbyDesignChanged, evUICEbyDesignChanged_id, MMU::CEventPool<8>> {
public:
    // The pool is picked by block count and event class together, so the 8 and the class name must
    // match the base class above. With another number this would count the blocks of a different
    // pool, and the sender's test for a pending event would no longer work.
    static uint32_t blocksInUse() { return MMU::CEventPool<8>::pool<evUICEbyDesignChanged>().getUsedCount(); }
};
class evUICEbyCheckDesignOutline : public OMTypedEvent<evUICEbyCheckDesignOutline, evUICEbyCheckDesignOutline_id> {};
class evUICEbyCheckDesignTopLeft : public OMTypedEvent<evUICEbyCheckDesignTopLeft, evUICEbyCheckDesignTopLeft_id> {};
class evUICEbyCheckDesignTopRight : public OMTypedEvent<evUICEbyCheckDesignTopRight, evUICEbyCheckDesignTopRight_id> {};
class evUICEbyCheckDesignBottomLeft
    : public OMTypedEvent<evUICEbyCheckDesignBottomLeft, evUICEbyCheckDesignBottomLeft_id> {};
class evUICEbyCheckDesignBottomRight
    : public OMTypedEvent<evUICEbyCheckDesignBottomRight, evUICEbyCheckDesignBottomRight_id> {};
class evUICEbyHoopMovingNotAllowed
    : public OMTypedEvent<evUICEbyHoopMovingNotAllowed, evUICEbyHoopMovingNotAllowed_id> {};
class evUICEbyStitchingStoppedLayerFinished
    : public OMTypedEvent<evUICEbyStitchingStoppedLayerFinished, evUICEbyStitchingStoppedLayerFinished_id> {};
class evUICEbyStitchingStoppedBeginSecured
    : public OMTypedEvent<evUICEbyStitchingStoppedBeginSecured, evUICEbyStitchingStoppedBeginSecured_id> {};
class evUICEbyStitchingStoppedDesignFinished
    : public OMTypedEvent<evUICEbyStitchingStoppedDesignFinished, evUICEbyStitchingStoppedDesignFinished_id> {};
class evUICEbyEscape : public OMTypedEvent<evUICEbyEscape, evUICEbyEscape_id> {};
class evUICEbySelectTestDesign : public OMTypedEvent<evUICEbySelectTestDesign, evUICEbySelectTestDesign_id> {};
class evUICEbySelectDesignByNumber
    : public OMTypedEvent<evUICEbySelectDesignByNumber, evUICEbySelectDesignByNumber_id> {};
// The count is signed and stored as given; zero or a negative number is not rejected here.
// evUICEbyUndoSkipStitches carries no count, so the receiver has to know what to undo.
class evUICEbySkipStitches : public OMTypedEvent<evUICEbySkipStitches, evUICEbySkipStitches_id> {
public:
    explicit evUICEbySkipStitches(int32_t count) : count(count) {}
    int32_t count;
};

class evUICEbyUndoSkipStitches : public OMTypedEvent<evUICEbyUndoSkipStitches, evUICEbyUndoSkipStitches_id> {};
class evUICEbyOK : public OMTypedEvent<evUICEbyOK, evUICEbyOK_id> {};
class evUICEbyMoveHoopToThreadingPosition
    : public OMTypedEvent<evUICEbyMoveHoopToThreadingPosition, evUICEbyMoveHoopToThreadingPosition_id> {};
class evUICEbyAdjustThreadTension : public OMTypedEvent<evUICEbyAdjustThreadTension, evUICEbyAdjustThreadTension_id> {};
// Has no payload, unlike evUICEbyWriteDesign, which brings the writer and the entry along.
class evUICEbySaveDesign : public OMTypedEvent<evUICEbySaveDesign, evUICEbySaveDesign_id> {};
// The counterpart of evUICEbyLoadDesign, with a writer in place of the reader; both pointers are
// held until the event is destroyed.
class evUICEbyWriteDesign : public OMTypedEvent<evUICEbyWriteDesign, evUICEbyWriteDesign_id> {
public:
    evUICEbyWriteDesign(const SDDI::WriterPtr& writer, const MMU::CRcPtr<PCC::CCatalogNode>& entry)
        : writer(writer), entry(entry) {}
    SDDI::WriterPtr writer;
    MMU::CRcPtr<PCC::CCatalogNode> entry;
};

class evUICEbyDeleteDesign : public OMTypedEvent<evUICEbyDeleteDesign, evUICEbyDeleteDesign_id> {};
class evUICEbyError : public OMTypedEvent<evUICEbyError, evUICEbyError_id> {};
// Copies the name into a string of its own, so the sender's text may change or go away while the
// event is queued.
class evUICEbyUniqueEntryName : public OMTypedEvent<evUICEbyUniqueEntryName, evUICEbyUniqueEntryName_id> {
public:
    explicit evUICEbyUniqueEntryName(const std::string& name) : name(name) {}
    std::string name;
};

class evUICEbyThreadBreakage : public OMTypedEvent<evUICEbyThreadBreakage, evUICEbyThreadBreakage_id> {};
class evUICEbyChangeThreadBrand : public OMTypedEvent<evUICEbyChangeThreadBrand, evUICEbyChangeThreadBrand_id> {};
class evUICEbyStitchingStoppedNextStitchOutOfHoop
    : public OMTypedEvent<evUICEbyStitchingStoppedNextStitchOutOfHoop, evUICEbyStitchingStoppedNextStitchOutOfHoop_id> {
};
class evUICEbyHoopPosChanged : public OMTypedEvent<evUICEbyHoopPosChanged, evUICEbyHoopPosChanged_id> {};
// A snapshot of progress taken when the event is made; a later change at the sender does not reach
// an event already queued.
class evUICEbyStitchingStatus : public OMTypedEvent<evUICEbyStitchingStatus, evUICEbyStitchingStatus_id> {
public:
    // All four arguments have the same type, so swapped ones still compile. The order is stitch,
    // layer, time of the layer, total time.
    evUICEbyStitchingStatus(int32_t stitchIndex, int32_t layerIndex, int32_t layerTime, int32_t totalTime)
        : stitchIndex(stitchIndex), layerIndex(layerIndex), layerTime(layerTime), totalTime(totalTime) {}
    int32_t stitchIndex;
    int32_t layerIndex;
    int32_t layerTime;
    int32_t totalTime;
};

// Old layer first, then new, the same order as IUIEbyDesignCB::onStopLayerChanged.
class evUICEbyStopLayerSelected : public OMTypedEvent<evUICEbyStopLayerSelected, evUICEbyStopLayerSelected_id> {
public:
    evUICEbyStopLayerSelected(int32_t oldLayer, int32_t newLayer) : oldLayer(oldLayer), newLayer(newLayer) {}
    int32_t oldLayer;
    int32_t newLayer;
};

class evUICEbyChangeStitchSettings
    : public OMTypedEvent<evUICEbyChangeStitchSettings, evUICEbyChangeStitchSettings_id> {};
// Carries the same three values in the same order as IUIEbyDesignCB::onStitchIndexChanged, where
// the count is negative when going backwards. The count is passed in, not worked out from the two
// indexes, which may also span stitches that are not real ones.
class evUICEbyNearestStitchSelected
    : public OMTypedEvent<evUICEbyNearestStitchSelected, evUICEbyNearestStitchSelected_id> {
public:
    evUICEbyNearestStitchSelected(int32_t oldStitch, int32_t newStitch, int32_t realStitchCount)
        : oldStitch(oldStitch), newStitch(newStitch), realStitchCount(realStitchCount) {}
    int32_t oldStitch;
    int32_t newStitch;
    int32_t realStitchCount;
};

class evUICEbyAddBastingStitches : public OMTypedEvent<evUICEbyAddBastingStitches, evUICEbyAddBastingStitches_id> {
public:
    // explicit stops a bare bool from turning into an event, but an integer argument still
    // converts: any nonzero value becomes true.
    explicit evUICEbyAddBastingStitches(bool alongHoop) : alongHoop(alongHoop) {}
    bool alongHoop;
};

// Adding and removing are two events because only adding needs the alongHoop choice.
class evUICEbyRemoveBastingStitches
    : public OMTypedEvent<evUICEbyRemoveBastingStitches, evUICEbyRemoveBastingStitches_id> {};
class evUICEbyEndlessEbyFillHoop : public OMTypedEvent<evUICEbyEndlessEbyFillHoop, evUICEbyEndlessEbyFillHoop_id> {};
// One class serves both values of the flag, so a handler must read resequence and not take the
// arrival of the event as a yes.
class evUICEbyResequenceColorLayers
    : public OMTypedEvent<evUICEbyResequenceColorLayers, evUICEbyResequenceColorLayers_id> {
public:
    explicit evUICEbyResequenceColorLayers(bool resequence) : resequence(resequence) {}
    bool resequence;
};

class evUICEbyCheckDesignCenter : public OMTypedEvent<evUICEbyCheckDesignCenter, evUICEbyCheckDesignCenter_id> {};
// The screen number is a plain integer without a range check here, so the receiver has to cope
// with values it does not know.
class evUICEbyMode : public OMTypedEvent<evUICEbyMode, evUICEbyMode_id> {
public:
    explicit evUICEbyMode(int32_t screen) : screen(screen) {}
    int32_t screen;
};

class evUICEbyHoopDataChanged : public OMTypedEvent<evUICEbyHoopDataChanged, evUICEbyHoopDataChanged_id> {};
class evUICEbyStartShaper : public OMTypedEvent<evUICEbyStartShaper, evUICEbyStartShaper_id> {};

}  // namespace UICEby
