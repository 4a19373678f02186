#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bulwark {

/// Texts of one language by key, remembering the order in which keys were added (the file order).
class TextMap {
public:
    /// Adds a key; false (and nothing changes) when the key is already there.
    bool Add(std::string key, std::string text);
    /// Sets the text of a key, adding the key when missing.
    void Set(const std::string& key, std::string text);
    [[nodiscard]] const std::string* Find(std::string_view key) const;
    [[nodiscard]] bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    [[nodiscard]] const std::vector<std::string>& Keys() const noexcept { return m_Keys; }
    [[nodiscard]] std::size_t Size() const noexcept { return m_Keys.size(); }
    [[nodiscard]] bool Empty() const noexcept { return m_Keys.empty(); }
    void Clear();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> m_Texts;
    std::vector<std::string> m_Keys;
};

} // namespace bulwark
