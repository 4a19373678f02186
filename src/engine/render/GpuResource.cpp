#include "engine/render/GpuResource.h"

namespace engine {
namespace {

std::vector<GpuResource::Released>& ReleaseQueue() {
    static std::vector<GpuResource::Released> queue;
    return queue;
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
