/*
 * Reads or removes the newest origin; both calls need a non-empty stack, so a caller has to test
 * Empty() first.
 */
#include "ui/UITransitionStack.h"

#include <cassert>

namespace bulwark {

const UITransitionStack::UITransitionInfo& UITransitionStack::MostRecentTransition() const {
    assert(!transitionStack.empty() && "MostRecentTransition of an empty transition stack");
    // The reference holds only until the stack next changes.
    return transitionStack.back();
}

UITransitionStack::UITransitionInfo UITransitionStack::PopTransition() {
    assert(!transitionStack.empty() && "PopTransition of an empty transition stack");
    // Moved out first, since pop_back destroys the element.
    UITransitionInfo info = std::move(transitionStack.back());
    transitionStack.pop_back();
    return info;
}

} // namespace bulwark
