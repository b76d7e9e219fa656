// The in-memory ZZT world: header, boards and status elements, mirroring the file field for field.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "world/element.h"

constexpr int kBoardWidth = 60;
constexpr int kBoardHeight = 25;
constexpr int kBoardCells = kBoardWidth * kBoardHeight;
constexpr int kMaxBoards = 256;
constexpr int kStatusSlots = 152;  // indices 0..151
constexpr int kStatusLimit = 150;  // the editor never lets lastStatus pass this
constexpr int kMaxTitleLength = 50;
constexpr int kMaxCodeLength = 32767;  // the length field is signed in real worlds

struct WorldHeader {
    int16_t worldType = -1;
    uint16_t lastBoard = 0;
    std::array<uint16_t, 2> stateWords1{};
    std::array<uint8_t, 7> stateBytes{};
    uint16_t stateWord = 100;
    uint16_t currentBoard = 0;
    std::array<uint16_t, 5> stateWords2{};
    uint8_t nameLength = 8;
    std::array<uint8_t, 20> name{'U', 'N', 'T', 'I', 'T', 'L', 'E', 'D'};
    std::array<std::array<uint8_t, 21>, 10> textSlots{};
    std::array<uint16_t, 2> stateWords3{};
    uint8_t stateByte = 0;
    std::array<uint8_t, 247> filler{};
};

struct BoardInfo {
    std::array<uint8_t, 8> infoBytes{};
    std::array<uint8_t, 58> infoBlock{};
    std::array<uint16_t, 2> infoWords{};
    std::array<uint8_t, 16> infoFiller{};
    uint16_t lastStatus = 0;
};

struct StatusElement {
    uint8_t x = 0;
    uint8_t y = 0;
    int16_t stepX = 0;
    int16_t stepY = 0;
    uint16_t cycle = 0;
    uint8_t p1 = 0;
    uint8_t p2 = 0;
    uint8_t p3 = 0;
    uint32_t opaqueA = 0xFFFFFFFFu;
    Element underElement = Element::Empty;  // one byte, as stored
    uint8_t underColour = 0;
    uint32_t opaqueB = 0;
    uint16_t opaqueC = 0;
    // Positive: the number of code bytes held in `code`. Negative: -k binds this element to
    // element k of the same board (it runs that element's code) and `code` stays empty.
    int16_t codeLength = 0;
    std::array<uint8_t, 8> filler{};
    std::vector<uint8_t> code;  // exactly codeLength bytes when codeLength > 0, else empty
};

struct Board {
    std::string title;  // at most 50 bytes
    BoardInfo info;
    std::vector<uint8_t> tiles;                          // compressed, always describing exactly 1500 cells
    std::array<StatusElement, kStatusSlots> elements{};  // 0..info.lastStatus in use
};

struct World {
    WorldHeader header;
    std::vector<std::unique_ptr<Board>> boards;  // 0..header.lastBoard
};

std::unique_ptr<World> newWorld();
std::unique_ptr<Board> newBoard(std::string_view title);
void freeWorld(std::unique_ptr<World>& world);
// Board `index` of the world, or null when the world holds no board there.
const Board* findBoard(const World& world, int index);

// Cell (x, y), counted from 0, lies on the board.
constexpr bool onBoard(int x, int y) { return x >= 0 && x < kBoardWidth && y >= 0 && y < kBoardHeight; }
// The element stands on a cell of the board (its position counts from 1); one off the board has none.
inline bool standsOnBoard(const StatusElement& element) { return onBoard(element.x - 1, element.y - 1); }

StatusElement newObjectElement(int x, int y, int character, Element underElement, int underColour);
StatusElement newConveyorElement(int x, int y);
StatusElement newPassageElement(int x, int y, int destinationBoard);
StatusElement newBombElement(int x, int y);

// The world name as the editor uses it: the first nameLength characters, never more than 8.
std::string worldName(const WorldHeader& header);
// Renames the world: name bytes and nameLength (at most 20 bytes are kept).
void setWorldName(WorldHeader& header, std::string_view name);

// The element whose code element `index` runs: itself when it holds code, the element it is bound
// to when that one holds code of its own, null when it runs no code (bindings are followed one step).
const StatusElement* codeSource(const Board& board, int index);
StatusElement* codeSource(Board& board, int index);
// A copy of element `index` that stands on its own: a bound element gets its own copy of the code it
// runs (none when its binding leads nowhere), since the binding would name another element anywhere else.
StatusElement standaloneCopy(const Board& board, int index);
