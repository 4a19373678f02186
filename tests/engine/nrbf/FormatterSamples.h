#pragma once

#include "StreamBuilder.h"

#include "engine/nrbf/Document.h"

namespace nrbftest {

// Streams written by the standard binary formatter (Mono 6.8) for two small object graphs; the
// builders below make the same graphs as Documents.

/// class C { object[] o; string[] s; bool[] b; int[] e; C[] cs; string n; } in library "q, ..." with
/// o = {null, 3, "x", null, null, null}, s = 299 nulls then the same "x", b = {true, false},
/// e = {}, cs = {null}, n = null.
inline constexpr std::string_view FORMATTER_CLASS_C =
    "0001000000ffffffff01000000000000000c0200000038712c2056657273696f6e3d302e302e302e302c2043756c7475"
    "72653d6e65757472616c2c205075626c69634b6579546f6b656e3d6e756c6c0501000000014306000000016f01730162"
    "0165026373016e050607070401010803435b5d0200000002000000090300000009040000000905000000090600000009"
    "070000000a1003000000060000000a080803000000060800000001780d0311040000002c0100000e2b01000009080000"
    "000f05000000020000000101000f0600000000000000080707000000000100000001000000040143020000000a0b";

inline constexpr std::string_view LIBRARY_Q = "q, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view LIBRARY_R = "r, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

inline engine::nrbf::Document ClassCDocument() {
    using namespace engine::nrbf;
    Document doc;
    const NodeId x = doc.AddString("x");
    ArrayValue o{TypeInfo::Object(), {NULL_NODE, doc.AddPrimitive(std::int32_t{3}), x, NULL_NODE, NULL_NODE, NULL_NODE}, {}};
    ArrayValue s{TypeInfo::String(), std::vector<NodeId>(299, NULL_NODE), {}};
    s.elements.push_back(x);
    ArrayValue b{TypeInfo::Primitive(PrimitiveType::Boolean), {}, {true, false}};
    ArrayValue e{TypeInfo::Primitive(PrimitiveType::Int32), {}, {}};
    ArrayValue cs{TypeInfo::Class("C", std::string(LIBRARY_Q)), {NULL_NODE}, {}};
    ObjectValue c;
    c.typeName = "C";
    c.libraryName = LIBRARY_Q;
    c.members = {
        {"o", TypeInfo::ObjectArray(), doc.AddArray(o)},
        {"s", TypeInfo::StringArray(), doc.AddArray(s)},
        {"b", TypeInfo::PrimitiveArray(PrimitiveType::Boolean), doc.AddArray(b)},
        {"e", TypeInfo::PrimitiveArray(PrimitiveType::Int32), doc.AddArray(e)},
        {"cs", TypeInfo::Class("C[]", std::string(LIBRARY_Q)), doc.AddArray(cs)},
        {"n", TypeInfo::String(), NULL_NODE},
    };
    doc.SetRoot(doc.AddObject(c));
    return doc;
}

/// object[] { pA, pB, pA } of class Pt { int x; string name; Pt next; then one member of every
/// primitive type } with pA.next = pB and both names the same string. The formatter numbers the
/// library 5 (it skips an id); our writer numbers it 4. Everything else is the formatter's output.
inline constexpr std::string_view WRITER_PT_ARRAY =
    "0001000000ffffffff01000000000000001001000000030000000902000000090300000009020000000c040000003872"
    "2c2056657273696f6e3d302e302e302e302c2043756c747572653d6e65757472616c2c205075626c69634b6579546f6b"
    "656e3d6e756c6c0502000000025074110000000178046e616d65046e65787401640163016d0174026474016c02756c01"
    "7302757301620273620275690166017a000104000000000000000000000000000008025074040000000603050c0d0910"
    "070e020a0f0b010400000001000000060500000001610903000000000000000000000041013000000000000000000000"
    "000000000000000000000000000000000000000000000000000000000000000000000000000103000000020000000200"
    "000009050000000a000000000000e0bfc3a9062d31322e353015cd5b070000000000a0fe1ee739dc4800000000000000"
    "80fffffffffffffffffeffffffc89c00286bee00005040010b";

struct PtValues {
    std::int32_t x = 0;
    double d = 0;
    char32_t c = 0;
    std::string m = "0";
    std::int64_t t = 0;
    std::uint64_t dt = 0;
    std::int64_t l = 0;
    std::uint64_t ul = 0;
    std::int16_t s = 0;
    std::uint16_t us = 0;
    std::uint8_t b = 0;
    std::int8_t sb = 0;
    std::uint32_t ui = 0;
    float f = 0;
    bool z = false;
};

inline engine::nrbf::Document PtArrayDocument() {
    using namespace engine::nrbf;
    Document doc;
    const NodeId name = doc.AddString("a");
    const std::string lib(LIBRARY_R);
    const auto pt = [&](const PtValues& v, NodeId next) {
        ObjectValue object;
        object.typeName = "Pt";
        object.libraryName = lib;
        const auto p = [&](const char* member, PrimitiveValue value) {
            const PrimitiveType type = TypeOf(value);
            object.members.push_back({member, TypeInfo::Primitive(type), doc.AddPrimitive(std::move(value))});
        };
        p("x", v.x);
        object.members.push_back({"name", TypeInfo::String(), name});
        object.members.push_back({"next", TypeInfo::Class("Pt", lib), next});
        p("d", v.d);
        p("c", v.c);
        p("m", Decimal{v.m});
        p("t", TimeSpan{v.t});
        p("dt", DateTime{v.dt});
        p("l", v.l);
        p("ul", v.ul);
        p("s", v.s);
        p("us", v.us);
        p("b", v.b);
        p("sb", v.sb);
        p("ui", v.ui);
        p("f", v.f);
        p("z", v.z);
        return doc.AddObject(std::move(object));
    };
    PtValues b;
    b.x = 2;
    b.d = -0.5;
    b.c = U'\u00e9';
    b.m = "-12.50";
    b.t = 123456789;
    b.dt = 0x48DC39E71EFEA000ULL; // 2024-03-01 12:00 UTC: ticks with kind Utc in the top bits
    b.l = INT64_MIN;
    b.ul = UINT64_MAX;
    b.s = -2;
    b.us = 65535;
    b.b = 200;
    b.sb = -100;
    b.ui = 4000000000u;
    b.f = 3.25f;
    b.z = true;
    const NodeId pB = pt(b, NULL_NODE);
    PtValues a;
    a.x = 1;
    a.c = U'A';
    const NodeId pA = pt(a, pB);
    doc.SetRoot(doc.AddArray(ArrayValue{TypeInfo::Object(), {pA, pB, pA}, {}}));
    return doc;
}

} // namespace nrbftest
