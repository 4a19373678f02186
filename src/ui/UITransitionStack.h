#pragma once

#include <string>
#include <vector>

namespace bulwark {

/// Where each screen transition came from, most recent last, so that going back can return.
class UITransitionStack {
public:
    /// One origin: an empty string means the transition has no canvas (or no window) part.
    struct UITransitionInfo {
        std::string canvas;
        std::string window;

        [[nodiscard]] bool IsCanvasWindowTransition() const noexcept { return !canvas.empty() && !window.empty(); }
        [[nodiscard]] bool IsCanvasTransition() const noexcept { return !canvas.empty(); }
        [[nodiscard]] bool IsWindowTransition() const noexcept { return !window.empty(); }
        friend bool operator==(const UITransitionInfo&, const UITransitionInfo&) = default;
    };

    [[nodiscard]] bool Empty() const noexcept { return transitionStack.empty(); }
    [[nodiscard]] std::size_t Count() const noexcept { return transitionStack.size(); }
    /// The last pushed entry. Asserts that the stack is not empty.
    [[nodiscard]] const UITransitionInfo& MostRecentTransition() const;
    void PushTransition(UITransitionInfo info) { transitionStack.push_back(std::move(info)); }
    /// Removes and returns the last pushed entry. Asserts that the stack is not empty.
    UITransitionInfo PopTransition();
    void Flush() noexcept { transitionStack.clear(); }

private:
    std::vector<UITransitionInfo> transitionStack;
};

} // namespace bulwark
