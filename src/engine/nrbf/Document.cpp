/*
 * Supplies the parts of the value tree that need more than a line: member lookup, the rule for
 * which value may fill a declared slot, and growth of the node arena. Nodes are only appended, so
 * an id stays valid while the arena grows, though a reference to a node may not.
 */
#include "engine/nrbf/Document.h"

#include <limits>
#include <stdexcept>

namespace engine::nrbf {

const Member* ObjectValue::Find(std::string_view name) const {
    for (const Member& member : members) {
        if (member.name == name) {
            return &member;
        }
    }
    return nullptr;
}

bool Fits(BinaryType declared, PrimitiveType declaredPrimitive, const Node& value) {
    if (std::holds_alternative<NullValue>(value)) {
        return declared != BinaryType::Primitive;
    }
    const auto* array = std::get_if<ArrayValue>(&value);
    switch (declared) {
    case BinaryType::Primitive: {
        const auto* primitive = std::get_if<PrimitiveValue>(&value);
        return primitive != nullptr && TypeOf(*primitive) == declaredPrimitive;
    }
    case BinaryType::String: return std::holds_alternative<StringValue>(value);
    case BinaryType::Object: return true;
    case BinaryType::SystemClass:
    case BinaryType::Class:
        // Only the kind of value is checked; no class name reaches this function.
        return std::holds_alternative<ObjectValue>(value) || array != nullptr ||
               std::holds_alternative<PrimitiveValue>(value);
    case BinaryType::ObjectArray: return array != nullptr && array->elementType.binaryType == BinaryType::Object;
    case BinaryType::StringArray: return array != nullptr && array->elementType.binaryType == BinaryType::String;
    case BinaryType::PrimitiveArray:
        return array != nullptr && array->IsPrimitive() && array->elementType.primitiveType == declaredPrimitive;
    }
    return false;
}

// Puts the null value at index 0, which makes NULL_NODE valid from the start.
Document::Document() { m_Nodes.emplace_back(NullValue{}); }

NodeId Document::Add(Node node) {
    // Stops while the new index still fits a 32-bit id; past that the cast would wrap and ids
    // would repeat.
    if (m_Nodes.size() >= std::numeric_limits<NodeId>::max()) {
        throw std::length_error("nrbf::Document: too many nodes");
    }
    m_Nodes.push_back(std::move(node));
    return static_cast<NodeId>(m_Nodes.size() - 1);
}

} // namespace engine::nrbf
