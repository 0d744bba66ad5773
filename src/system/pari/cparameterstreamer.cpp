// CParameter::CStreamer: the stream forms of a parameter.
#include <string>

#include "pari/cparameter.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"
#include "seri/cstreamingerror.h"
#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace PARI {

namespace {

// Order of the streaming variables.
enum { V_DEFAULT = 0, V_MAX = 1, V_MIN = 2, V_TEMP = 3, V_USER = 4, V_COUNT = 5 };

}  // namespace

CParameter::CStreamer::CStreamer(CParameter** variable) : variable_(variable), values_(new CVariantPtr[V_COUNT]) {}

CParameter::CStreamer::~CStreamer() { delete[] values_; }

void CParameter::CStreamer::describeXmlRead(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ID", id_);
    if (!CParamInfo::isTableId(id_)) {
        idValid_ = false;
        return;
    }
    const auto type = static_cast<uint16_t>(CParamInfo::getType(id_));
    static const struct {
        const char* name;
        int slot;
    } kOrder[] = {{"Min", V_MIN}, {"Max", V_MAX}, {"Def", V_DEFAULT}, {"Usr", V_USER}, {"Tmp", V_TEMP}};
    for (const auto& e : kOrder) {
        if (!context.hasAttribute(e.name)) continue;
        values_[e.slot] = CVariant::fromType(type);
        values_[e.slot]->describeValue(context, e.name);
    }
}

void CParameter::CStreamer::describeXmlWrite(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ID", id_);
    static const struct {
        const char* name;
        int slot;
    } kOrder[] = {{"Min", V_MIN}, {"Max", V_MAX}, {"Def", V_DEFAULT}, {"Usr", V_USER}, {"Tmp", V_TEMP}};
    for (const auto& e : kOrder) {
        CVariant* v = values_[e.slot].get();
        if (v != nullptr && !v->isNull()) v->describeValue(context, e.name);
    }
}

void CParameter::CStreamer::describePlain(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PARAM_ID", id_);
    CVariant::CStreamer minStreamer(&values_[V_MIN]);
    CVariant::CStreamer defStreamer(&values_[V_DEFAULT]);
    CVariant::CStreamer maxStreamer(&values_[V_MAX]);
    SERI::addComplexAttribute(context, "MIN_VALUE", &minStreamer);
    SERI::addComplexAttribute(context, "VALUE", &defStreamer);
    SERI::addComplexAttribute(context, "MAX_VALUE", &maxStreamer);
}

void CParameter::CStreamer::describeAttributes(SERI::ISerContext& context) {
    switch (context.getUserData()) {
        case 1:
            describeXmlRead(context);
            break;
        case 2:
            describeXmlWrite(context);
            break;
        default:
            describePlain(context);
            break;
    }
}

SERI::IInputStreamer& CParameter::CStreamer::read(SERI::IInputStreamer& streamer) {
    TQX_CHECK(variable_ != nullptr);
    if (*variable_ != nullptr) {
        (*variable_)->release();
        *variable_ = nullptr;
    }
    for (int i = 0; i < V_COUNT; ++i) values_[i] = nullptr;
    id_ = 0;
    idValid_ = true;
    IComplexType::read(streamer);
    if (!CParamInfo::isTableId(id_)) idValid_ = false;
    if (!idValid_) {
        // An id from outside that no table covers: a bad format, no parameter.
        if (streamer.getState() == SERI::IStreamer::eGood) {
            SERI::CStreamingError::reportBadFormat(static_cast<int32_t>(streamer.getPosition()),
                                                   ("Parameter id " + std::to_string(id_)).c_str());
            streamer.setState(SERI::IStreamer::eBadFormat);
        }
        *variable_ = nullptr;
        for (int i = 0; i < V_COUNT; ++i) values_[i] = nullptr;
        return streamer;
    }
    auto* parameter = new CParameter(StreamTag{});
    parameter->addRef();
    parameter->id_ = id_;
    countId(id_);
    parameter->counted_ = true;
    replace(parameter->min_, values_[V_MIN].get());
    replace(parameter->max_, values_[V_MAX].get());
    replace(parameter->layers_[DEFAULT], values_[V_DEFAULT].get());
    replace(parameter->layers_[USER], values_[V_USER].get());
    replace(parameter->layers_[TEMP], values_[V_TEMP].get());
    for (int i = 0; i < V_COUNT; ++i) values_[i] = nullptr;
    *variable_ = parameter;
    return streamer;
}

SERI::IOutputStreamer& CParameter::CStreamer::write(SERI::IOutputStreamer& streamer) {
    TQX_CHECK(variable_ != nullptr && *variable_ != nullptr);
    const CParameter* p = *variable_;
    id_ = p->id_;
    values_[V_DEFAULT] = p->layers_[DEFAULT];
    values_[V_MAX] = p->max_;
    values_[V_MIN] = p->min_;
    values_[V_TEMP] = p->layers_[TEMP];
    values_[V_USER] = p->layers_[USER];
    IComplexType::write(streamer);
    for (int i = 0; i < V_COUNT; ++i) values_[i] = nullptr;
    return streamer;
}

}  // namespace PARI
