#pragma once
// The announcements of a few parameter numbers, each handed to one function as it comes, also
// one that changes nothing: the announcement adapters of a cache, observed for a class that acts
// on every announcement. Without a cache given it holds one of its own. UI thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "mmu/crcptrconst.h"
#include "pari/cparameter.h"

namespace UICI {

class CUIParameters;

class CUIParamAnnouncements {
public:
    using Handler = std::function<void(const MMU::CRcPtrConst<PARI::CParameter>&)>;

    CUIParamAnnouncements(CUIParameters* parameters, Handler handler);
    // The handler is the receiver's onParameterAnnounced.
    template <class Receiver>
    CUIParamAnnouncements(CUIParameters* parameters, Receiver* receiver)
        : CUIParamAnnouncements(parameters, [receiver](const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
              receiver->onParameterAnnounced(parameter);
          }) {}
    CUIParamAnnouncements(const CUIParamAnnouncements&) = delete;
    CUIParamAnnouncements& operator=(const CUIParamAnnouncements&) = delete;
    // Leaves every number.
    ~CUIParamAnnouncements();

    // The handler gets the number's announcements from the next on; following it again changes
    // nothing.
    void follow(int32_t number);
    void leave(int32_t number);
    void leaveAll();
    bool follows(int32_t number) const;
    CUIParameters& parameters() const { return *parameters_; }

private:
    class CFollowed;

    std::unique_ptr<CUIParameters> own_;
    CUIParameters* parameters_;
    Handler handler_;
    std::vector<std::unique_ptr<CFollowed>> followed_;
};

}  // namespace UICI
