/*
 * Registers a few component types through the macros and looks them up in TypeRegistry by name and
 * by C++ type. The registrations are made at namespace scope and shared by the tests, so the names
 * must stay unique across the program; the last test adds a duplicate to see it refused.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/reflection/Reflect.h"
#include "support/ConsoleCapture.h"

using namespace Engine;
using namespace Engine::Reflection;

namespace Game::Scripts {
class DoorBehaviour : public Behaviour {
public:
    float width = 1;
    template <class V> void Fields(V& v) { v("width", width); }
};
// Used inside the namespace, yet the registered name is plain "DoorBehaviour", without the
// qualifier.
TOV_COMPONENT(DoorBehaviour);
} // namespace Game::Scripts

namespace {

class Marker : public Component {};
// The given name replaces the class name, so a lookup of "Marker" finds nothing.
TOV_COMPONENT_NAMED(Marker, "SpecialMarker");

class AbstractPart : public Component {
public:
    virtual void Spin() = 0;
};
// An abstract class cannot be constructed, so its entry has a null add function.
TOV_COMPONENT(AbstractPart);

TEST(TypeRegistry, TypesAreFoundByTheirPlainNameAndByTheirCppType) {
    const ComponentType* door = TypeRegistry::Find("DoorBehaviour");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door, TypeRegistry::Find(typeid(Game::Scripts::DoorBehaviour)));
    EXPECT_NE(door->setEnabled, nullptr); // a behaviour has an enabled switch
    ASSERT_NE(TypeRegistry::Find("SpecialMarker"), nullptr);
    EXPECT_EQ(TypeRegistry::Find("SpecialMarker")->setEnabled, nullptr);
    EXPECT_EQ(TypeRegistry::Find("AbstractPart")->add, nullptr);
    EXPECT_NE(TypeRegistry::Find("Transform"), nullptr);
    EXPECT_EQ(TypeRegistry::Find("Marker"), nullptr);
    EXPECT_EQ(TypeRegistry::NameOf(typeid(GameObject)), "GameObject");
}

TEST(TypeRegistry, ASecondTypeWithATakenNameIsRefused) {
    TestSupport::ConsoleCapture console;
    EXPECT_FALSE(TypeRegistry::Add(MakeComponentType<Marker>("DoorBehaviour")));
    EXPECT_TRUE(console.Contains("The component type 'DoorBehaviour' is registered twice."));
    // The refused type leaves the first registration in place.
    EXPECT_EQ(TypeRegistry::Find("DoorBehaviour")->type, typeid(Game::Scripts::DoorBehaviour));
}

} // namespace
