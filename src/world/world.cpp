// Creating, naming and releasing worlds, boards and status elements.
#include "world/world.h"

#include <algorithm>
#include <cstring>

#include "world/elements.h"
#include "world/tiles.h"

// Only the header is set up and `boards` stays empty, so worldFileSize refuses to save the world
// until at least one board is added.
std::unique_ptr<World> newWorld() {
    auto world = std::make_unique<World>();
    WorldHeader& header = world->header;
    // Every byte zero apart from the few fields a fresh world sets.
    header = WorldHeader{};
    header.worldType = -1;
    header.lastBoard = 0;
    header.stateWord = 100;
    header.currentBoard = 0;
    setWorldName(header, "UNTITLED");
    return world;
}

// The title is stored as given; writeBoardBody keeps at most 50 bytes of it when the board is
// written.
std::unique_ptr<Board> newBoard(std::string_view title) {
    auto board = std::make_unique<Board>();
    board->title.assign(title.data(), title.size());
    board->info = BoardInfo{};
    board->info.infoBytes[0] = 255;

    // A zeroed grid with only the player cell set compresses to 21 bytes: a run of 1 for the
    // player, then 1499 zero cells as five runs of 255 and one of 224.
    TileGrid grid;
    grid.set(0, 0, Element::Player, 0x1F);  // the player stands at the top left
    board->tiles = compressTiles(grid);

    // Status positions count from 1, so (1, 1) is grid cell (0, 0) where the player tile was put;
    // lastStatus 0 marks only this element as in use.
    StatusElement& player = board->elements[0];
    player = StatusElement{};
    player.x = 1;
    player.y = 1;
    player.cycle = 1;
    player.opaqueA = 0xFFFFFFFFu;
    board->info.lastStatus = 0;
    return board;
}

void freeWorld(std::unique_ptr<World>& world) { world.reset(); }

// The index is checked against the boards held, not against header.lastBoard; a slot holding no
// board also yields null.
const Board* findBoard(const World& world, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= world.boards.size()) return nullptr;
    return world.boards[index].get();
}

namespace {

// Fields not set here keep the StatusElement defaults; coordinates and cycle are cut to their
// field widths.
StatusElement placedElement(int x, int y, int cycle) {
    StatusElement element;
    element.x = static_cast<uint8_t>(x);
    element.y = static_cast<uint8_t>(y);
    element.cycle = static_cast<uint16_t>(cycle);
    element.opaqueA = 0xFFFFFFFFu;
    return element;
}

}  // namespace

StatusElement newObjectElement(int x, int y, int character, Element underElement, int underColour) {
    StatusElement element = placedElement(x, y, 3);
    element.p1 = static_cast<uint8_t>(character);
    element.underElement = underElement;
    element.underColour = static_cast<uint8_t>(underColour);
    return element;
}

StatusElement newConveyorElement(int x, int y) {
    StatusElement element = placedElement(x, y, 3);
    element.underColour = 7;
    return element;
}

StatusElement newPassageElement(int x, int y, int destinationBoard) {
    StatusElement element = placedElement(x, y, 0);
    element.p3 = static_cast<uint8_t>(destinationBoard);
    element.underColour = 7;
    return element;
}

StatusElement newBombElement(int x, int y) {
    StatusElement element = placedElement(x, y, 6);
    element.underColour = 7;
    return element;
}

// For example, nameLength 12 with stored bytes "LONGWORLDNAM" yields "LONGWORL".
std::string worldName(const WorldHeader& header) {
    // World names are DOS base names: never more than 8 characters, whatever the stored length says.
    std::size_t length = std::min<std::size_t>({header.nameLength, 8, header.name.size()});
    return std::string(reinterpret_cast<const char*>(header.name.data()), length);
}

// All 20 name bytes are zeroed first, so a shorter name leaves no bytes of the old one; names over
// 8 bytes are kept whole here but worldName shows only 8.
void setWorldName(WorldHeader& header, std::string_view name) {
    std::size_t length = std::min(name.size(), header.name.size());
    header.name.fill(0);
    std::memcpy(header.name.data(), name.data(), length);
    header.nameLength = static_cast<uint8_t>(length);
}

namespace {

// The template serves both codeSource overloads, its return type following the board's constness.
// For example, element 5 with codeLength -2 returns element 2 when that one holds code; it returns
// null when element 2 is itself bound or holds none.
template <typename BoardT>
auto codeSourceIn(BoardT& board, int index) -> decltype(&board.elements[0]) {
    int last = std::min<int>(board.info.lastStatus, kStatusSlots - 1);
    if (index < 0 || index > last) return nullptr;
    auto& element = board.elements[index];
    if (element.codeLength > 0) return element.code.empty() ? nullptr : &element;
    if (element.codeLength == 0) return nullptr;
    // Bound: -k names element k; followed one step only, so a chain or a loop runs no code.
    int target = -static_cast<int>(element.codeLength);
    if (target == index || target > last) return nullptr;
    auto& bound = board.elements[target];
    if (bound.codeLength <= 0 || bound.code.empty()) return nullptr;
    return &bound;
}

}  // namespace

const StatusElement* codeSource(const Board& board, int index) { return codeSourceIn(board, index); }

StatusElement* codeSource(Board& board, int index) { return codeSourceIn(board, index); }

// The copy keeps every field; only a bound element's code and codeLength are replaced, ending
// positive with code, or 0 and empty.
StatusElement standaloneCopy(const Board& board, int index) {
    StatusElement copy = board.elements[index];
    if (copy.codeLength < 0) {
        const StatusElement* source = codeSource(board, index);
        copy.code = source != nullptr ? source->code : std::vector<uint8_t>{};
        copy.codeLength = source != nullptr ? source->codeLength : 0;
    }
    return copy;
}
