// The doubly linked list of text lines with a current node, used by the code editor.
#pragma once

#include <memory>
#include <string>

// Lines are byte strings with a length, so a byte 0 is an ordinary character.
// Each node owns the node after it; `prev` only looks back.
struct LineNode {
    std::string text;
    std::unique_ptr<LineNode> next;
    LineNode* prev = nullptr;
};

// The list owns its nodes through `first`; only the operations below make and release them.
// Destroying a list releases what it still holds (last to first, so long lists never recurse).
struct LineList {
    std::unique_ptr<LineNode> first;
    LineNode* last = nullptr;
    LineNode* current = nullptr;

    LineList() = default;
    LineList(const LineList&) = delete;
    LineList& operator=(const LineList&) = delete;
    ~LineList();
};

void lineListInit(LineList* list);                          // empties the list (releasing any nodes)
int lineListAppend(LineList* list, std::string text);       // 0 success, 1 failure
int lineListInsertAfter(LineList* list, std::string text);  // 0 success, 1 failure
std::unique_ptr<std::string> lineListTake(LineList* list);  // null on failure
int lineListDelete(LineList* list);                         // 0 success, 1 failure
int lineListFree(LineList* list);                           // 0 success, 1 failure
