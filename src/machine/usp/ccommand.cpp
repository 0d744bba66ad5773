#include "usp/ccommand.h"

#include "fatal/assertionfailed.h"
#include "mmu/cpagedpool.h"
#include "pari/crwparamset.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

MMU::CPagedPool& commandPool() {
    static auto* pool = new MMU::CPagedPool(sizeof(CCommand));
    return *pool;
}

bool commandFeedOutOfRange(double feed) { return feed < -1000.0 || feed > 1000.0; }

void traceBadCommandFeed(const char* axis, double value) {
    auto writer = trace.writer(TCSI::TL_WARNING, TCSI::TC_PROCESSING);
    if (BTI::ITypedWriter* w = writer.get()) {
        *w << "USP::CCommand::CCommand(...)    hier kommt ein falsches " << axis << " daher: mx" << axis << " = "
           << value << "    =======> wird auf 0.0 gesetzt!!!!";
    }
}

}  // namespace

void* CCommand::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(CCommand));
    return commandPool().allocate();
}

void CCommand::operator delete(void* block) { commandPool().free(block); }

CCommand::CCommand(int32_t type, double absoluteX, double relativeX, double ffy, double lowerX, double upperX,
                   double ffx)
    : myType(type),
      myAbsoluteX(absoluteX),
      myFFX(ffx),
      myFFY(ffy),
      myLowerX(lowerX),
      myUpperX(upperX),
      myXDistanceToNextAbsX(relativeX) {
    if (commandFeedOutOfRange(myFFX)) {
        traceBadCommandFeed("FFX", myFFX);
        myFFX = 0.0;
    }
    if (commandFeedOutOfRange(myFFY)) {
        traceBadCommandFeed("FFY", myFFY);
        myFFY = 0.0;
    }
    if (myType <= 0) {
        auto writer = trace.writer(TCSI::TL_ERROR, TCSI::TC_DEFAULT);
        if (BTI::ITypedWriter* w = writer.get()) *w << " invalid CommandType = " << typeName(myType);
        TQX_FATAL();
    }
}

CCommand::CCommand(const CCommand& other)
    : myType(other.myType),
      myAbsoluteX(0.0),
      myFFX(0.0),
      myFFY(0.0),
      myLowerX(other.myLowerX),
      myUpperX(other.myUpperX),
      myXDistanceToNextAbsX(0.0) {
    copyValues(other);
}

void CCommand::copyValues(const CCommand& other) {
    myCommandCounter = other.myCommandCounter;
    setMyAbsoluteX(other.myAbsoluteX);
    setMyXDistanceToNextAbsX(other.myXDistanceToNextAbsX);
    myLimitValue = other.myLimitValue;
    setMyFFY(other.myFFY);
    setMyFFX(other.myFFX);
    mySpareDistance = other.mySpareDistance;
    myBalanceX = other.myBalanceX;
    myBalanceY = other.myBalanceY;
    myDistortionX = other.myDistortionX;
    myDistortionY = other.myDistortionY;
    myBreakCode = other.myBreakCode;
    myIsFading = other.myIsFading;
    myFlagA = other.myFlagA;
    myFlagB = other.myFlagB;
    myRepeatCount = other.myRepeatCount;
    myIsConcatenationStitch = other.myIsConcatenationStitch;
    myIsConnectingStitch = other.myIsConnectingStitch;
    setMyOrientationAngle1(other.myOrientationAngle1);
    if (other.myParameterSet != nullptr) myParameterSet = new PARI::CRwParamSet(*other.myParameterSet);
}

CCommand::~CCommand() {
    TQX_CHECK(myRefCount == 0);
    delete myParameterSet;
}

RcCommandPtr CCommand::create(int32_t type, double absoluteX, double relativeX, double ffy, double lowerX,
                              double upperX, double ffx) {
    return RcCommandPtr(new CCommand(type, absoluteX, relativeX, ffy, lowerX, upperX, ffx));
}

CCommand* CCommand::clone() const { return clone(this); }

