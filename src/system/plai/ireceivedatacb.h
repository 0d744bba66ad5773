#pragma once
// The answer of an asynchronous object-store request.
#include <cstdint>

namespace SERI {
class IComplexType;
}

namespace PLAI {

// Result codes of the object store.
enum : int32_t { eResultSuccess = 1, eResultFailure = 2, eResultCatalogNotStored = 3, eResultDeleteAllFailed = 4 };

class IReceiveDataCB {
public:
    virtual ~IReceiveDataCB() = default;
    virtual void onDataReceived(SERI::IComplexType* object) = 0;
    virtual void onResult(int32_t result) = 0;
};

}  // namespace PLAI
