/*
 * Keeps each text in a hash map for lookup and its key in a list for order; every change must keep
 * the two in step.
 */
#include "core/TextMap.h"

namespace bulwark {

bool TextMap::Add(std::string key, std::string text) {
    if (m_Texts.contains(key)) {
        return false;
    }
    // The key is copied into the list first, because the next line moves it away.
    m_Keys.push_back(key);
    m_Texts.emplace(std::move(key), std::move(text));
    return true;
}

void TextMap::Set(const std::string& key, std::string text) {
    if (const auto found = m_Texts.find(key); found != m_Texts.end()) {
        // Replacing a text leaves the key at its old place in the order.
        found->second = std::move(text);
        return;
    }
    Add(key, std::move(text));
}

const std::string* TextMap::Find(std::string_view key) const {
    const auto found = m_Texts.find(key);
    return found != m_Texts.end() ? &found->second : nullptr;
}

void TextMap::Clear() {
    m_Texts.clear();
    m_Keys.clear();
}

} // namespace bulwark
