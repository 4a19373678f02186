#include "engine/render/GpuResource.h"

namespace engine {
namespace {

std::vector<GpuResource::Released>& ReleaseQueue() {
    // Never destroyed: resources and components may go away during static destruction.
    static auto* queue = new std::vector<GpuResource::Released>();
    return *queue;
}

} // namespace

GpuResource::~GpuResource() {
    if (m_Slot.Id != 0) {
        ReleaseQueue().push_back({m_Kind, m_Slot.Backend, m_Slot.Id});
    }
}

void GpuResource::TakeReleased(std::vector<Released>& out) {
    out.clear();
    out.swap(ReleaseQueue());
}

} // namespace engine
