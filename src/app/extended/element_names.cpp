/*
 * Maps element codes to display names through a fixed table indexed by code; a code outside the
 * table and a slot holding null both give null, so callers must check before printing.
 */
#include "app/extended/element_names.h"

#include <array>

namespace {

constexpr std::array<const char*, 54> kNames = {
    "Empty",     "Board edge", "Message timer", "Monitor",    "Player",       "Ammo",       "Torch",
    "Gem",       "Key",        "Door",          "Scroll",     "Passage",      "Duplicator", "Bomb",
    "Energizer", "Star",       "Clockwise",     "Counter",    "Bullet",       "Water",      "Forest",
    "Solid",     "Normal",     "Breakable",     "Boulder",    "Slider NS",    "Slider EW",  "Fake",
    "Invisible", "Blink wall", "Transporter",   "Line",       "Ricochet",     "Blink ray",  "Bear",
    "Ruffian",   "Object",     "Slime",         "Shark",      "Spinning gun", "Pusher",     "Lion",
    "Tiger",     "Blink ray",  "Head",          "Segment",    nullptr,        "Blue text",  "Green text",
    "Cyan text", "Red text",   "Purple text",   "Brown text", "White text",
};

}  // namespace

const char* elementName(int code) {
    if (code < 0 || code >= static_cast<int>(kNames.size())) return nullptr;
    // Code 46 holds null, so it gets no name though it lies in range; "Blink ray" stands at two
    // codes, 33 and 43.
    return kNames[static_cast<std::size_t>(code)];
}
