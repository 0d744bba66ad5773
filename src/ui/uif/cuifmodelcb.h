#pragma once
// An observer of models: told, without arguments, that a model it registered with changed.
namespace UIF {

class CUIFModelCB {
public:
    virtual ~CUIFModelCB() = default;
    virtual void modelChanged() {}
};

}  // namespace UIF
