// The doubly linked list of text lines with a current node, used by the code editor.
#pragma once

#include <memory>
#include <string>

// Lines are byte strings with a length, so a byte 0 is an ordinary character.
struct LineNode {
    std::string text;
    LineNode* next = nullptr;
    LineNode* prev = nullptr;
};

struct LineList {
    LineNode* first = nullptr;
    LineNode* last = nullptr;
    LineNode* current = nullptr;
};

void lineListInit(LineList* list);
int lineListAppend(LineList* list, std::string text);       // 0 success, 1 failure
int lineListInsertAfter(LineList* list, std::string text);  // 0 success, 1 failure
std::unique_ptr<std::string> lineListTake(LineList* list);  // null on failure
int lineListDelete(LineList* list);
int lineListFree(LineList* list);
