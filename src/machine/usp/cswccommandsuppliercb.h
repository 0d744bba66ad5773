#pragma once
// The regular generator as its strategies call it.
namespace USP {

class CSwcCommandSupplierCB {
public:
    virtual ~CSwcCommandSupplierCB() = default;
    virtual void startBackSteppingRestoring();
    virtual void startRegularSewing();
};

}  // namespace USP
