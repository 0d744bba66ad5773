#pragma once
// The developer's test panel: run modes, the touch calibration, a test exception, every
// parameter to inspect and change, the embroidery and sewing test messages. One at most exists.
#include <cstdint>
#include <string>
#include <vector>

#include "ccvi/cmsgccvconditionitemviolated.h"
#include "ccvi/conditionitems.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "peg/pegwindow.h"

namespace peg {
class PegNotebook;
class PegPrompt;
class PegString;
class PegVertList;
}  // namespace peg

namespace UICKelto2 {

class Root : public peg::PegWindow,
             public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
             public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
             public CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedSender {
public:
    static constexpr int16_t kWidth = 320;
    static constexpr int16_t kHeight = 240;
    enum : uint16_t {
        kIdChange = 1,
        kIdList = 2,
        kIdValue = 3,
        kIdPrompt = 4,
        kIdSetup = 12,
        kIdService = 13,
        kIdEmbroidery = 14,
        kIdSewing = 15,
        kIdDqp = 16,
        kIdProductionTest = 11,
        kIdTerminate = 17,
        kIdMinus = 18,
        kIdPlus = 19,
        kIdCalibrate = 20,
        kIdThrow = 33,
        kIdViolate = 38,
    };
    static constexpr int32_t kLastConditionItem = CCVI::kConditionItemCount - 1;

    // At the corner (x, y).
    Root(int16_t x, int16_t y);
    ~Root() override;

    // The one there is; none before it is made.
    static Root* instance();

    int32_t message(const peg::PegMessage& message) override;

    // Writes the published parameters' texts into their list entries.
    void refreshList();

    peg::PegNotebook* notebook() const { return notebook_; }
    peg::PegVertList* list() const { return list_; }
    peg::PegPrompt* selection() const { return selection_; }
    peg::PegString* value() const { return value_; }

private:
    void onSelect();
    void onStep(int32_t direction);
    void onChange();
    // The selected entry's parameter id; -1 for none.
    int32_t selectedId() const;

    peg::PegNotebook* notebook_ = nullptr;
    peg::PegPrompt* version_ = nullptr;
    peg::PegPrompt* selection_ = nullptr;
    peg::PegString* value_ = nullptr;
    peg::PegVertList* list_ = nullptr;
    std::vector<std::string> names_;  // by catalogue index
    std::vector<int32_t> indexOfId_;  // -1 where no entry
};

}  // namespace UICKelto2
