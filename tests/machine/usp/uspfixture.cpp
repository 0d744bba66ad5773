#include "uspfixture.h"

#include <zlib.h>

#include "msgi/imsgchannel.h"
#include "pari/cvariant.h"
#include "plai/ireceivedatacb.h"
#include "support/frameworkharness.h"
#include "support/poolcheck.h"
#include "testlevels.h"
#include "usp/caction.h"
#include "usp/ccombination.h"
#include "usp/celementfactory.h"
#include "usp/celementtreepacker.h"
#include "usp/cpattern.h"
#include "usp/cprocessor.h"
#include "usp/csegment.h"
#include "usp/cswccmdsupplierregularsewing.h"
#include "usp/cswccommandsupplier.h"
#include "usp/cuspmanager.h"
#include "usp/iuspstitchmanager.h"
#include "usp/uspparamids.h"
#include "usp/uspregistration.h"

namespace usp_tests {

namespace usptest {

void RecordingUser::sendParameterChanged(MMU::CRcPtr<PARI::CParameter> parameter) {
    std::string call = "sendParameterChanged " + std::to_string(parameter->getId());
    if (!parameter->isValueNull(PARI::CParameter::TEMP, true)) {
        call +=
            "=" + std::to_string(static_cast<long long>(parameter->getValue(PARI::CParameter::TEMP, true)->asDouble()));
    }
    add(call);
}

std::vector<std::string> RecordingUser::with(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : calls) {
        if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
    }
    return found;
}

Publisher::Publisher() {
    MSGI::IMsgChannel::startDelivery();
    PARI::CMsgPARParameterChanged::channel().resetForTest();
}

Publisher::~Publisher() { PARI::CMsgPARParameterChanged::channel().resetForTest(); }

void Publisher::publish(int32_t id, PARI::CVariant* value) {
    sender_.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value)));
}

bool ObjectStore::loadObject(SERI::IComplexType& object) {
    auto it = stored.find({object.getClassName(), object.getObjectId()});
    return it != stored.end() && fromBinary(it->second, object) == SERI::IStreamer::eGood;
}

void ObjectStore::storeObject(SERI::IComplexType* object, PLAI::IReceiveDataCB* callback) {
    stored[{object->getClassName(), object->getObjectId()}] = toBinary(*object);
    callback->onResult(PLAI::eResultSuccess);
}

bool TextReader::readObject(SERI::ISerializable& object) {
    auto* complex = dynamic_cast<SERI::IComplexType*>(&object);
    return complex != nullptr && !text_.empty() && fromXml(text_, *complex) == SERI::IStreamer::eGood;
}

MMU::CRcPtr<USP::AElement> zigzagCombination(const std::vector<int32_t>& stitches) {
    MMU::CRcPtr<USP::AElement> combination(new USP::CCombination(0.0F, 0.0F));
    for (size_t p = 0; p < stitches.size(); ++p) {
        auto* pattern = new USP::CPattern(0.0F, 0.0F);
        combination->addChild(pattern);
        auto* segment = new USP::CSegment(0.0F, 0.0F);
        pattern->addChild(segment);
        segment->addChild(new USP::CAction(0.0F, 0.0F, false));
        for (int32_t i = 0; i < stitches[p]; ++i) {
            const float feed = static_cast<float>(p + 1) * 0.1F + static_cast<float>(i) * 0.01F;
            segment->addChild(new USP::CAction(i % 2 == 0 ? 2.0F : -2.0F, feed, false));
        }
    }
    return combination;
}

std::string storedZip(const std::vector<std::pair<std::string, std::string>>& members) {
    auto le = [](std::string& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
    };
    std::string zip;
    std::string central;
    for (const auto& [name, data] : members) {
        const auto crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), data.size()));
        const auto offset = static_cast<uint32_t>(zip.size());
        std::string common;
        le(common, 20, 2), le(common, 0, 2), le(common, 0, 2), le(common, 0, 4), le(common, crc, 4);
        le(common, data.size(), 4), le(common, data.size(), 4), le(common, name.size(), 2), le(common, 0, 2);
        le(zip, 0x04034b50, 4);
        zip += common + name + data;
        le(central, 0x02014b50, 4), le(central, 20, 2);
        central += common;
        le(central, 0, 2), le(central, 0, 2), le(central, 0, 2), le(central, 0, 4), le(central, offset, 4);
        central += name;
    }
    const auto at = static_cast<uint32_t>(zip.size());
    zip += central;
    le(zip, 0x06054b50, 4), le(zip, 0, 2), le(zip, 0, 2), le(zip, members.size(), 2), le(zip, members.size(), 2);
    le(zip, central.size(), 4), le(zip, at, 4), le(zip, 0, 2);
    return zip;
}

