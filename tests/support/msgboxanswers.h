#pragma once
// Message boxes answered in place of the user, for the tests of the code that asks (on any
// thread, no screen needed): each request is recorded and ends with the answer's result. A
// confirmed answer with a text clears a text model over the request's parameter and types the
// text into it, as the box's keys do; the accepted value goes into the parameter's TEMP layer
// (a text without a value clears that layer), as the confirmed box does.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uicutil/cuimodeltext.h"
#include "uicutil/iuiwinmsgbox.h"

namespace testsupport {

class AnsweredBoxes : public UICUtil::IUIWinMsgBox::IFactory {
public:
    struct Answer {
        int32_t result;
        std::optional<std::string> typed;  // none leaves the parameter as it is
    };
    struct Request {
        int32_t type;
        std::string text;
        UICUtil::IUIWinMsgBox::ParameterPtr parameter;
    };

    int32_t requestBox(int32_t type, const char* text, const UICUtil::IUIWinMsgBox::ParameterPtr& parameter,
                       UICUtil::IUIWinMsgBox** /*box*/) override {
        requests.push_back({type, text ? text : "", parameter});
        const size_t n = requests.size() - 1;
        const Answer answer = n < answers.size() ? answers[n] : Answer{1, std::nullopt};
        if (answer.result == 0 && answer.typed && !parameter.isNull()) typeInto(parameter, *answer.typed);
        return answer.result;
    }
    std::vector<int32_t> types() const {
        std::vector<int32_t> out;
        for (const Request& request : requests) out.push_back(request.type);
        return out;
    }

    // In the order of the requests; a request past the last answer is declined.
    std::vector<Answer> answers;
    std::vector<Request> requests;

private:
    class Accepted : public UICUtil::CUIModelText::ITextCB {
    public:
        explicit Accepted(const UICUtil::IUIWinMsgBox::ParameterPtr& edited) : edited_(edited) {}
        void onTextAccepted(const UICUtil::IUIWinMsgBox::ParameterPtr& accepted) override {
            if (!PARI::parameterHasValue(accepted, PARI::CParameter::TEMP, true)) {
                edited_->clearLayer(PARI::CParameter::TEMP);
                return;
            }
            edited_->setTempValue(new PARI::CVariant(*accepted->getValue(PARI::CParameter::TEMP, true)));
        }

    private:
        UICUtil::IUIWinMsgBox::ParameterPtr edited_;
    };

    static void typeInto(const UICUtil::IUIWinMsgBox::ParameterPtr& parameter, const std::string& typed) {
        auto* text = new UICUtil::CUIModelText();
        text->retain();
        Accepted accepted(parameter);
        text->addCallback(&accepted);
        text->setParameter(parameter);
        text->clear();
        text->addText(typed.c_str());
        text->finish();
        text->removeCallback(&accepted);
        text->release();
    }
};

// The answered boxes registered as the toolbox's factory while it lives.
struct AnsweredBoxesRegistration {
    AnsweredBoxesRegistration() { UICUtil::IUIWinMsgBox::setFactory(boxes); }
    ~AnsweredBoxesRegistration() { UICUtil::IUIWinMsgBox::deleteFactory(); }
    AnsweredBoxesRegistration(const AnsweredBoxesRegistration&) = delete;
    AnsweredBoxesRegistration& operator=(const AnsweredBoxesRegistration&) = delete;

    AnsweredBoxes* const boxes = new AnsweredBoxes();
};

}  // namespace testsupport
