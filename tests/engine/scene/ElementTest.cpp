/*
 * Checks the element tree: searches by name, path and component type, moves between parents,
 * references that outlive their target, and persistence across loads. A plain root on the stack is
 * enough for searches and moves, while destruction and persistence go through a SceneManager.
 */
#include <gtest/gtest.h>

#include "engine/scene/Element.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

TEST(ElementTest, FindChildIsDepthFirstAndFindPathFollowsDirectChildren) {
    Element root("root");
    Element* a = root.AddChild("A");
    Element* target = a->AddChild("Ok");
    root.AddChild("Ok");  // a later, shallower element of the same name
    a->AddChild("Hidden")->SetActive(false);
    // The whole subtree of A is searched before the next direct child of the root, so the nested
    // match wins over the shallower one.
    EXPECT_EQ(root.FindChild("Ok"), target);
    EXPECT_NE(root.FindChild("Hidden"), nullptr) << "inactive elements are found";
    EXPECT_EQ(root.FindPath("A/Ok"), target);
    // Each path segment matches direct children only, so this finds the root's own second child
    // and not the one below A.
    EXPECT_EQ(root.FindPath("Ok"), root.GetChild(1));
    EXPECT_EQ(root.FindPath("A/Missing"), nullptr);
    EXPECT_EQ(root.FindPath("Ok/A"), nullptr);
    EXPECT_EQ(root.FindChild("root"), nullptr) << "the element itself is not its own child";
    // The root's name is left out, so the path can be passed back to FindPath on the root.
    EXPECT_EQ(target->GetPath(), "A/Ok");
}

TEST(ElementTest, GetComponentFindsDerivedTypesAndSearchesUpAndDown) {
    struct Base : Component {};
    struct Derived : Base {};
    struct Other : Component {};
    Element root("root");
    Element* child = root.AddChild("Child");
    auto* derived = child->AddComponent<Derived>();
    root.AddComponent<Other>();
    EXPECT_EQ(child->GetComponent<Base>(), derived);
    EXPECT_EQ(child->GetComponent<Other>(), nullptr);
    EXPECT_NE(child->GetComponentInParent<Other>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Base>(), derived);
    child->SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Base>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Base>(true), derived);
    // The search includes the element it starts from: one component sits on the root and one on
    // the child.
    EXPECT_EQ(root.GetComponentsInChildren<Component>(true).size(), 2u);
}

TEST(ElementTest, SetParentMovesOwnershipAndRefusesCycles) {
    Element root("root");
    Element* a = root.AddChild("A");
    Element* b = root.AddChild("B");
    Element* a1 = a->AddChild("A1");
    EXPECT_TRUE(a1->SetParent(b));
    EXPECT_EQ(a1->GetParent(), b);
    EXPECT_EQ(a->GetChildCount(), 0u);
    EXPECT_FALSE(b->SetParent(a1)) << "an element cannot go under its own child";
    EXPECT_FALSE(root.SetParent(a)) << "a root has no parent to leave";
    // The second argument is the sibling index. B already holds A1, so index 0 gives the order A,
    // A1, and SetAsLastSibling then turns it into A1, A.
    EXPECT_TRUE(a->SetParent(b, 0));
    EXPECT_EQ(b->GetChild(0), a);
    EXPECT_EQ(a->GetSiblingIndex(), 0);
    a->SetAsLastSibling();
    EXPECT_EQ(b->GetChild(1), a);
}

TEST(ElementTest, ElementRefForgetsADestroyedElement) {
    SceneManager scenes;
    Element* e = scenes.GetActiveScene().GetRoot()->AddChild("E");
    struct Marker : Component {};
    ComponentRef<Marker> marker(e->AddComponent<Marker>());
    ElementRef ref(e);
    EXPECT_EQ(ref.Get(), e);
    e->Destroy();
    // Destroy only marks the element. Both references turn null once the end of the frame deletes
    // it.
    scenes.EndOfFrame();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(marker.Get(), nullptr);
    EXPECT_FALSE(ElementRef(nullptr));
}

TEST(ElementTest, DontDestroyOnLoadNeedsAManager) {
    Element loose("loose");
    Element* child = loose.AddChild("Child");
    // This tree belongs to no manager, so there is no persistent root to move the child to.
    EXPECT_FALSE(child->DontDestroyOnLoad());
    SceneManager scenes;
    Element* e = scenes.GetActiveScene().GetRoot()->AddChild("App");
    EXPECT_TRUE(e->DontDestroyOnLoad());
    EXPECT_EQ(e->GetParent(), scenes.GetPersistentRoot());
    EXPECT_TRUE(e->DontDestroyOnLoad()) << "asking twice is fine";
}

}  // namespace
}  // namespace engine
