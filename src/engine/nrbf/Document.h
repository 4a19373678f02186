#pragma once

#include "engine/nrbf/Primitive.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::nrbf {

/// Index of a node in a Document. Node 0 is always the null value.
using NodeId = std::uint32_t;
inline constexpr NodeId NULL_NODE = 0;

/// How a member or an array element is typed in the stream.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// Declared type of a member or of the elements of an array.
struct TypeInfo {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitiveType = PrimitiveType::Null; ///< Primitive and PrimitiveArray only
    std::string className;                             ///< SystemClass and Class only
    std::string libraryName;                           ///< Class only

    [[nodiscard]] static TypeInfo Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
    [[nodiscard]] static TypeInfo PrimitiveArray(PrimitiveType type) {
        return {BinaryType::PrimitiveArray, type, {}, {}};
    }
    [[nodiscard]] static TypeInfo String() { return {BinaryType::String, PrimitiveType::Null, {}, {}}; }
    [[nodiscard]] static TypeInfo Object() { return {BinaryType::Object, PrimitiveType::Null, {}, {}}; }
    [[nodiscard]] static TypeInfo ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Null, {}, {}}; }
    [[nodiscard]] static TypeInfo StringArray() { return {BinaryType::StringArray, PrimitiveType::Null, {}, {}}; }
    [[nodiscard]] static TypeInfo SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}};
    }
    [[nodiscard]] static TypeInfo Class(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(library)};
    }
    bool operator==(const TypeInfo&) const = default;
};

struct Member {
    std::string name;
    TypeInfo type;
    NodeId value = NULL_NODE;
    bool operator==(const Member&) const = default;
};

struct NullValue {
    bool operator==(const NullValue&) const = default;
};

struct StringValue {
    std::string text; ///< valid UTF-8
    bool operator==(const StringValue&) const = default;
};

/// An instance of a class: its type name, its library (empty for system classes) and its members in
/// stream order. Value types (structs) are written inline where they are used, never referenced.
struct ObjectValue {
    std::string typeName;
    std::string libraryName;
    std::vector<Member> members;
    bool isValueType = false;

    /// The first member called `name`, or nullptr.
    [[nodiscard]] const Member* Find(std::string_view name) const;
    bool operator==(const ObjectValue&) const = default;
};

/// A single-dimension, zero-based array. Arrays of a primitive type keep their values in
/// `primitives`; all others keep node ids in `elements`.
struct ArrayValue {
    TypeInfo elementType;
    std::vector<NodeId> elements;
    std::vector<PrimitiveValue> primitives;

    [[nodiscard]] bool IsPrimitive() const { return elementType.binaryType == BinaryType::Primitive; }
    [[nodiscard]] std::size_t Size() const { return IsPrimitive() ? primitives.size() : elements.size(); }
    bool operator==(const ArrayValue&) const = default;
};

using Node = std::variant<NullValue, PrimitiveValue, StringValue, ObjectValue, ArrayValue>;

/// True when `value` may stand where `declared` (binary type and primitive type) is declared: a null
/// anywhere but in a primitive slot, strings where String or Object is declared, arrays whose element
/// type matches a declared array type, and objects, arrays or boxed primitives for Object and classes.
[[nodiscard]] bool Fits(BinaryType declared, PrimitiveType declaredPrimitive, const Node& value);

/// A decoded (or to-be-written) object graph: an arena of nodes that refer to each other by id, so
/// shared objects and forward references need no pointers. The graph is acyclic.
class Document {
public:
    Document();

    [[nodiscard]] NodeId AddPrimitive(PrimitiveValue value) { return Add(Node{std::move(value)}); }
    [[nodiscard]] NodeId AddString(std::string text) { return Add(Node{StringValue{std::move(text)}}); }
    [[nodiscard]] NodeId AddObject(ObjectValue object) { return Add(Node{std::move(object)}); }
    [[nodiscard]] NodeId AddArray(ArrayValue array) { return Add(Node{std::move(array)}); }
    [[nodiscard]] NodeId Add(Node node);
    /// Room for `count` nodes, so building a large graph does not move nodes repeatedly.
    void Reserve(std::size_t count) { m_Nodes.reserve(count); }

    [[nodiscard]] const Node& Get(NodeId id) const { return m_Nodes.at(id); }
    [[nodiscard]] Node& Get(NodeId id) { return m_Nodes.at(id); }
    [[nodiscard]] std::size_t Size() const { return m_Nodes.size(); }

    [[nodiscard]] NodeId Root() const { return m_Root; }
    void SetRoot(NodeId root) { m_Root = root; }

    /// Typed views; nullptr when the node is of another kind.
    [[nodiscard]] const ObjectValue* AsObject(NodeId id) const { return std::get_if<ObjectValue>(&Get(id)); }
    [[nodiscard]] const ArrayValue* AsArray(NodeId id) const { return std::get_if<ArrayValue>(&Get(id)); }
    [[nodiscard]] const StringValue* AsString(NodeId id) const { return std::get_if<StringValue>(&Get(id)); }
    [[nodiscard]] const PrimitiveValue* AsPrimitive(NodeId id) const {
        return std::get_if<PrimitiveValue>(&Get(id));
    }
    [[nodiscard]] bool IsNull(NodeId id) const { return std::holds_alternative<NullValue>(Get(id)); }

private:
    std::vector<Node> m_Nodes;
    NodeId m_Root = NULL_NODE;
};

} // namespace engine::nrbf
