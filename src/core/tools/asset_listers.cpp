/*
 * Logs the contents of data files: the ID and TYPE of the children of one XML element, and the
 * names of pictures in a fixed set of folders. Both components do their work in start and give
 * their results only as log lines. The XML is scanned tag by tag with a regular expression, while
 * a list of open elements tracks the depth.
 */
#include "core/tools/asset_listers.hpp"

#include <fstream>
#include <regex>

#include "core/debug.hpp"
#include "platform/base/data_files.hpp"
#include "platform/scene/fields.hpp"

namespace hw {
namespace {

// The closing quote must equal the opening one, so a value in double quotes may hold a single
// quote. The space required before the name keeps ID from matching the end of a longer name. A
// missing attribute gives an empty string.
std::string attribute(const std::string& tag, const std::string& name) {
    std::smatch found;
    return std::regex_search(tag, found, std::regex("\\s" + name + "\\s*=\\s*([\"'])(.*?)\\1")) ? found.str(2) : "";
}

}  // namespace

HW_COMPONENT(ItemParse);
HW_COMPONENT(bundleItem);

void ItemParse::describe(Fields& fields) {
    HW_FIELDS(m_strName);
}

void ItemParse::Process() const {
    std::ifstream file(DataFiles::path(m_strName));
    if (!file) return Log::warn("Cannot read {}", m_strName);
    const std::string text(std::istreambuf_iterator<char>(file), {});
    Debug::Log("Read Content : " + text);
    Interpret(text);
}

void ItemParse::Interpret(std::string_view strSource) {
    // Only tags are read, so a byte order mark at the start does no harm.
    const std::regex tagPattern(R"(<!--[\s\S]*?-->|<(/?)([\w:.-]+)[^>]*?(/?)>)");
    const std::cregex_iterator end;
    List<std::string> open;
    for (std::cregex_iterator tag(strSource.begin(), strSource.end(), tagPattern); tag != end; ++tag) {
        // The comment branch of the pattern captures no name, and it swallows any tags inside the
        // comment.
        const bool isComment = !(*tag)[2].matched;
        if (isComment) continue;
        if (tag->length(1) > 0) {
            // Closing tags are not compared by name; a stray one with nothing open is ignored.
            if (!open.empty()) open.pop_back();
            continue;
        }
        // Exactly one open element means that this tag is a direct child of a root named MyTest; a
        // grandchild would see two.
        if (open.count() == 1 && open[0] == "MyTest") {
            Debug::Log("id : " + attribute(tag->str(), "ID"));
            Debug::Log("name : " + attribute(tag->str(), "TYPE"));
        }
        // A self-closing tag has no closing tag to remove it later, so it is not added.
        if (tag->length(3) == 0) open.push_back(tag->str(2));
    }
}

void bundleItem::start() {
    // Clearing first keeps the list from growing if start runs again.
    path.clear();
    for (const std::string part : {"ARM", "BEARD", "BELT", "HAIR", "HELM", "LEG", "SHOULDER", "TORSO", "TORSOADD"})
        path.push_back("Bundle_List/Character/Human/Male/" + part);
    path.insert(path.end(), {"Bundle_List/Character/Human/Color", "Bundle_List/Character/1.ArmTexture",
                             "Character_Editor/Textures/Character/HumanMale/Clothes/Belt"});

    for (const std::string& folder : path) {
        std::string names;
        for (const std::string& file : DataFiles::list(folder, ".png")) {
            const std::string name = file.substr(folder.size() + 1);
            if (name.find('/') == std::string::npos) names += name + ".png\n";  // not those of the folders within
        }
        Debug::Log(names);
    }
}

}  // namespace hw