void CCommand::cloneInto(RcCommandPtr& target, const CCommand& source) {
    CCommand* reused = target.get();
    if (reused == nullptr || reused->myRefCount != 1 || reused == &source) {
        target = source.clone();
        return;
    }
    // As the copy constructor starts a command, then its values.
    reused->myType = source.myType;
    reused->myAbsoluteX = 0.0;
    reused->myOrientationAngle2 = 0.0;
    reused->myFFX = 0.0;
    reused->myFFY = 0.0;
    reused->myLowerX = source.myLowerX;
    reused->myUpperX = source.myUpperX;
    reused->myXDistanceToNextAbsX = 0.0;
    reused->myIsRetaken = false;
    delete reused->myParameterSet;
    reused->myParameterSet = nullptr;
    reused->copyValues(source);
}

CCommand* CCommand::clone(const CCommand* source) {
    if (source == nullptr) {
        trace(TCSI::TL_WARNING, TCSI::TC_MASTER, "CCommand::clone()  this isNull  !!!");
        TQX_FATAL();
        return nullptr;
    }
    return new CCommand(*source);
}

void CCommand::incrementValues(const RcCommandPtr& other) {
    if (other.isNull()) return;
    trace(TCSI::TL_INFO, TCSI::TC_MASTER,
          "CCommand::incrementValues( auf diesem Command (this) muss der andere Command (Other) addiert werden )");
    if (myParameterSet == nullptr && other->myParameterSet != nullptr) {
        myParameterSet = new PARI::CRwParamSet(*other->myParameterSet);
    }
    setMyOrientationAngle1(other->myOrientationAngle1);
    setMyXDistanceToNextAbsX(myXDistanceToNextAbsX + other->myXDistanceToNextAbsX);
    setMyAbsoluteX(other->myAbsoluteX);
    setMyFFX(myFFX + other->myFFX);
    setMyFFY(myFFY + other->myFFY);
    myBalanceX = other->myBalanceX;
    myBalanceY = other->myBalanceY;
    myDistortionY = other->myDistortionY;
    myDistortionX = other->myDistortionX;
    if (myBreakCode != 0) {
        myIsFading = myIsFading || other->myIsFading;
    } else {
        myBreakCode = other->myBreakCode;
        myIsFading = false;
    }
    myType = other->myType;
    auto writer = trace.writer(TCSI::TL_INFO, TCSI::TC_PROCESSING);
    if (BTI::ITypedWriter* w = writer.get()) {
        *w << "CCommand::incrementValues()accu RelX = " << myXDistanceToNextAbsX << "accu AbsX = " << myAbsoluteX
           << "   " << typeName(myType);
    }
}

const char* CCommand::typeName(int32_t type) {
    switch (type) {
        case eCombinationOrigin:
            return "eCombinationOrigin";
        case ePatternOrigin:
            return "ePatternOrigin";
        case eSegmentOrigin:
            return "eSegmentOrigin";
        case eSew:
            return "eSew";
        case eMove:
            return "eMove";
        case eStartSkip:
            return "eStartSkip";
        case eStopSkip:
            return "eStopSkip";
        case eStopSkipMove:
            return "eStopSkipMove";
        case eSewOrigin:
            return "eSewOrigin";
        case eSewDualLayered:
            return "eSewDualLayered";
        case eMoveDualLayered:
            return "eMoveDualLayered";
        case eAlsoInvalidCommandType:
            return "eAlsoInvalidCommandType";
        default:
            return "eInvalidCommandType";
    }
}

MMU::CRcPtr<PARI::CParameter> CCommand::getParameter(int32_t paramId) const {
    if (myParameterSet == nullptr) return {};
    return myParameterSet->getParameter(paramId);
}

bool CCommand::hasParameter(int32_t paramId) const {
    return myParameterSet != nullptr && myParameterSet->contains(paramId);
}

bool CCommand::setParameter(const MMU::CRcPtr<PARI::CParameter>& parameter) {
    if (parameter.isNull()) return false;
    if (myParameterSet == nullptr) myParameterSet = new PARI::CRwParamSet();
    myParameterSet->addParameter(parameter);
    return true;
}

}  // namespace USP
