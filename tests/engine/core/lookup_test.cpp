#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"

using namespace vb;

namespace {

// A hierarchy with what makes a cast more than a pointer copy: a base that is no behaviour
// (an interface a behaviour also is) sitting at an offset, a class two levels down, siblings.
class Speaker {
public:
    virtual ~Speaker() = default;
    virtual int volume() const = 0;
    int padding[3] = {1, 2, 3};
};

class Widget : public Behaviour {
public:
    int widget_mark = 10;
};

class Button : public Widget {
public:
    int button_mark = 20;
};

class LoudButton : public Speaker, public Button {
public:
    int volume() const override { return 11; }
};

class Label : public Widget {};

class Radio : public Behaviour, public Speaker {
public:
    int volume() const override { return 3; }
};

class Plain : public Behaviour {};

template <class T>
T* by_dynamic_cast(Behaviour* b) {
    return dynamic_cast<T*>(b);
}

}  // namespace

// Every lookup answers what dynamic_cast answers, the first time a class is asked and after,
// for a behaviour of a class asked before on another node too.
TEST(BehaviourLookup, FindsWhatDynamicCastFinds) {
    World w;
    std::vector<Behaviour*> all;
    for (int round = 0; round < 3; ++round) {
        Node& n = w.create_node("n");
        all.push_back(&n.add<Plain>());
        all.push_back(&n.add<Widget>());
        all.push_back(&n.add<Button>());
        all.push_back(&n.add<LoudButton>());
        all.push_back(&n.add<Label>());
        all.push_back(&n.add<Radio>());
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (Behaviour* b : all) {
            SCOPED_TRACE(typeid(*b).name());
            EXPECT_EQ(behaviour_cast<Widget>(b), by_dynamic_cast<Widget>(b));
            EXPECT_EQ(behaviour_cast<Button>(b), by_dynamic_cast<Button>(b));
            EXPECT_EQ(behaviour_cast<LoudButton>(b), by_dynamic_cast<LoudButton>(b));
            EXPECT_EQ(behaviour_cast<Label>(b), by_dynamic_cast<Label>(b));
            EXPECT_EQ(behaviour_cast<Speaker>(b), by_dynamic_cast<Speaker>(b));
            EXPECT_EQ(behaviour_cast<const Speaker>(b), by_dynamic_cast<const Speaker>(b));
            EXPECT_EQ(behaviour_cast<Radio>(b), by_dynamic_cast<Radio>(b));
            EXPECT_EQ(behaviour_cast<Behaviour>(b), b);
        }
    }
    // The interface part really is the object's: calls through it reach the right class.
    EXPECT_EQ(behaviour_cast<Speaker>(all[3])->volume(), 11);
    EXPECT_EQ(behaviour_cast<Speaker>(all[5])->volume(), 3);
    EXPECT_EQ(behaviour_cast<Button>(all[3])->button_mark, 20);
}

TEST(BehaviourLookup, NodeLookupsTakeTheFirstMatchAndSkipDestroyedOnes) {
    World w;
    Node& root = w.create_node("root");
    Node& kid = root.add_child("kid");
    auto& label = root.add<Label>();
    auto& loud = root.add<LoudButton>();
    auto& radio = kid.add<Radio>();
    auto& button = kid.add<Button>();

    EXPECT_EQ(root.get<Widget>(), &label) << "the first behaviour that is one, in order";
    EXPECT_EQ(root.get<Button>(), &loud);
    EXPECT_EQ(root.get<Speaker>(), static_cast<Speaker*>(&loud));
    EXPECT_EQ(root.get<Radio>(), nullptr);
    EXPECT_EQ(root.get_in_children<Radio>(), &radio);
    EXPECT_EQ(kid.get_in_parents<Label>(), &label);
    std::vector<Speaker*> speakers;
    root.get_all_in_children<Speaker>(speakers);
    EXPECT_EQ(speakers, (std::vector<Speaker*>{&loud, &radio}));

    w.step(1.0 / 60);
    w.destroy(label);
    EXPECT_EQ(root.get<Widget>(), &loud);
    EXPECT_EQ(kid.get<Widget>(), &button);
}
