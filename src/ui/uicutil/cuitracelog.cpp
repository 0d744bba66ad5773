#include "uicutil/cuitracelog.h"

#include <cstdio>
#include <memory>

#include "fatal/assertionfailed.h"
#include "fsai/iabstractfactory.h"
#include "fsai/iwriter.h"
#include "mmu/crcptrconst.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "tcsi/itracecontroller.h"
#include "tcsi/itracecontrolmgr.h"
#include "uif/cuifsimpletextprovider.h"

namespace UICUtil {

namespace {

constexpr size_t kLogValueText = 60;

std::string logValueText(const PARI::CVariant& value) {
    char number[64];
    if (value.isString()) return value.asString().substr(0, kLogValueText);
    if (value.isBool()) return value.asBool() ? "true" : "false";
    if (value.isLong()) {
        std::snprintf(number, sizeof number, "%d", value.asLong());
        return number;
    }
    if (value.isFloat()) {
        std::snprintf(number, sizeof number, "%.2f", static_cast<double>(value.asFloat()));
        return number;
    }
    std::string text;
    value.toString(text);
    return text.substr(0, kLogValueText);
}

const char* logLevelPrefix(int32_t level) {
    switch (level) {
        case 1:
            return "!!Fatal:  ";
        case 2:
            return "!!Error:  ";
        case 3:
            return "!Warning: ";
        default:
            return "Info:     ";
    }
}

}  // namespace

CUITraceLog::CTraceEntry::~CTraceEntry() {
    if (textProvider_ != nullptr) textProvider_->release();
}

UIF::IUIFTextProvider* CUITraceLog::CTraceEntry::textProvider() {
    if (textProvider_ == nullptr) {
        text_ = record_.toString();
        textProvider_ = new UIF::CUIFSimpleTextProvider(text_.c_str(), false);
        textProvider_->retain();
    }
    return textProvider_;
}

CUITraceLog::CActionDoSnapshot::CActionDoSnapshot(CUITraceLog* log) : log_(log) { TQX_CHECK(log_ != nullptr); }

void CUITraceLog::CActionDoSnapshot::performWithValue(float) { log_->doSnapshot(); }

CUITraceLog::CActionWriteSnapshotToUSBStick::CActionWriteSnapshotToUSBStick(CUITraceLog* log) : log_(log) {
    TQX_CHECK(log_ != nullptr);
}

void CUITraceLog::CActionWriteSnapshotToUSBStick::performWithValue(float) { log_->writeSnapshot(); }

CUITraceLog::~CUITraceLog() {
    if (snapshot_ != nullptr) snapshot_->release();
    if (write_ != nullptr) write_->release();
}

UIF::CUIFPresentationModel* CUITraceLog::modelForValue(float value) {
    if (!(value > -1.0f && value < static_cast<float>(records_.size()))) return nullptr;  // NaN too
    return new CTraceEntry(records_[static_cast<size_t>(value)]);
}

bool CUITraceLog::create() {
    snapshot_ = new CActionDoSnapshot(this);
    snapshot_->retain();
    write_ = new CActionWriteSnapshotToUSBStick(this);
    write_->retain();
    retain();
    return true;
}

void CUITraceLog::terminate() {
    if (snapshot_ != nullptr) snapshot_->release();
    snapshot_ = nullptr;
    if (write_ != nullptr) write_->release();
    write_ = nullptr;
    release();
}

void CUITraceLog::doSnapshot() {
    records_.clear();
    if (TCSI::ITraceControlMgr* manager = TCSI::ITraceControlMgr::getInstance()) {
        if (TCSI::ITraceController* controller = manager->getTraceController()) controller->getLogSnapshot(records_);
    }
    notifyObservers();
}

std::string CUITraceLog::fileText() const {
    std::string text = "*** Params Begin ***\r\n";
    for (int16_t index = 0; index < static_cast<int16_t>(PARI::CParamInfo::PARAM_COUNT); ++index) {
        const char* name = PARI::CParamInfo::getNameOfIndex(index);
        if (name == nullptr) continue;
        const int16_t id = PARI::CParamInfo::getId(name);
        if (id == -1) continue;
        const MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
        if (parameter.isNull() || parameter->isValueNull(PARI::CParameter::TEMP, true)) continue;
        text += std::string(name) + ": " + logValueText(*parameter->getValue(PARI::CParameter::TEMP, true)) + "\r\n";
    }
    text += "*** Params End ***\r\n";
    for (const TCSI::CTraceLogEntry& record : records_)
        text += std::string(logLevelPrefix(record.getLevel())) + record.toString() + "\r\n";
    return text;
}

void CUITraceLog::writeSnapshot() {
    if (records_.empty()) doSnapshot();
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) return;
    const std::unique_ptr<FSAI::IWriter> writer(files->openWriter(false, kFileName, true));
    if (!writer || !writer->isGood()) return;
    const std::string text = fileText();
    writer->write(text.data(), static_cast<uint32_t>(text.size()));
}

}  // namespace UICUtil
