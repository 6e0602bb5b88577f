/*
 * Checks how a PC draws its damaged parts and when a CustomPC counts as ready. In the first frame
 * in which the PC is active, Components makes two to four draws from its slots and puts each new
 * part on the repair list, the billing list and its own list; half a second later the drawn parts
 * turn see-through. make_pc builds such a PC with a chosen number of slots, and the seed of the
 * GameWorld decides the draw, so the rules are checked over many seeds. The CustomPC test stands
 * apart and needs no world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/GlobalValues.h"
#include "engine/core/node.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/mesh.h"
#include "engine/scene3d/mesh_renderer.h"
#include "game_fixture.h"
#include "workshop/Components.h"
#include "workshop/CustomPC.h"

namespace {

using vb::Node;
using vb::Ref;

// A PC whose categories hold `slots[k]` part nodes each, every node with its own material.
struct BenchPc {
    Node* root = nullptr;
    Components* record = nullptr;
    std::vector<Node*> parts;
    std::shared_ptr<vb::Material> original = vb::Material::create("Standard");
};

BenchPc make_pc(vb::World& world, std::array<int, 6> slots, bool active = true) {
    BenchPc pc;
    vb::World::BuildScope build(world);
    pc.root = &world.create_node("Customer PC");
    // An inactive PC stays undrawn, which leaves the lists to the test; this is set before
    // Components is added.
    pc.root->set_active(active);
    auto& record = pc.root->add<Components>();
    record.FullTransparentMat = vb::Material::create("Transparent", vb::Vec4(1, 1, 1, 0.1f));
    const char* names[] = {"CPU", "GPU", "RAM", "FAN", "HD", "Supply"};
    for (int k = 0; k < 6; ++k) {
        for (int s = 0; s < slots[k]; ++s) {
            Node& part = world.create_node(names[k], pc.root);
            part.add<vb::MeshRenderer>(vb::Mesh::box(), pc.original);
            // Parts are kept by category, then slot: with {2, 1, 2, 2, 1, 1} CPU takes positions 0
            // and 1, GPU 2, and RAM 3 and 4.
            pc.parts.push_back(&part);
            Ref<Node> ref(&part);
            // The case numbers follow names[]; a change of order in one has to be made in the
            // other, or a part lands in the list of another category.
            switch (k) {
                case 0:
                    record.CPU.push_back({ref, true});
                    break;
                case 1:
                    record.GPU.push_back({ref, true});
                    break;
                case 2:
                    record.RAM.push_back({ref, true});
                    break;
                case 3:
                    record.FAN.push_back({ref, true});
                    break;
                case 4:
                    record.HD.push_back({ref, true});
                    break;
                default:
                    record.Supply.push_back({ref, true});
                    break;
            }
        }
    }
    pc.record = &record;
    return pc;
}

// Plain addresses let two lists be compared for the same nodes in the same order, which names
// cannot do.
std::vector<const Node*> addresses(const std::vector<Ref<Node>>& list) {
    std::vector<const Node*> out;
    for (const auto& r : list) out.push_back(r.address());
    return out;
}

bool see_through(Node* part, const BenchPc& pc) {
    return part->get<vb::MeshRenderer>()->shared_material() == pc.record->FullTransparentMat;
}

class DamageDraw : public ::testing::TestWithParam<std::uint32_t> {};

// With one slot per category a PC ends with 1 to 4 distinct damaged parts, the same ones in the
// same order in the repair list, the billing list and the PC's own list.
TEST_P(DamageDraw, OneSlotEachGivesOneToFourDistinctPartsInDrawOrder) {
    vb::test::GameWorld g(GetParam());
    BenchPc pc = make_pc(*g.world, {1, 1, 1, 1, 1, 1});
    g.frames(1);

    const auto repair = addresses(GlobalValues::CompListForRepir111);
    // TComp counts the draws, which may hit one slot more than once. Three draws of CPU, CPU and
    // RAM leave two parts, so the lists can be shorter than TComp but not empty.
    EXPECT_GE(pc.record->TComp, 2);
    EXPECT_LE(pc.record->TComp, 4);
    EXPECT_GE(repair.size(), 1u);
    EXPECT_LE(repair.size(), static_cast<std::size_t>(pc.record->TComp));
    EXPECT_EQ(std::set<const Node*>(repair.begin(), repair.end()).size(), repair.size()) << "a node twice";
    EXPECT_EQ(addresses(GlobalValues::DamageItems222), repair);
    EXPECT_EQ(addresses(pc.record->DamageItemss), repair);
    for (const Node* n : repair) EXPECT_EQ(n->parent(), pc.root);
}

// Range leaves out its end, so the seeds are 1 to 40.
INSTANTIATE_TEST_SUITE_P(Seeds, DamageDraw, ::testing::Range<std::uint32_t>(1, 41));

TEST(DamageDrawTest, SameSeedDrawsTheSamePartsAndAnotherSeedCanDiffer) {
    auto draw = [](std::uint32_t seed) {
        vb::test::GameWorld g(seed);
        BenchPc pc = make_pc(*g.world, {2, 1, 2, 2, 1, 1});
        g.frames(1);
        std::vector<std::string> names;
        std::vector<int> positions;
        for (const auto& r : GlobalValues::CompListForRepir111) {
            const auto at = std::find(pc.parts.begin(), pc.parts.end(), r.get());
            // Positions, not names, are compared, because this PC has two CPU, RAM and FAN slots
            // with the same names.
            positions.push_back(static_cast<int>(at - pc.parts.begin()));
        }
        return positions;
    };
    EXPECT_EQ(draw(11), draw(11));
    bool any_differs = false;
    // Two seeds may well draw alike, so one seed of 12 to 29 that differs from 11 is enough.
    for (std::uint32_t seed = 12; seed < 30 && !any_differs; ++seed) any_differs = draw(seed) != draw(11);
    EXPECT_TRUE(any_differs);
}

TEST(DamageDrawTest, TwoSlotsOfACategoryCanBothBeDamaged) {
    bool both_ram = false;
    for (std::uint32_t seed = 1; seed < 400 && !both_ram; ++seed) {
        vb::test::GameWorld g(seed);
        make_pc(*g.world, {1, 1, 2, 1, 1, 1});
        g.frames(1);
        const auto ram =
            std::count_if(GlobalValues::CompListForRepir111.begin(), GlobalValues::CompListForRepir111.end(),
                          [](const Ref<Node>& r) { return r->name() == "RAM"; });
        both_ram = ram == 2;
    }
    EXPECT_TRUE(both_ram) << "no seed drew both RAM slots";
}

TEST(DamageDrawTest, TheSameSlotDrawnThreeTimesIsOnePart) {
    vb::test::GameWorld g;
    BenchPc pc = make_pc(*g.world, {1, 1, 1, 1, 1, 1}, false);
    Node* cpu = pc.parts[0];
    // The PC is inactive, so no draw of its own mixes in and these three calls are the only source
    // of entries.
    for (int i = 0; i < 3; ++i) pc.record->AddComponentToList(cpu, "CPU", 0);
    EXPECT_EQ(addresses(GlobalValues::CompListForRepir111), std::vector<const Node*>{cpu});
    EXPECT_EQ(addresses(GlobalValues::DamageItems222), std::vector<const Node*>{cpu});
    EXPECT_EQ(pc.record->DamageItemss.size(), 1u);
}

TEST(DamageDrawTest, NothingIsDrawnUntilThePcIsShownOnTheBench) {
    vb::test::GameWorld g;
    BenchPc pc = make_pc(*g.world, {1, 1, 1, 1, 1, 1}, false);
    g.frames(5);
    EXPECT_TRUE(GlobalValues::CompListForRepir111.empty());
    pc.root->set_active(true);
    g.frames(1);
    EXPECT_FALSE(GlobalValues::CompListForRepir111.empty());
    const auto first = GlobalValues::CompListForRepir111.size();
    pc.root->set_active(false);
    pc.root->set_active(true);
    g.frames(3);
    EXPECT_EQ(GlobalValues::CompListForRepir111.size(), first) << "the draw ran twice";
}

// Timeline of the see-through swap: damaged parts change 0.5 s after the draw, the rest never.
TEST(DamageDrawTest, DamagedPartsTurnSeeThroughHalfASecondLater) {
    vb::test::GameWorld g(5);
    BenchPc pc = make_pc(*g.world, {1, 1, 1, 1, 1, 1});
    g.frames(1);  // the draw
    std::set<Node*> damaged;
    for (const auto& r : GlobalValues::CompListForRepir111) damaged.insert(r.get());

    struct Row {
        double after;
        bool swapped;
    };
    // Times count from the draw, so each row advances by the difference: 0.45 to 0.55 is a step of
    // 0.1 s across the swap at 0.5. The rows must stay in rising order.
    const Row rows[] = {{0.0, false}, {0.25, false}, {0.45, false}, {0.55, true}, {2.0, true}};
    double elapsed = 0.0;
    for (const Row& row : rows) {
        g.seconds(row.after - elapsed);
        elapsed = row.after;
        for (Node* part : pc.parts) {
            const bool expect = row.swapped && damaged.count(part) == 1;
            EXPECT_EQ(see_through(part, pc), expect) << part->name() << " at " << row.after << " s";
        }
    }
}

TEST(CustomPCTest, ReadyOnlyWhenAllThreeComponentsAreIn) {
    CustomPC pc;
    EXPECT_EQ(pc.CasingPrice, 500);
    // Five of the eight combinations, with only the last one ready. {false, true, true} would
    // catch a check that overlooks the first entry, {true, true, false} one that overlooks the
    // third.
    const std::array<std::array<bool, 3>, 5> cases = {
        {{false, false, false}, {true, false, false}, {true, true, false}, {false, true, true}, {true, true, true}}};
    for (const auto& c : cases) {
        pc.components = c;
        EXPECT_EQ(pc.checkIfPcReady(), c[0] && c[1] && c[2]);
    }
}

}  // namespace
