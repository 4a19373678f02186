/*
 * Keeps a checked copy of a triangle mesh and gives Bullet a collision shape for it. SetMesh
 * validates everything before it stores anything, then calls InvalidateShape; the costly tree is
 * built later, in CreateShape. That tree holds unscaled vertices, so a change of scale needs only
 * a new light wrapper around it.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/BulletMath.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletCollisionCommon.h>

namespace engine {

// The triangles point into the two arrays and the tree into the triangles, so the order matters:
// members are destroyed from the last up, tree first.
struct MeshCollider::MeshData {
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
};

MeshCollider::MeshCollider() = default;

// Defined here because unique_ptr can destroy MeshData only where the struct is complete.
MeshCollider::~MeshCollider() = default;

bool MeshCollider::SetMesh(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices) {
    // Zero indices pass, so an empty span clears the mesh.
    if (indices.size() % 3 != 0) {
        Log::Error("MeshCollider on \"{}\": {} indices are not whole triangles", GetSceneObject().Name(),
                   indices.size());
        return false;
    }
    for (const std::uint32_t index : indices) {
        if (index >= vertices.size()) {
            Log::Error("MeshCollider on \"{}\": index {} is past the {} vertices", GetSceneObject().Name(), index,
                       vertices.size());
            return false;
        }
    }
    for (const Vec3& vertex : vertices) {
        if (!IsFinite(vertex)) {
            Log::Error("MeshCollider on \"{}\": a vertex is not a finite number", GetSceneObject().Name());
            return false;
        }
    }
    m_Vertices.assign(vertices.begin(), vertices.end());
    m_Indices.assign(indices.begin(), indices.end());
    m_Retired = std::move(m_Data);
    InvalidateShape();
    return true;
}

btCollisionShape* MeshCollider::CreateShape(const Vec3& scale) {
    if (m_Indices.empty()) {
        m_Retired.reset();
        return new btEmptyShape(); // no mesh yet: a point that nothing hits
    }
    // Null before the first build and after SetMesh; a rescale alone finds the tree ready and
    // reuses it.
    if (!m_Data) {
        auto data = std::make_unique<MeshData>();
        data->vertices.reserve(m_Vertices.size() * 3);
        for (const Vec3& vertex : m_Vertices) {
            data->vertices.insert(data->vertices.end(), {vertex.x, vertex.y, vertex.z});
        }
        data->indices.assign(m_Indices.begin(), m_Indices.end());
        // Bullet keeps these pointers, so the arrays must not grow afterwards. Six indices make
        // two triangles.
        data->triangles = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(data->indices.size() / 3), data->indices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(data->vertices.size() / 3), data->vertices.data(), static_cast<int>(3 * sizeof(float)));
        data->tree = std::make_unique<btBvhTriangleMeshShape>(data->triangles.get(), true, true);
        m_Data = std::move(data);
    }
    // The old shape is released after this call; nothing reads the replaced mesh any more.
    m_Retired.reset();
    // The caller takes ownership of the wrapper, while the tree stays owned by m_Data.
    return new btScaledBvhTriangleMeshShape(m_Data->tree.get(), ToBullet(scale));
}

} // namespace engine
