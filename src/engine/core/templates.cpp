/*
 * Stores templates under their names and lists templates and pictures by folder. An unknown name
 * gives null, an unknown folder a shared empty list.
 */
#include "engine/core/templates.h"

namespace vb {

const Template& TemplateRegistry::add(Template t) {
    auto& slot = templates_[t.name];
    // Each template has its own heap block, so its address survives later additions. Adding the
    // same name again frees the old one.
    slot = std::make_unique<Template>(std::move(t));
    return *slot;
}

const Template* TemplateRegistry::find(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

const std::vector<const Template*>& ResourceFolders::templates(const std::string& folder) const {
    static const std::vector<const Template*> none;
    auto it = templates_.find(folder);
    return it == templates_.end() ? none : it->second;
}

const std::vector<const Picture*>& ResourceFolders::pictures(const std::string& folder) const {
    static const std::vector<const Picture*> none;
    auto it = pictures_.find(folder);
    return it == pictures_.end() ? none : it->second;
}

}  // namespace vb
