#pragma once
// The embroidery UI's product-layout flag as a test sets it: false while the helper lives unless
// set, the value before put back when it goes (the product's sub-application sets it once a run).
#include "uiceby/uicebyproductlayout.h"

namespace ebytest {

class ProductLayoutFlag {
public:
    explicit ProductLayoutFlag(bool on = false) : saved_(UICEby::gEbyProductLayout) { set(on); }
    ~ProductLayoutFlag() { UICEby::gEbyProductLayout = saved_; }
    ProductLayoutFlag(const ProductLayoutFlag&) = delete;
    ProductLayoutFlag& operator=(const ProductLayoutFlag&) = delete;

    void set(bool on) { UICEby::gEbyProductLayout = on; }

private:
    bool saved_;
};

}  // namespace ebytest
