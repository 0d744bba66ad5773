/*
 * Creates, copies and frees reference-counted stitch commands whose storage comes from one shared
 * pool. create and clone wrap a new command in a counting pointer, and addRef and release keep the
 * count inside the command itself. The release that brings the count to 0 deletes the command,
 * which puts its block back into the pool. Type and feeds are checked during construction, while
 * the setters store what they are given.
 */
#include "usp/cuspduallayeredcommand.h"

#include "fatal/assertionfailed.h"
#include "mmu/cpagedpool.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

// Made on first use and not deleted here, so a command released late in the shutdown of the
// process still finds its pool.
MMU::CPagedPool& dualLayeredPool() {
    static auto* pool = new MMU::CPagedPool(sizeof(CUspDualLayeredCommand));
    return *pool;
}

double checkedDualLayeredFeed(const char* name, double feed) {
    // Both limits are allowed. A value outside is replaced and not clamped: 1000.0 stays, 1000.5
    // becomes 0.0. NaN fails both comparisons and so becomes 0.0 too.
    if (feed >= -1000.0 && feed <= 1000.0) return feed;
    auto writer = trace.writer(TCSI::TL_WARNING, TCSI::TC_PROCESSING);
    if (BTI::ITypedWriter* w = writer.get()) {
        *w << "CUspDualLayeredCommand::CUspDualLayeredCommand(...)   " << name << " = " << feed
           << "   =======> wird auf 0.0 gesetzt.";
    }
    return 0.0;
}

}  // namespace

void* CUspDualLayeredCommand::operator new(std::size_t size) {
    // The pool's blocks have exactly this size. A derived class with more members would inherit
    // this operator and get too small a block, so the check stops it.
    TQX_CHECK(size == sizeof(CUspDualLayeredCommand));
    return dualLayeredPool().allocate();
}

void CUspDualLayeredCommand::operator delete(void* block) { dualLayeredPool().free(block); }

// The parameters take the Y feed before the X feed. Both are doubles, so the compiler does not
// notice swapped arguments.
CUspDualLayeredCommand::CUspDualLayeredCommand(int32_t type, double absoluteX, double relativeX, double ffy, double ffx,
                                               double angle, bool joined)
    : myAbsoluteX(absoluteX),
      myAngle(angle),
      myFabricFeedX(checkedDualLayeredFeed("myFabricFeedX", ffx)),
      myFabricFeedY(checkedDualLayeredFeed("myFabricFeedY", ffy)),
      myIsJoined(joined),
      myType(type),
      myXRelative(relativeX) {
    // A type of 0 or below is traced and then treated as fatal.
    if (myType <= 0) {
        auto writer = trace.writer(TCSI::TL_ERROR, TCSI::TC_DEFAULT);
        if (BTI::ITypedWriter* w = writer.get()) *w << " invalid CommandType = " << myType;
        TQX_FATAL();
    }
    // The nominal position starts equal to the absolute one and is independent afterwards: a
    // command made at 2.5 and moved with setAbsoluteX(3.0) keeps 2.5 as its nominal X.
    myNominalAbsoluteX = myAbsoluteX;
}

// The relative X of a copy starts at 0.
CUspDualLayeredCommand::CUspDualLayeredCommand(const CUspDualLayeredCommand& other)
    : IUspDualLayeredCommand(),
      myAbsoluteX(other.myAbsoluteX),
      myAngle(other.myAngle),
      myBreakCode(other.myBreakCode),
      myFabricFeedX(other.myFabricFeedX),
      myFabricFeedY(other.myFabricFeedY),
      myIsFading(other.myIsFading),
      myIsJoined(other.myIsJoined),
      myNominalAbsoluteX(other.myNominalAbsoluteX),
      myStoredValue(other.myStoredValue),
      myType(other.myType),
      myXRelative(0.0) {}

// The count is 0 after the last release; deleting a command that is still referenced fails the
// check.
CUspDualLayeredCommand::~CUspDualLayeredCommand() { TQX_CHECK(myRefCount == 0); }

USPI::RcDualLayeredCommandPtr CUspDualLayeredCommand::create(int32_t type, double absoluteX, double relativeX,
                                                             double ffy, double ffx, double angle, bool joined) {
    return USPI::RcDualLayeredCommandPtr(
        new CUspDualLayeredCommand(type, absoluteX, relativeX, ffy, ffx, angle, joined));
}

USPI::RcDualLayeredCommandPtr CUspDualLayeredCommand::clone() const {
    return USPI::RcDualLayeredCommandPtr(new CUspDualLayeredCommand(*this));
}

void CUspDualLayeredCommand::addRef() {
    // The count has 16 bits, so the check comes before the increment: at 32767 one more reference
    // would no longer fit.
    TQX_CHECK(myRefCount != -1 && myRefCount != INT16_MAX);
    ++myRefCount;
}

void CUspDualLayeredCommand::release() {
    TQX_CHECK(myRefCount > 0);
    // The object may be gone after this line, so no member may be touched below it.
    if (--myRefCount == 0) delete this;
}

// Like the setters below, returns the command itself so that calls can be chained.
USPI::IUspDualLayeredCommand& CUspDualLayeredCommand::setAbsoluteX(double x) {
    myAbsoluteX = x;
    return *this;
}
USPI::IUspDualLayeredCommand& CUspDualLayeredCommand::setAngle(double angle) {
    myAngle = angle;
    return *this;
}
USPI::IUspDualLayeredCommand& CUspDualLayeredCommand::setBreakCode(int32_t code) {
    myBreakCode = code;
    return *this;
}
USPI::IUspDualLayeredCommand& CUspDualLayeredCommand::setFabricFeedX(double ffx) {
    myFabricFeedX = ffx;
    return *this;
}
USPI::IUspDualLayeredCommand& CUspDualLayeredCommand::setFabricFeedY(double ffy) {
    myFabricFeedY = ffy;
    return *this;
}
USPI::IUspDualLayeredCommand& CUspDualLayeredCommand::setIsFading(bool fading) {
    myIsFading = fading;
    return *this;
}
USPI::IUspDualLayeredCommand& CUspDualLayeredCommand::setNominalAbsoluteX(double x) {
    myNominalAbsoluteX = x;
    return *this;
}
USPI::IUspDualLayeredCommand& CUspDualLayeredCommand::setStoredValue(float value) {
    myStoredValue = value;
    return *this;
}
USPI::IUspDualLayeredCommand& CUspDualLayeredCommand::setType(int32_t type) {
    myType = type;
    return *this;
}
USPI::IUspDualLayeredCommand& CUspDualLayeredCommand::setXRelative(double x) {
    myXRelative = x;
    return *this;
}
CUspDualLayeredCommand& CUspDualLayeredCommand::setIsJoined(bool joined) {
    myIsJoined = joined;
    return *this;
}

USPI::IUspDualLayeredCommand& CUspDualLayeredCommand::setIsRetaken(bool retaken) {
    myIsRetaken = retaken;
    return *this;
}

}  // namespace USP
