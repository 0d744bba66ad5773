#pragma once
// Work handed to a call that runs it before it returns (on another thread, waiting for it): a
// reference to the caller's callable, which it neither copies nor owns. A lambda passed this way
// compiles to its own body and one call of it; as a std::function it brought some twenty functions
// of the function's machinery with it.

#include <type_traits>

namespace testsupport {

class FunctionRef {
public:
    template <class Fn>
    requires(!std::is_same_v<std::remove_cvref_t<Fn>, FunctionRef> && std::is_invocable_v<Fn&>)
        FunctionRef(Fn&& fn)  // implicit: taken in place of the callable
        : object_(const_cast<void*>(static_cast<const void*>(&fn))), call_(&callOf<std::remove_reference_t<Fn>>) {}

    void operator()() const { call_(object_); }

private:
    template <class Fn>
    static void callOf(void* object) {
        (*static_cast<Fn*>(object))();
    }

    void* object_;
    void (*call_)(void*);
};

}  // namespace testsupport
