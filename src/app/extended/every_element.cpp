#include "app/extended/every_element.h"

#include <array>
#include <optional>

#include "app/extended/text_entry.h"
#include "app/placement.h"
#include "screen/menus.h"
#include "world/elements.h"

namespace {

// The status element each element gets when extended mode places it. Leader and follower are -1
// (as every new element has them); values the game shows as 1-9 are stored as 0-8.
struct ElementTemplate {
    Element element;
    int cycle;
    int p1, p2, p3;
    int stepX, stepY;
};

constexpr std::array<ElementTemplate, 15> kTemplates = {{
    {Element::Bear, 3, 8, 0, 0, 0, 0},         // sensitivity 9
    {Element::Ruffian, 1, 4, 4, 0, 0, 0},      // intelligence 5, resting time 5
    {Element::Slime, 3, 0, 4, 0, 0, 0},        // speed 5
    {Element::Shark, 3, 4, 0, 0, 0, 0},        // intelligence 5
    {Element::SpinningGun, 2, 4, 4, 0, 0, 0},  // intelligence 5, rate 5, bullets
    {Element::Pusher, 4, 0, 0, 0, 0, -1},      // pushes up
    {Element::Lion, 2, 4, 0, 0, 0, 0},         // intelligence 5
    {Element::Tiger, 2, 4, 4, 0, 0, 0},        // intelligence 5, rate 5, bullets
    {Element::Bullet, 1, 1, 0, 0, 0, -1},      // not the player's
    {Element::Star, 1, 1, 100, 0, 0, -1},      // not the player's, 100 ticks to live
    {Element::Head, 2, 4, 4, 0, 0, 0},         // intelligence 5, deviance 5
    {Element::Segment, 2, 0, 0, 0, 0, 0},
    {Element::BlinkWall, 1, 0, 4, 0, 0, -1},    // start time 0, period 5
    {Element::Transporter, 2, 0, 0, 0, 0, -1},  // facing up
    {Element::Duplicator, 15, 0, 4, 0, 0, -1},  // rate 5, copies from above
}};

const ElementTemplate* templateFor(std::optional<Element> chosen) {
    for (const ElementTemplate& entry : kTemplates)
        if (entry.element == chosen) return &entry;
    return nullptr;
}

// Places the element at the cursor with its status element, standing on what an object would keep
// beneath it; at the limit of status elements nothing is placed, as for an object.
void placeWithStatus(Editor& editor, const ElementTemplate& entry) {
    if (currentBoard(editor).info.lastStatus >= kStatusLimit) return;
    const EditorState& state = editor.state;
    const UnderTile under = underTileAtCursor(editor);
    StatusElement status;
    status.x = static_cast<uint8_t>(state.cursorX + 1);
    status.y = static_cast<uint8_t>(state.cursorY + 1);
    status.stepX = static_cast<int16_t>(entry.stepX);
    status.stepY = static_cast<int16_t>(entry.stepY);
    status.cycle = static_cast<uint16_t>(entry.cycle);
    status.p1 = static_cast<uint8_t>(entry.p1);
    status.p2 = static_cast<uint8_t>(entry.p2);
    status.p3 = static_cast<uint8_t>(entry.p3);
    status.opaqueA = 0xFFFFFFFFu;  // follower and leader: none
    status.underElement = under.element;
    status.underColour = static_cast<uint8_t>(under.colour);
    pushAndPlot(editor, entry.element, &status);
}

// The chosen element placed by extended mode's rule when it has a template, else as specified.
void place(Editor& editor, std::optional<Element> chosen, void (*specified)(Editor&, std::optional<Element>)) {
    if (const ElementTemplate* entry = templateFor(chosen)) {
        placeWithStatus(editor, *entry);
        redrawScreen(editor);  // the menu covered the panel
    } else {
        specified(editor, chosen);
    }
    drawTextEntryMark(editor);  // the redraw put the panel back as specified
}

}  // namespace

void extendedItemsCommand(Editor& editor) { place(editor, itemsMenu(*editor.display, editor.state), placeItem); }

void extendedCreaturesCommand(Editor& editor) {
    place(editor, extendedCreaturesMenu(*editor.display, editor.state), placeCreature);
}

void extendedTerrainsCommand(Editor& editor) {
    place(editor, extendedTerrainsMenu(*editor.display, editor.state), placeTerrain);
}
