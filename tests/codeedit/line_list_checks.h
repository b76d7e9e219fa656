// Shared checks on a LineList: its texts in order and whether its links hold together.
#pragma once

#include <string>
#include <vector>

#include "codeedit/line_list.h"

inline std::vector<std::string> lineTexts(const LineList& list) {
    std::vector<std::string> texts;
    for (const LineNode* node = list.first.get(); node; node = node->next.get()) texts.push_back(node->text);
    return texts;
}

// Empty means well linked: both directions agree, the ends have no outer neighbour, and `current`
// is one of the nodes (or everything is none for an empty list).
inline std::string linkFault(const LineList& list) {
    if (!list.first) {
        if (list.last || list.current) return "empty list with last or current set";
        return "";
    }
    if (list.first->prev) return "first has a prev";
    bool currentSeen = false;
    const LineNode* previous = nullptr;
    for (const LineNode* node = list.first.get(); node; node = node->next.get()) {
        if (node->prev != previous) return "prev does not lead back";
        if (node == list.current) currentSeen = true;
        previous = node;
    }
    if (previous != list.last) return "last is not the final node";
    if (!currentSeen) return "current is not in the list";
    return "";
}

inline void fillLines(LineList& list, const std::vector<std::string>& texts) {
    lineListFree(&list);
    for (const std::string& text : texts) lineListAppend(&list, text);
}
