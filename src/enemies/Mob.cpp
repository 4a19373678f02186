#include "enemies/Mob.h"

#include "core/EventTracer.h"

namespace bulwark {

engine::Transform* Mob::ZombieAimTransform() const {
    engine::SceneObject* aim = m_ZombieAimCenter.Get();
    return aim != nullptr ? &aim->GetTransform() : nullptr;
}

engine::Vec3 Mob::ZombieAimCenter() const {
    const engine::Transform* aim = ZombieAimTransform();
    return aim != nullptr ? aim->Position() : GetTransform().Position();
}

void WriteTraceValue(TraceWriter& writer, const Mob& mob) { mob.WriteTrace(writer); }

void WriteTraceValue(TraceWriter& writer, const ZombieHitInfo& hitInfo) {
    writer.BeginObject();
    writer.Key("damage");
    writer.Int(hitInfo.damage);
    writer.Key("bodyPart");
    writer.Int(static_cast<std::int64_t>(hitInfo.bodyPart));
    writer.Key("hitPoint");
    WriteTraceValue(writer, glm::vec3(hitInfo.hitPoint));
    writer.Key("isChar");
    writer.Bool(hitInfo.isChar);
    writer.EndObject();
}

} // namespace bulwark
