/*
 * Looks up a turret model and a palette by name and builds the model onto a scene object. A
 * resource error raised on the way becomes a log line and a false result.
 */
#include "turrets/TurretStyle.h"

#include "turrets/TurretModel.h"
#include "turrets/TurretPalette.h"

#include "engine/platform/Log.h"
#include "engine/resources/ResourceError.h"

namespace bulwark {

bool StyleTurretObject(engine::SceneObject& object, std::string_view mesh, std::string_view material,
                       std::string_view owner) {
    try {
        // Both lookups and the build share the try block, but an exception of another type still
        // reaches the caller.
        TurretModel::Find(mesh).Build(object, TurretPalette::Find(material));
        return true;
    } catch (const engine::ResourceError& error) {
        engine::Log::Error("{}: cannot show model '{}' in palette '{}': {}", owner, mesh, material,
                           error.what());
        return false;
    }
}

} // namespace bulwark
