#include "cmdi/ccmdvaluemapping.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "seri/cstreamingerror.h"
#include "seri/iinputstreamer.h"

namespace CMDI {

CCmdValueMapping* CCmdValueMapping::CValueMappingContext::findMapping(const std::string& name) const {
    auto it = mappings_.find(name);
    return it != mappings_.end() ? it->second : nullptr;
}

void CCmdValueMapping::CValueMappingContext::setMapping(CCmdValueMapping* mapping, bool add) {
    if (add)
        mappings_[mapping->getMappingName()] = mapping;
    else
        mappings_.erase(mapping->getMappingName());
}

void CCmdValueMapping::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdValueMapping(); });
}

void CCmdValueMapping::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "Type", type_);
    if (reader_ != nullptr)
        readTable(context);
    else
        writeTable(context);
}

void CCmdValueMapping::readTable(SERI::ISerContext& context) {
    table_.clear();
    int32_t size = 0;
    SERI::addAttribute(context, "Size", size);
    if (!reader_->isGood()) return;
    if (size < 0) {
        reader_->setState(SERI::IStreamer::eBadFormat);
        SERI::CStreamingError::reportBadFormat(static_cast<int32_t>(reader_->getPosition()), "Size");
        return;
    }
    for (int32_t i = 0; i < size; ++i) {
        double key = 0.0;
        double value = 0.0;
        SERI::addAttribute(context, "Key", key);
        if (!reader_->isGood()) return;
        SERI::addAttribute(context, "Value", value);
        if (!reader_->isGood()) return;
        table_[key] = value;
    }
}

void CCmdValueMapping::writeTable(SERI::ISerContext& context) {
    int32_t size = static_cast<int32_t>(table_.size());
    SERI::addAttribute(context, "Size", size);
    for (auto& [constKey, value] : table_) {
        double key = constKey;
        SERI::addAttribute(context, "Key", key);
        SERI::addAttribute(context, "Value", value);
    }
}

SERI::IInputStreamer& CCmdValueMapping::read(SERI::IInputStreamer& streamer) {
    reader_ = &streamer;
    ICmd::read(streamer);
    reader_ = nullptr;
    return streamer;
}

void CCmdValueMapping::execute() {
    CCmdSession* session = getSession();
    auto* context = session->getContext<CValueMappingContext>();
    if (context == nullptr) {
        context = new CValueMappingContext();
        session->addContext(context);
    }
    context->setMapping(this, true);
    succeed();
}

void CCmdValueMapping::onCancel() {
    CCmdSession* session = getSession();
    if (session == nullptr) return;
    if (auto* context = session->getContext<CValueMappingContext>()) context->setMapping(this, false);
}

bool CCmdValueMapping::map(double key, double& value) const {
    auto it = table_.find(key);
    if (it == table_.end()) return false;
    value = it->second;
    return true;
}

}  // namespace CMDI
