#pragma once

#include "ui/UIWindowBase.h"

namespace bulwark {

/// A window that appears and disappears at once.
class UIDefaultWindow : public UIWindowBase {
public:
    void Open() override { Show(); }
    void Close() override { Hide(); }
};

} // namespace bulwark
