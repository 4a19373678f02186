/*
 * Scope guards that keep tests from leaving traces in the file system or the environment. Both
 * make their change in the constructor and undo it in the destructor, so cleanup also happens when
 * a failed assertion returns early.
 */
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::test {

/// A fresh folder under the system temp folder, removed with everything in it at scope end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bulwark-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer with a
        // terminating zero.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        m_Path = name.data();
    }
    ~TempFolder() {
        std::error_code error;
        // Owner rights come back first, so that a folder a test made read-only can still be
        // emptied. The error_code overloads keep failures from throwing out of the destructor.
        std::filesystem::permissions(m_Path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(m_Path, error);
    }
    // A copy would remove the same folder a second time, while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return m_Path; }
    [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& child) const { return m_Path / child; }

    /// Names of the entries directly in the folder, sorted.
    [[nodiscard]] std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_Path)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path m_Path;
};

/// Sets (or, with nullptr, unsets) an environment variable for the scope, then restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_Name(name) {
        if (const char* old = std::getenv(name)) {
            // The text is copied because the pointer from getenv may not survive the setenv or
            // unsetenv below.
            m_Old = old;
            m_HadOld = true;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_HadOld) {
            setenv(m_Name.c_str(), m_Old.c_str(), 1);
        } else {
            unsetenv(m_Name.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_Name;
    std::string m_Old;
    // Tells a variable that was set to empty text from one that was not set, since m_Old is empty
    // in both cases.
    bool m_HadOld = false;
};

} // namespace engine::test
