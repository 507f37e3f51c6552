/*
 * Resolves a textual link to an object, one slash-separated step at a time, and throws a DataError
 * when a step leads nowhere. The constructor indexes the root's whole tree by name for the #
 * steps; the other steps walk the tree itself. The index is not updated, and its keys are views of
 * the objects' own names, so no object may be renamed or deleted while the finder is in use.
 */
#include "platform/scene/link_finder.hpp"

#include <charconv>

#include "platform/base/data_files.hpp"

namespace hw {
namespace {

/// 2 for "[2]", and -1 for a name.
int childIndexIn(std::string_view step) {
    int index = -1;
    if (step.starts_with('[')) std::from_chars(step.data() + 1, step.data() + step.size(), index);
    return index;
}

}  // namespace

LinkFinder::LinkFinder(Object& root) : root_(root) {
    index(root);
}

void LinkFinder::index(Object& object) {
    byName_.emplace(object.name, &object);
    for (Object* child : object.childList()) index(*child);
}

Object* LinkFinder::parentOf(Object& object) const {
    if (&object == &root_) return nullptr;
    // Object::parent hides the root, so a top-level object needs it put back.
    return object.parent() ? object.parent().get() : &root_;
}

/// The nearest is the one that takes the fewest steps up from the link's owner, and then the fewest down.
Object& LinkFinder::nearest(Object& from, std::string_view name) const {
    List<Object*> ancestors;
    for (Object* above = &from; above; above = parentOf(*above)) ancestors.push_back(above);

    Object* best = nullptr;
    Object* rival = nullptr;
    std::pair<int, int> bestSteps;
    for (auto [entry, end] = byName_.equal_range(name); entry != end; ++entry) {
        std::pair<int, int> steps;
        // Climbs until it meets an ancestor of the starting object: first is then the steps up,
        // second the steps down. A child costs (0, 1) and beats a sibling at (1, 1), since pairs
        // compare their first half first.
        for (Object* above = entry->second; (steps.first = ancestors.indexOf(above)) < 0; above = parentOf(*above))
            ++steps.second;
        if (!best || steps < bestSteps) {
            best = entry->second;
            bestSteps = steps;
            rival = nullptr;
        } else if (steps == bestSteps) {
            rival = entry->second;
        }
    }
    if (!best) throw DataError(fmt::format("no object is named \"{}\"", name));
    if (rival) throw DataError(fmt::format("\"{}\" and \"{}\" are equally near", best->path(), rival->path()));
    return *best;
}

Object& LinkFinder::follow(Object& from, std::string_view link) const {
    Object* object = link.starts_with('/') ? &root_ : &from;
    while (!link.empty()) {
        const std::string_view step = link.substr(0, link.find('/'));
        // Drops the step and its slash; the min covers the last step, which has no slash.
        link.remove_prefix(std::min(step.size() + 1, link.size()));
        if (step.empty() || step == ".") continue;
        if (step.starts_with('#')) {
            object = &nearest(*object, step.substr(1));
        } else if (const int index = childIndexIn(step); object->childList().hasIndex(index)) {
            object = object->childList()[index];
        } else if (Object* next = step == ".." ? parentOf(*object) : object->find(step).get()) {
            object = next;
        } else {
            throw DataError(fmt::format("\"{}\" has no \"{}\"", object->path(), step));
        }
    }
    return *object;
}

}  // namespace hw
