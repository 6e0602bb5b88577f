#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vb {

class Node;
class World;
struct Picture;

// A named factory that builds a fresh node tree and returns its root (created without a parent).
struct Template {
    std::string name;
    std::function<Node&(World&)> build;
};

class TemplateRegistry {
public:
    const Template& add(Template t);
    const Template* find(const std::string& name) const;

private:
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
};

// Resource folders: a path ("MiniGame/0/") maps to an ordered list of templates or pictures.
class ResourceFolders {
public:
    void add_template(const std::string& folder, const Template& t) { templates_[folder].push_back(&t); }
    void add_picture(const std::string& folder, const Picture& p) { pictures_[folder].push_back(&p); }
    const std::vector<const Template*>& templates(const std::string& folder) const;
    const std::vector<const Picture*>& pictures(const std::string& folder) const;

private:
    std::map<std::string, std::vector<const Template*>, std::less<>> templates_;
    std::map<std::string, std::vector<const Picture*>, std::less<>> pictures_;
};

}  // namespace vb
