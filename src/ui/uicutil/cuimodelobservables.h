#pragma once
// The machine's observable values as a list of text lines, renewed once a
// second from the first draw on. The registry streams every observable into
// the model, which turns the stream into one entry per observable. With a
// filter it keeps only the observable of that name.
#include <cstdint>
#include <string>
#include <vector>

#include "bti/itypedwriter.h"
#include "msgi/cmsgtimer.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifvaluemodel.h"

namespace UIF {
class IUIFTextProvider;
}

namespace UICUtil {

class CUIModelObservables : public UIF::CUIFValueModel,
                            public BTI::ITypedWriter,
                            public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    // One line of the list.
    class CObservable : public UIF::CUIFDefaultPresentationModel {
    public:
        explicit CObservable(std::string text) : text_(std::move(text)) {}
        ~CObservable() override;
        UIF::IUIFTextProvider* textProvider() override;
        const std::string& text() const { return text_; }

    private:
        std::string text_;
        UIF::IUIFTextProvider* textProvider_ = nullptr;
    };

    // A null or empty filter keeps every observable.
    explicit CUIModelObservables(const char* filter);
    ~CUIModelObservables() override;

    // With a filter, the first entry's text, or an empty text while no observable has the name;
    // none without a filter.
    UIF::IUIFTextProvider* textProvider() override;
    // The first call refreshes and starts the one-second timer.
    void prepareDraw(UIF::CUIFWidget* widget) override;
    float maximum() override { return static_cast<float>(entries_.size()) - 1.0f; }
    float minimum() override { return 0.0f; }
    CUIFPresentationModel* modelForValue(float value) override;
    float value() override { return -1.0f; }

    void refresh();
    void clearEntries();
    size_t entryCount() const { return entries_.size(); }

    void onMsgTimer(const MSGI::CMsgTimer& message) override;

    // The stream of observables.
    void flush() override {}
    int32_t getCurrentPos() override { return 0; }
    bool isValid() override { return true; }
    using BTI::ITypedWriter::operator<<;
    ITypedWriter& operator<<(uint8_t) override { return *this; }
    ITypedWriter& operator<<(const BTI::CByteArray&) override { return *this; }
    ITypedWriter& operator<<(uint16_t value) override;
    ITypedWriter& operator<<(uint32_t value) override;
    ITypedWriter& operator<<(const std::string& value) override;
    ITypedWriter& operator<<(int16_t value) override;
    ITypedWriter& operator<<(int32_t value) override;
    ITypedWriter& operator<<(float value) override;
    ITypedWriter& operator<<(double value) override;
    ITypedWriter& operator<<(char) override { return *this; }
    ITypedWriter& setCurrentPos(int32_t) override { return *this; }
    int32_t writeRaw(const char*, int32_t length) override { return length; }
    int32_t writeRaw(const unsigned char*, int32_t length) override { return length; }

private:
    // ": " and the number, cut to the 31 characters of the line's number field.
    void number(const char* format, double value);
    void number(int64_t value);
    void complete(std::string line);

    std::string filter_;
    UIF::IUIFTextProvider* noEntry_ = nullptr;  // the empty text of a filter without entries
    bool started_ = false;
    std::string pendingText_;
    std::vector<CObservable*> entries_;
};

}  // namespace UICUtil
