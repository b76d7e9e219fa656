/*
 * Implements the line list as a chain in which `first` or the previous node's `next` owns each
 * node, while `prev`, `last` and `current` only point. Append and insert-after create the first
 * node themselves when the list is empty. Take and delete both detach the current node through
 * unlinkCurrent. Free deletes from the tail backwards, so nodes are released one at a time rather
 * than through a recursive chain of unique_ptr destructors.
 */
#include "codeedit/line_list.h"

#include <utility>

namespace {

// Detaches `current` from its neighbours and hands back the node; the node after it (else the one
// before it) becomes current.
std::unique_ptr<LineNode> unlinkCurrent(LineList& list) {
    LineNode* node = list.current;
    LineNode* before = node->prev;
    LineNode* after = node->next.get();

    // Ownership is taken from whichever pointer held the node before `owned->next` is moved on,
    // because the node must stay alive while its neighbours are relinked.
    std::unique_ptr<LineNode> owned = before ? std::move(before->next) : std::move(list.first);
    if (after) {
        after->prev = before;
    } else {
        list.last = before;
    }
    if (before) {
        // Moving `next` out of `owned` means destroying the returned node releases only that node.
        before->next = std::move(owned->next);
    } else {
        list.first = std::move(owned->next);
    }
    owned->prev = nullptr;
    list.current = after ? after : before;
    return owned;
}

void linkFirstNode(LineList& list, std::string text) {
    auto node = std::make_unique<LineNode>();
    node->text = std::move(text);
    list.first = std::move(node);
    list.last = list.first.get();
    list.current = list.first.get();
}

}  // namespace

LineList::~LineList() { lineListFree(this); }

void lineListInit(LineList* list) {
    if (!list) return;
    // Emptying rather than resetting the pointers lets the nodes already held be released instead
    // of leaked.
    lineListFree(list);
}

int lineListAppend(LineList* list, std::string text) {
    if (!list) return 1;
    if (!list->first) {
        linkFirstNode(*list, std::move(text));
        return 0;
    }
    auto node = std::make_unique<LineNode>();
    node->text = std::move(text);
    node->prev = list->last;
    list->last->next = std::move(node);
    list->last = list->last->next.get();
    return 0;
}

int lineListInsertAfter(LineList* list, std::string text) {
    if (!list) return 1;
    if (!list->first) {
        linkFirstNode(*list, std::move(text));
        return 0;
    }
    // A non-empty list with no current node has no place to insert after.
    if (!list->current) return 1;
    // Appending keeps `last` pointing at the new tail.
    if (list->current == list->last) return lineListAppend(list, std::move(text));

    LineNode* before = list->current;
    auto node = std::make_unique<LineNode>();
    node->text = std::move(text);
    node->prev = before;
    node->next = std::move(before->next);
    // `node->next` cannot be null here, since the current node is not the last one.
    node->next->prev = node.get();
    before->next = std::move(node);
    return 0;
}

std::unique_ptr<std::string> lineListTake(LineList* list) {
    if (!list || !list->current) return nullptr;
    std::unique_ptr<LineNode> node = unlinkCurrent(*list);
    return std::make_unique<std::string>(std::move(node->text));
}

int lineListDelete(LineList* list) {
    if (!list || !list->current) return 1;
    // The detached node is dropped at the end of this statement.
    unlinkCurrent(*list);
    return 0;
}

int lineListFree(LineList* list) {
    if (!list) return 1;
    // Starting at the tail makes unlinkCurrent pick the previous node each time, so every pass
    // removes the new tail.
    list->current = list->last;
    while (list->current) lineListDelete(list);
    return 0;
}
