#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// What a GpuResource holds on the graphics side.
enum class GpuResourceKind : std::uint8_t { Mesh, Texture, RenderTarget };

/// Ties a CPU-side resource (mesh, texture, render target) to its copy in the graphics backend.
/// The backend uploads on first use and again whenever the revision moved; when the resource goes
/// away its slot is queued for release, which the backend collects at the start of a frame (so
/// resources may be destroyed anywhere, without a current GL context). Main thread only.
class GpuResource {
public:
    /// The backend's view of one resource: which backend instance uploaded it, under which id, at
    /// which revision. Zero ids mean "not uploaded".
    struct Slot {
        std::uint32_t Backend = 0;
        std::uint32_t Id = 0;
        std::uint32_t Revision = 0;
    };
    struct Released {
        GpuResourceKind Kind;
        std::uint32_t Backend;
        std::uint32_t Id;
    };

    explicit GpuResource(GpuResourceKind kind) noexcept : m_Kind(kind) {}
    // A copy is a new resource: it gets its own upload.
    GpuResource(const GpuResource& other) noexcept : m_Kind(other.m_Kind) {}
    GpuResource& operator=(const GpuResource& other) noexcept {
        if (this != &other) {
            MarkChanged();
        }
        return *this;
    }
    ~GpuResource();

    [[nodiscard]] GpuResourceKind Kind() const noexcept { return m_Kind; }
    /// Bumped by every change the backend must upload again.
    [[nodiscard]] std::uint32_t Revision() const noexcept { return m_Revision; }
    /// Backend use only.
    [[nodiscard]] Slot& GpuSlot() const noexcept { return m_Slot; }

    /// Releases queued since the last call (backend use).
    static void TakeReleased(std::vector<Released>& out);

protected:
    /// Call after changing data the backend holds a copy of.
    void MarkChanged() noexcept { ++m_Revision; }

private:
    GpuResourceKind m_Kind;
    std::uint32_t m_Revision = 1;
    mutable Slot m_Slot;
};

} // namespace engine
