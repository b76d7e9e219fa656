#include "codeedit/word_wrap.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The largest index below `limit` at which `text` holds a space, or -1.
int lastSpaceBefore(std::string_view text, int limit) {
    int end = std::min(limit, static_cast<int>(text.size()));
    for (int i = end - 1; i >= 0; --i) {
        if (text[i] == ' ') return i;
    }
    return -1;
}

// The outcome of a wrap, worked out before anything is touched so that a refusal changes nothing.
// texts[0] replaces the current line, texts[1 .. replaced-1] the lines after it, and the rest are
// new lines inserted after the last replaced one.
struct WrapPlan {
    std::vector<std::string> texts;
    std::size_t replaced = 0;
    int cursorLine = -1;
    int cursorColumn = 0;
};

// Adds a line to the plan; if the cursor rides in it (carried >= 0, a column of `text`) and lies
// within the first `kept` characters, it settles there.
void addLine(WrapPlan& plan, std::string text, int& carried, int kept) {
    plan.texts.push_back(std::move(text));
    if (carried >= 0 && carried <= kept) {
        plan.cursorLine = static_cast<int>(plan.texts.size()) - 1;
        plan.cursorColumn = carried;
        carried = -1;
    } else if (carried >= 0) {
        carried -= kept + 1;  // past the dropped space, into the continuation
    }
}

// Places continuation `rest` after the broken line: into the following plain lines while they
// take it, else as new lines. `carried` is the cursor's column in `rest`, or -1.
bool planCarry(WrapPlan& plan, LineNode* brokenLine, std::string rest, int carried, int wrapColumn, int maxLength) {
    LineNode* node = brokenLine;
    for (;;) {
        LineNode* next = node->next.get();
        if (!next || !isPlainLine(next->text)) break;
        std::string joined = rest + ' ' + next->text;
        if (static_cast<int>(joined.size()) <= wrapColumn) {
            int length = static_cast<int>(joined.size());
            addLine(plan, std::move(joined), carried, length);
            plan.replaced = plan.texts.size();
            return true;
        }
        int at = lastSpaceBefore(joined, wrapColumn);
        // A carried text that cannot be broken in the next line is not pushed into it: it becomes a
        // line of its own in front of that line, which is left as it was.
        if (at < 0) break;
        addLine(plan, joined.substr(0, at), carried, at);
        rest = joined.substr(at + 1);
        node = next;
    }
    plan.replaced = plan.texts.size();

    // A new line never holds more than maxLength + 1 characters: a longer continuation is broken
    // again, preferably before the wrap column. A word too long for a line refuses the whole wrap.
    const int longest = maxLength + 1;
    while (static_cast<int>(rest.size()) > longest) {
        int at = lastSpaceBefore(rest, wrapColumn);
        if (at < 0) at = lastSpaceBefore(rest, longest + 1);
        if (at < 0) return false;
        addLine(plan, rest.substr(0, at), carried, at);
        rest.erase(0, at + 1);
    }
    int length = static_cast<int>(rest.size());
    addLine(plan, std::move(rest), carried, length);
    return true;
}

void applyPlan(LineList& list, WrapPlan& plan) {
    std::vector<LineNode*> nodes;
    LineNode* node = list.current;
    for (std::size_t i = 0; i < plan.replaced; ++i) {
        node->text = std::move(plan.texts[i]);
        nodes.push_back(node);
        node = node->next.get();
    }
    for (std::size_t i = plan.replaced; i < plan.texts.size(); ++i) {
        list.current = nodes.back();
        lineListInsertAfter(&list, std::move(plan.texts[i]));
        nodes.push_back(list.current->next.get());
    }
    list.current = nodes[plan.cursorLine];
}

// A cursor must stand within the line or within the inserted text: one past either end could never
// settle on a line of the plan.
bool argumentsUsable(const LineList* list, const std::string& text, int position, int cursor, int wrapColumn,
                     int maxLength) {
    if (!list || !list->current) return false;
    if (wrapColumn < 0 || wrapColumn > maxLength || maxLength <= 1) return false;
    const int lineLength = static_cast<int>(list->current->text.size());
    if (position < 0 || position > lineLength) return false;
    if (cursor >= 0) return cursor <= lineLength;
    return -static_cast<long long>(cursor) - 1 <= static_cast<long long>(text.size());
}

}  // namespace

bool isPlainLine(const std::string& line) {
    if (line.empty()) return false;
    return std::string_view("#/?:!$'@").find(line[0]) == std::string_view::npos;
}

std::optional<int> wordWrapInsertChecked(LineList* list, const std::string& text, int position, int cursor,
                                         int wrapColumn, int maxLength) {
    if (!argumentsUsable(list, text, position, cursor, wrapColumn, maxLength)) return std::nullopt;
    LineNode* line = list->current;
    std::string combined = line->text.substr(0, position) + text + line->text.substr(position);
    const int length = static_cast<int>(text.size());

    int result;
    if (cursor >= position) {
        result = cursor + length;
    } else if (cursor < 0) {
        result = position - cursor - 1;
    } else {
        result = cursor;  // in front of the insertion: it does not move
    }

    if (static_cast<int>(combined.size()) <= wrapColumn) {
        line->text = std::move(combined);
        return result;
    }
    int at = lastSpaceBefore(combined, wrapColumn);
    if (at < 0) return std::nullopt;

    WrapPlan plan;
    int carried = result;
    addLine(plan, combined.substr(0, at), carried, at);
    if (!planCarry(plan, line, combined.substr(at + 1), carried, wrapColumn, maxLength)) return std::nullopt;
    applyPlan(*list, plan);
    return plan.cursorColumn;
}

int wordWrapInsert(LineList* list, const std::string& text, int position, int cursor, int wrapColumn, int maxLength) {
    if (!argumentsUsable(list, text, position, cursor, wrapColumn, maxLength)) return -1;
    std::optional<int> column = wordWrapInsertChecked(list, text, position, cursor, wrapColumn, maxLength);
    return column ? *column : cursor;
}
