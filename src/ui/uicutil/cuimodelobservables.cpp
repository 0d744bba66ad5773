#include "uicutil/cuimodelobservables.h"

#include <cinttypes>
#include <cstdio>

#include "tcsi/cobservablesadmin.h"
#include "uif/cuifsimpletextprovider.h"

namespace UICUtil {

namespace {
constexpr size_t kObservableNumberField = 32;  // ": " and the number, with the terminating zero
constexpr const char* kStartupScriptsPrefix = "startupscripts.zip|";
}  // namespace

CUIModelObservables::CObservable::~CObservable() {
    if (textProvider_ != nullptr) textProvider_->release();
}

UIF::IUIFTextProvider* CUIModelObservables::CObservable::textProvider() {
    if (textProvider_ == nullptr) {
        textProvider_ = new UIF::CUIFSimpleTextProvider(text_.c_str(), false);
        textProvider_->retain();
    }
    return textProvider_;
}

CUIModelObservables::CUIModelObservables(const char* filter) : filter_(filter ? filter : "") {}

CUIModelObservables::~CUIModelObservables() {
    // Stopped before this part is gone, as a tick may be running meanwhile.
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    clearEntries();
    if (noEntry_ != nullptr) noEntry_->release();
}

UIF::IUIFTextProvider* CUIModelObservables::textProvider() {
    if (filter_.empty()) return nullptr;
    if (!entries_.empty()) return entries_.front()->textProvider();
    if (noEntry_ == nullptr) {
        noEntry_ = new UIF::CUIFSimpleTextProvider("", false);
        noEntry_->retain();
    }
    return noEntry_;
}

void CUIModelObservables::prepareDraw(UIF::CUIFWidget*) {
    if (started_) return;
    started_ = true;
    refresh();
    startPeriodic(1000);
}

UIF::CUIFPresentationModel* CUIModelObservables::modelForValue(float value) {
    if (!(value > -1.0f && value < static_cast<float>(entries_.size()))) return nullptr;  // NaN too
    return entries_[static_cast<size_t>(value)];
}

void CUIModelObservables::refresh() {
    clearEntries();
    TCSI::CObservablesAdmin* admin = TCSI::CObservablesAdmin::instance();
    admin->writeValues(*this);
    admin->writeReactives(*this);
    notifyObservers();
}

void CUIModelObservables::clearEntries() {
    std::vector<CObservable*> entries;
    entries.swap(entries_);
    for (CObservable* entry : entries) entry->release();
    pendingText_.clear();
}

void CUIModelObservables::onMsgTimer(const MSGI::CMsgTimer&) { refresh(); }

BTI::ITypedWriter& CUIModelObservables::operator<<(const std::string& value) {
    if (pendingText_.empty()) {
        if (filter_.empty() || value == filter_) pendingText_ = value;
        return *this;
    }
    if (pendingText_.rfind("class", 0) == 0) {
        complete(value.rfind("class ", 0) == 0 ? value.substr(6) : value);
    } else if (pendingText_.rfind(kStartupScriptsPrefix, 0) == 0) {
        complete(pendingText_.substr(std::char_traits<char>::length(kStartupScriptsPrefix)) + ": " + value);
    } else {
        complete(pendingText_ + ": " + value);
    }
    return *this;
}

BTI::ITypedWriter& CUIModelObservables::operator<<(uint16_t value) {
    number(value);
    return *this;
}

BTI::ITypedWriter& CUIModelObservables::operator<<(uint32_t value) {
    number(static_cast<int32_t>(value));  // shown as signed, as "%d" does
    return *this;
}

BTI::ITypedWriter& CUIModelObservables::operator<<(int16_t value) {
    number(value);
    return *this;
}

BTI::ITypedWriter& CUIModelObservables::operator<<(int32_t value) {
    number(value);
    return *this;
}

BTI::ITypedWriter& CUIModelObservables::operator<<(float value) {
    number(": %f", value);
    return *this;
}

BTI::ITypedWriter& CUIModelObservables::operator<<(double value) {
    number(": %f", value);
    return *this;
}

void CUIModelObservables::number(int64_t value) {
    if (pendingText_.empty()) return;
    char text[kObservableNumberField];
    std::snprintf(text, sizeof text, ": %" PRId64, value);
    complete(pendingText_ + text);
}

void CUIModelObservables::number(const char* format, double value) {
    if (pendingText_.empty()) return;
    char text[kObservableNumberField];
    std::snprintf(text, sizeof text, format, value);  // cut to the field: a huge float loses its tail
    complete(pendingText_ + text);
}

void CUIModelObservables::complete(std::string line) {
    auto* entry = new CObservable(std::move(line));
    entry->retain();
    entries_.push_back(entry);
    pendingText_.clear();
}

}  // namespace UICUtil
