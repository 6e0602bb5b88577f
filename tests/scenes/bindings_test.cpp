// Every game class binds what scripts may reach of it. The headers are the list of what there is:
// a class that forgets its binding, or a field or operation left out of it, fails here by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/bindings.h"
#include "engine/core/world.h"
#include "scenes/game_bindings.h"

namespace vb::game {
namespace {

// Folder names under src in VB_SOURCE_DIR. A game class in a folder that is not listed here is
// never looked at, so a new folder must be added by hand.
const char* const kGameFolders[] = {"core", "ui", "player", "minigames", "shop", "computer", "workshop"};

struct Declared {
    std::string cls;
    std::string header;
    std::vector<std::string> fields;      // public members that hold a node or a behaviour
    std::vector<std::string> operations;  // public void Op() and void Op(int), hooks excepted
};

// A file that cannot be opened gives an empty string, so declared_in finds no class in it and
// reports nothing itself.
std::string read_text(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A header's behaviour classes and what they declare public, read line by line: enough for the
// plain one-declaration-a-line style the game's headers keep.
std::vector<Declared> declared_in(const std::filesystem::path& header) {
    // Matches only at the start of a line, with the opening brace on that same line. The second
    // group matches only when the body closes at once, as in "{};".
    static const std::regex class_open(R"(^class\s+(\w+)\s*(?:final\s*)?:\s*public\s+vb::Behaviour\s*\{(\};)?)");
    static const std::regex access(R"(^\s*(public|protected|private)\s*:)");
    // The Ref must come first on the line, so a vector of Refs is passed over. The group takes the
    // whole list of names, "On, Off", and leaves out a default value.
    static const std::regex ref_member(R"(^\s*(?:vb::)?Ref<[\w:]+>\s+([\w\s,]+?)\s*(?:=[^;]*)?;)");
    // Takes no parameter or one int, named or not. The semicolon must follow the bracket, which is
    // what keeps hooks marked override out.
    static const std::regex operation(R"(^\s*void\s+(\w+)\s*\(\s*(?:int(?:\s+\w+)?)?\s*\)\s*;)");
    std::vector<Declared> out;
    std::istringstream lines(read_text(header));
    std::string line;
    bool inside = false, is_public = false;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!inside && std::regex_search(line, m, class_open)) {
            out.push_back({m[1], header.filename().string(), {}, {}});
            // A class closed on its opening line has no members to read, so the next line is again
            // looked at as a possible class opening.
            inside = !m[2].matched;
            // Members of a class are private until a label says otherwise, so nothing is collected
            // before the first "public:".
            is_public = false;
            continue;
        }
        if (!inside) continue;
        // Only a closing brace in the first column ends the class; the indented end of a nested
        // struct does not.
        if (line.rfind("};", 0) == 0) {
            inside = false;
        } else if (std::regex_search(line, m, access)) {
            is_public = m[1] == "public";
        } else if (is_public && std::regex_search(line, m, ref_member)) {
            // "On, Off" splits into "On" and " Off"; trimming the spaces gives the bare names that
            // the bindings are asked for.
            std::stringstream names(m[1].str());
            std::string name;
            while (std::getline(names, name, ',')) {
                name.erase(0, name.find_first_not_of(' '));
                name.erase(name.find_last_not_of(' ') + 1);
                out.back().fields.push_back(name);
            }
        } else if (is_public && std::regex_search(line, m, operation)) {
            out.back().operations.push_back(m[1]);
        }
    }
    return out;
}

std::vector<Declared> every_game_class() {
    std::vector<Declared> out;
    for (const char* folder : kGameFolders) {
        const std::filesystem::path dir = std::filesystem::path(VB_SOURCE_DIR) / "src" / folder;
        // A directory_iterator on a missing folder would throw, so a folder that is not there adds
        // no classes.
        if (!std::filesystem::exists(dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() != ".h") continue;
            for (Declared& d : declared_in(entry.path())) out.push_back(std::move(d));
        }
    }
    return out;
}

TEST(GameBindings, HeaderReaderFindsClassesFieldsAndOperations) {
    const std::filesystem::path p = std::filesystem::temp_directory_path() / "vb_bindings_reader.h";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before declared_in opens the file.
    std::ofstream(p) << "class Shop : public vb::Behaviour {\n"
                        "public:\n"
                        "    vb::Ref<vb::Node> Panel;  // a note\n"
                        "    vb::Ref<vb::Node> On, Off;\n"
                        "    vb::Ref<vb::Button> BuyBtn = nullptr;\n"
                        "    std::vector<vb::Ref<vb::Node>> Rows;\n"
                        "    void Buy();\n"
                        "    void Pick(int index);\n"
                        "    void Move(vb::Node* to);\n"
                        "    void on_pointer_down(const vb::PointerEvent&) override;\n"
                        "private:\n"
                        "    vb::Ref<vb::Node> hidden;\n"
                        "    void Secret();\n"
                        "};\n"
                        "class Empty : public vb::Behaviour {};\n";
    const auto found = declared_in(p);
    // Removed before the first assertion, so a failing one leaves no file behind.
    std::filesystem::remove(p);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].cls, "Shop");
    EXPECT_EQ(found[0].fields, (std::vector<std::string>{"Panel", "On", "Off", "BuyBtn"}));
    EXPECT_EQ(found[0].operations, (std::vector<std::string>{"Buy", "Pick"}));
    EXPECT_EQ(found[1].cls, "Empty");
    EXPECT_TRUE(found[1].fields.empty());
}

TEST(GameBindings, EveryGameClassBindsEveryNodeFieldAndOperation) {
    World world;
    Bindings& bindings = Bindings::of(world);
    bind_game_classes(bindings);
    const std::vector<Declared> classes = every_game_class();
    // With an empty list the loop below would check nothing and pass, so a reader that stops
    // matching has to fail here.
    ASSERT_GE(classes.size(), 15u) << "the header reader no longer finds the game's classes";
    for (const Declared& d : classes) {
        SCOPED_TRACE(d.header);
        if (!bindings.has_class(d.cls)) {
            ADD_FAILURE() << d.cls << " has no binding: give it a bind_" << d.cls
                          << " beside it and call that from scenes/game_bindings.cpp";
            // One failure for the whole class; its fields and operations would only repeat it.
            continue;
        }
        for (const std::string& f : d.fields) {
            EXPECT_NE(bindings.field(d.cls, f), nullptr) << d.cls << "." << f << " is not bound";
        }
        for (const std::string& op : d.operations) {
            EXPECT_NE(bindings.operation(d.cls, op), nullptr) << d.cls << "." << op << " is not bound";
        }
    }
}

}  // namespace
}  // namespace vb::game
