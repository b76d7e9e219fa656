#include "app/pattern_buffer.h"

#include <utility>

#include "world/elements.h"

void initPatternBuffer(PatternBuffer& patterns) {
    static constexpr Element fixedTiles[kFixedPatterns] = {Element::Solid, Element::Normal, Element::Breakable,
                                                           Element::Water, Element::Empty,  Element::Line};
    static_assert(fixedTiles[kEmptySlot] == Element::Empty);
    for (int slot = 0; slot < kPatternSlots; ++slot)
        patterns.slots[slot] = PatternSlot{slot < kFixedPatterns ? fixedTiles[slot] : Element::Empty, 0};
    for (auto& held : patterns.templates) held.reset();
}

const StatusElement* patternTemplate(const PatternBuffer& patterns, int slot) {
    if (slot < kFixedPatterns || slot >= kPatternSlots) return nullptr;
    return patterns.templates[slot - kFixedPatterns].get();
}

void pushPattern(PatternBuffer& patterns, Element element, int colour, const StatusElement* source) {
    // Slot 15 falls out (its template and tile go with it); 6..14 move up one.
    for (int slot = kPatternSlots - 1; slot > kFixedPatterns; --slot) {
        patterns.slots[slot] = patterns.slots[slot - 1];
        patterns.templates[slot - kFixedPatterns] = std::move(patterns.templates[slot - 1 - kFixedPatterns]);
    }
    patterns.slots[kNewestSlot] = PatternSlot{element, colour};
    std::unique_ptr<StatusElement> copy;
    if (source != nullptr) {
        copy = std::make_unique<StatusElement>(*source);
        // A binding names an element of one board only; callers resolve it before pushing, and
        // anything still bound here is kept as running no code rather than naming a stranger.
        if (copy->codeLength < 0) {
            copy->codeLength = 0;
            copy->code.clear();
        }
    }
    patterns.templates[0] = std::move(copy);
}
