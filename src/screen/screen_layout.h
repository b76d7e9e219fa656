// How the editor's screen is divided, and the colours the side panel and its stand-ins share.
#pragma once

#include <cstdint>

constexpr int kScreenWidth = 80;
constexpr int kScreenHeight = 25;
// The board fills the columns left of the side panel; menus and the code editor's key help draw
// over the panel's columns.
constexpr int kPanelLeft = 60;
constexpr int kPanelWidth = kScreenWidth - kPanelLeft;

constexpr uint8_t kPanelColour = 0x1F;  // white on blue
// Questions and notes in the prompt area stand on the panel's colour; a lit label, an answer's "y/n"
// and a note under a question in yellow on it.
constexpr uint8_t kPromptColour = kPanelColour;
constexpr uint8_t kLitColour = 0x1E;  // yellow on blue
// Key names stand on caps of these two colours, alternating down the panel.
constexpr uint8_t kBrownCap = 0x60;  // black on brown
constexpr uint8_t kRedCap = 0x40;    // black on red

// The lists inside the dialog frame (Load World, Switch Boards, the settings and status lists): rows 6
// to 20, the chosen entry kept on the frame's marked row while a long list scrolls, headings and
// entries in green.
constexpr int kListFirstRow = 6;
constexpr int kListLastRow = 20;
constexpr int kListMarkedRow = 13;
constexpr uint8_t kListColour = 0x0A;