std::string storedStitch(const MMU::CRcPtr<USP::AElement>& combination, uint16_t objectId) {
    // Every element with children carries a property set (the writer makes a
    // pooled one for those without, which it keeps).
    if (!combination->hasProperty(USP::SEW_COMBINATION_OFFSET_X)) {
        combination->setProperty(makeParameter(USP::SEW_COMBINATION_OFFSET_X, 0.0F, -100.0F, 100.0F));
    }
    for (int32_t p = 0; p < combination->getChildCount(); ++p) {
        USP::AElement* pattern = combination->getChild(p);
        if (!pattern->hasProperty(USP::SEW_PATTERN_SCALE_X)) {
            pattern->setProperty(makeParameter(USP::SEW_PATTERN_SCALE_X, 1.0F, 0.1F, 10.0F));
        }
        for (int32_t i = 0; i < pattern->getChildCount(); ++i) {
            USP::AElement* segment = pattern->getChild(i);
            if (!segment->hasProperty(USP::SEW_SEGMENT_SCALE_X)) {
                segment->setProperty(makeParameter(USP::SEW_SEGMENT_SCALE_X, 1.0F, 0.1F, 10.0F));
            }
        }
    }
    USP::CElementTreePacker packer;
    packer.setElementFactory(USP::CElementFactory::getInstance());
    packer.setCombination(combination);
    packer.setObjectId(objectId);
    return toXml(packer);
}

namespace {

std::vector<std::string> gPoolsInUseBefore;

// Pools whose use differs from the start of the test.
std::vector<std::string> poolsChangedByTheTest() {
    std::vector<std::string> changed;
    for (const std::string& line : testsupport::poolsOtherThanParameters()) {
        bool before = false;
        for (const std::string& earlier : gPoolsInUseBefore) before = before || earlier == line;
        if (!before) changed.push_back(line);
    }
    return changed;
}

}  // namespace

void FacadeTest::SetUp() {
    // Writing an element tree keeps one parameter set for the rest of the
    // process: written once before the pools' use is noted.
    storedStitch(zigzagCombination({1}), 1);
    gPoolsInUseBefore = testsupport::poolsOtherThanParameters();
    testsupport::FrameworkHarness::setPoolCheck(&poolsChangedByTheTest);
    swc_ = threads_.thread("SWC");
    EXMI::IExmMGR::registerInstance(&exceptions_);
    PLAI::IPersistenceMGR::setInstance(&store_);
    on([this] {
        registerTestLevels();
        USP::registerCreators();
        USP::CProcessor::setGlobalProcessingFlag(true);  // nothing is published
        USP::ISwcCmdSupplierStrategy::setMaxHistorySize(20);
        manager_ = std::make_unique<USP::CUniversalSewingProcessorMGR>();
        usp_ = static_cast<USP::CUniversalSewingProcessor*>(manager_->getProcessor());
        usp_->registerUserCallback(&user_);
        usp_->setCombinationAndReset(false);
    });
}

void FacadeTest::TearDown() {
    on([this] {
        manager_.reset();
        USP::CUspManager::destroyInstance();
        USP::CProcessor::setGlobalProcessingFlag(false);
    });
    PLAI::IPersistenceMGR::clearInstance();
    EXMI::IExmMGR::clearInstance();
}

void FacadeTest::activate(const MMU::CRcPtr<USP::AElement>& combination) {
    on([&] {
        usp_->getStitchManager()->changeCombination(combination);
        user_.calls.clear();
    });
}

}  // namespace usptest

}  // namespace usp_tests
