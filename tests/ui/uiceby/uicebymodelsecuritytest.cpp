// The needle and stitch-plate indicator over the announced parameters.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/messagechannels.h"
#include "support/threadrunner.h"
#include "uici/cuiparameters.h"
#include "uiceby/cuicebymodelsecurityselected.h"
#include "uif/cuifmodelcb.h"

namespace uicebymodelsecurity_tests {

using UICEby::CUICEbyModelSecuritySelected;

namespace {

// Announces up to three parameters to a model built over a parameter cache and checks what the
// model then reports as active. Each row gets its own cache, model and observer, which are made,
// read and destroyed on the UI thread. The parameters travel as messages, so every announcement is
// drained before the next step.
struct Notified : UIF::CUIFModelCB {
    void modelChanged() override { ++count; }
    int count = 0;
};

class SecurityModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("UI", 25);
    }
    void ui(testsupport::FunctionRef fn) { threads_.runOn(ui_, fn); }
    void announce(int32_t id, PARI::CVariant* value, PARI::CVariant* standard = nullptr) {
        ui([&] {
            auto* parameter = new PARI::CParameter(static_cast<uint16_t>(id), standard);
            parameter->setTempValue(value);
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(parameter));
        });
        threads_.drain();
    }

    msgitest::Threads threads_;
    OMThread* ui_ = nullptr;
};

}  // namespace

TEST_F(SecurityModelTest, StitchPlateCuttingToolAndNeedle) {
    struct Case {
        const char* plate;  // none: not announced
        int32_t tool;       // -1 not announced
        const char* needle;
        bool active;
    };
    for (const Case& c :
         {Case{"ZZ0", -1, "STANDARD", false}, Case{"ZZ0", 2, "STANDARD", true}, Case{"STEP_CUT", 2, "STANDARD", false},
          Case{"STEP_CUT", 0, "STANDARD", false}, Case{"CUT", -1, "WING", true}, Case{nullptr, -1, "STANDARD", false},
          Case{"STRAIGHT", 0, "STANDARD", true}, Case{nullptr, 3, nullptr, false}}) {
        // Every row starts from reset channels and builds its cache and model before the first
        // announcement, so the model is there to hear each one.
        testsupport::resetMessageChannels();
        std::unique_ptr<UICI::CUIParameters> cache;
        std::unique_ptr<CUICEbyModelSecuritySelected> model;
        Notified notified;
        ui([&] {
            cache = std::make_unique<UICI::CUIParameters>();
            model = std::make_unique<CUICEbyModelSecuritySelected>(cache.get());
            model->addObserver(&notified);
        });
        if (c.plate != nullptr)
            announce(CUICEbyModelSecuritySelected::kStitchPlateParameter, new PARI::CVariant(c.plate));
        if (c.tool >= 0) announce(CUICEbyModelSecuritySelected::kCuttingToolParameter, new PARI::CVariant(c.tool));
        if (c.needle != nullptr) {
            // The needle goes out together with its standard value STANDARD; the WING row is the
            // one where the two differ.
            announce(CUICEbyModelSecuritySelected::kNeedleParameter, new PARI::CVariant(c.needle),
                     new PARI::CVariant("STANDARD"));
        }
        ui([&] {
            EXPECT_EQ(model->isActive(), c.active)
                << (c.plate ? c.plate : "-") << " " << c.tool << " " << (c.needle ? c.needle : "-");
            // One call is expected per announcement, whether or not the result changes: STEP_CUT,
            // 2, STANDARD counts 3 and stays inactive, a lone tool 3 counts 1.
            EXPECT_EQ(notified.count, (c.plate ? 1 : 0) + (c.tool >= 0 ? 1 : 0) + (c.needle ? 1 : 0));
            // The observer lives on this row's stack, so it is taken off first; the model goes
            // before the cache it was given.
            model->removeObserver(&notified);
            model.reset();
            cache.reset();
        });
    }
}

}  // namespace uicebymodelsecurity_tests
