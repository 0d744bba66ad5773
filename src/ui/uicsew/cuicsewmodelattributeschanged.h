#pragma once
// Active while some attribute of the current pattern differs from its default: the stitch plate
// and needle, balance, mirror, user settings, elongation, offsets and repeats, tested in a fixed
// order. It observes the sub-application's cache's adapters of its ids, tells its observers of
// every change of them and works the answer out afresh each time it is asked. One instance for
// the program, made by getAttributesChangedModel().
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pari/paramids.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifpresentationmodel.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UICSew {

class CUICSewModelAttributesChanged : public UIF::CUIFPresentationModel, public UIF::CUIFModelCB {
public:
    // How a parameter is compared with its default.
    enum class ECompare {
        Approx,            // as floats, differing by 0.0001 or more
        Exact,             // as floats
        Bool,              // as booleans
        Text,              // as strings
        PresserPressure,   // exact while a change-request receiver exists, else more than 5 apart
        UserSettings,      // changed when set in single mode
        SecuringStitches,  // exact, outside the stitch-regulator sub-modes
        PatternRepeat,     // exact, in single mode
        CombinationRepeat  // exact, in combination mode
    };
    struct CRow {
        int32_t id;
        ECompare compare;
    };

    static constexpr int32_t kModeIsCombination = PARI::SEW_MODE_IS_COMBINATION;

    // Made on the first call with the cache given; later calls return it whatever they give.
    static CUICSewModelAttributesChanged* instance(UICI::CUIParameters* parameters);

    // Observes the cache's adapters of its ids; fatal for a null cache.
    explicit CUICSewModelAttributesChanged(UICI::CUIParameters* parameters);
    ~CUICSewModelAttributesChanged() override;

    bool isActive() override;
    bool isSelected() override { return false; }
    void modelChanged() override { notifyObservers(); }

    // The first row that counts as changed makes the answer true; the values are the cache's.
    static bool anyChanged(const UICI::CUIParameters& parameters, const std::vector<CRow>& rows);
    static bool changed(const UICI::CUIParameters& parameters, const CRow& row);

    // Observes the cache's adapters of the ids, into adapters (as many); lets them go with a
    // null cache.
    static void observe(UICI::CUIParameters* parameters, const int32_t* ids, UICI::CUIParamAdapter** adapters,
                        size_t count, UIF::CUIFModelCB* observer);

    // How many ids the model observes.
    static constexpr size_t kObservedCount = 26;

private:
    UICI::CUIParameters* parameters_;
    UICI::CUIParamAdapter* adapters_[kObservedCount] = {};

    static inline CUICSewModelAttributesChanged* instance_ = nullptr;
};

}  // namespace UICSew
