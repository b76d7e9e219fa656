// The sixteen pattern slots: six fixed tiles and a backbuffer of ten, newest in slot 6.
#pragma once

#include <array>
#include <memory>

#include "world/elements.h"
#include "world/world.h"

constexpr int kFixedPatterns = 6;
constexpr int kPatternSlots = 16;
constexpr int kEmptySlot = 4;                // the fixed empty tile, which erasing plots
constexpr int kNewestSlot = kFixedPatterns;  // where a push puts the tile

struct PatternSlot {
    Element element = Element::Empty;
    int colour = 0;
};

struct PatternBuffer {
    std::array<PatternSlot, kPatternSlots> slots{};
    // One for each of slots 6..15: null, or an owned copy of a status element with its own code.
    std::array<std::unique_ptr<StatusElement>, kPatternSlots - kFixedPatterns> templates{};
};

// Solid, normal, breakable, water, empty, line; an empty backbuffer without templates.
void initPatternBuffer(PatternBuffer& patterns);
// The template of slot `slot`, or null (always null for the fixed slots).
const StatusElement* patternTemplate(const PatternBuffer& patterns, int slot);
// Shifts the backbuffer up one (slot 15 drops out) and stores the tile in slot 6 with its own copy
// of `source` (null for none); `pattern` is left as it is.
void pushPattern(PatternBuffer& patterns, Element element, int colour, const StatusElement* source);
