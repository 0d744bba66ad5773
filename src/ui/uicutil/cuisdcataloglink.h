#pragma once
// The way from a device callback to its catalogue, cut when the catalogue ends: what the device
// hands on afterwards is dropped.
#include <mutex>

namespace UICUtil {

class CUIStorageDeviceCatalog;

class CUISDCatalogLink {
public:
    explicit CUISDCatalogLink(CUIStorageDeviceCatalog* catalog) : catalog_(catalog) {}

    // A call being handed on meanwhile is waited for.
    void cut() {
        std::lock_guard<std::mutex> hold(lock_);
        catalog_ = nullptr;
    }
    // Calls with the catalogue while the way is open.
    template <class Call>
    void forward(Call call) {
        std::lock_guard<std::mutex> hold(lock_);
        if (catalog_ != nullptr) call(*catalog_);
    }

private:
    std::mutex lock_;
    CUIStorageDeviceCatalog* catalog_;
};

}  // namespace UICUtil
