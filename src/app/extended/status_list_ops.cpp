#include "app/extended/status_list_ops.h"

#include <algorithm>
#include <utility>

#include "world/board_properties.h"

namespace {

int lastIndex(const Board& board) { return std::min<int>(board.info.lastStatus, kStatusSlots - 1); }

// Rewrites every index that names an element, through `renumber` (index in, index out, -1 for gone).
// Values naming nothing in the table are left alone, so a file's odd values survive.
template <typename Renumber>
void renumberReferences(Board& board, Renumber renumber) {
    const int last = lastIndex(board);
    const auto inTable = [last](int index) { return index >= 0 && index <= last; };
    for (int j = 0; j <= last; ++j) {
        StatusElement& element = board.elements[j];
        if (element.codeLength < 0 && inTable(-element.codeLength)) {
            const int target = renumber(-element.codeLength);
            element.codeLength = static_cast<int16_t>(target < 0 ? 0 : -target);
        }
        if (inTable(leader(element))) setLeader(element, renumber(leader(element)));
        if (inTable(follower(element))) setFollower(element, renumber(follower(element)));
    }
}

}  // namespace

int moveStatusElement(Board& board, int index, int delta) {
    const int other = index + delta;
    const int last = lastIndex(board);
    if ((delta != -1 && delta != 1) || index < 1 || index > last || other < 1 || other > last) return index;
    renumberReferences(board, [index, other](int named) {
        return named == index ? other : named == other ? index : named;
    });
    std::swap(board.elements[index], board.elements[other]);
    return other;
}

bool removeStatusElementAt(Board& board, int index) {
    const int last = lastIndex(board);
    if (index < 1 || index > last) return false;
    // Those bound to it keep running its code through a copy of their own.
    for (int j = 0; j <= last; ++j) {
        StatusElement& element = board.elements[j];
        if (j == index || element.codeLength >= 0 || -element.codeLength != index) continue;
        element = standaloneCopy(board, j);
    }
    renumberReferences(board, [index](int named) { return named == index ? -1 : named > index ? named - 1 : named; });
    for (int j = index; j < last; ++j) board.elements[j] = std::move(board.elements[j + 1]);
    board.elements[last] = StatusElement{};
    board.info.lastStatus = static_cast<uint16_t>(last - 1);
    return true;
}
