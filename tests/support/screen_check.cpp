/*
 * Compares a memory-display snapshot with expected text and colour rows, and prints a snapshot in
 * that same form. textRow turns each 80-cell row into UTF-8 with trailing blanks dropped, and
 * colourRow turns each cell's colour into a legend letter. expectScreen needs a kept snapshot and
 * exactly 25 rows of each kind, checks every row, and then prints the whole screen through
 * describeScreen if any row differed.
 */
#include "support/screen_check.h"

#include <gtest/gtest.h>

#include "screen/display/cp437.h"

namespace {

std::string textRow(const memdisplay::Snapshot& shot, int y) {
    std::string row;
    for (int x = 0; x < 80; ++x) appendCp437AsUtf8(row, shot.charAt(x, y));
    // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the row comes
    // back as "".
    return row.substr(0, row.find_last_not_of(' ') + 1);
}

// Expected rows may carry trailing blanks; this drops them so they compare with textRow's output.
std::string trimmed(const std::string& row) {
    std::size_t end = row.find_last_not_of(' ');
    return end == std::string::npos ? "" : row.substr(0, end + 1);
}

std::string colourRow(const memdisplay::Snapshot& shot, int y, const ColourLegend& legend,
                      const std::string& expected) {
    std::string row;
    for (int x = 0; x < 80; ++x) {
        const int colour = shot.colourAt(x, y);
        // A '.' in the expected row at this column is copied as it is, so that cell matches
        // whatever its colour; describeScreen passes "" so none of its cells become '.'.
        if (x < static_cast<int>(expected.size()) && expected[x] == '.') {
            row += '.';
            continue;
        }
        char letter = '#';
        // When two letters share a colour, the one last in the map's order wins; a colour no
        // letter has stays '#'.
        for (const auto& [name, value] : legend)
            if (value == colour) letter = name;
        row += letter;
    }
    return row;
}

}  // namespace

const ColourLegend kEditorColours = {
    {'k', 0x00}, {'g', 0x02}, {'d', 0x08}, {'w', 0x07}, {'b', 0x09}, {'G', 0x0A}, {'c', 0x0B},
    {'R', 0x0C}, {'M', 0x0D}, {'y', 0x0E}, {'W', 0x0F}, {'h', 0x17}, {'B', 0x1F}, {'Y', 0x1E},
    {'v', 0x2A}, {'V', 0x2F}, {'r', 0x40}, {'o', 0x60}, {'t', 0x70},
};

void expectScreen(const memdisplay::Snapshot& shot, const std::vector<std::string>& text,
                  const std::vector<std::string>& colours, const ColourLegend& legend) {
    ASSERT_TRUE(shot.taken()) << "no screen was kept";
    if (text.size() != 25 || colours.size() != 25) {
        ADD_FAILURE() << "an expected screen has 25 text rows and 25 colour rows; shown:\n"
                      << describeScreen(shot, legend);
        return;
    }
    bool same = true;
    for (int y = 0; y < 25; ++y) {
        const std::string shownText = textRow(shot, y);
        const std::string shownColours = colourRow(shot, y, legend, colours[y]);
        EXPECT_EQ(shownText, trimmed(text[y])) << "text of row " << y;
        EXPECT_EQ(shownColours, colours[y]) << "colours of row " << y;
        // Collects whether every row matched, so the full dump is printed once, after all the
        // per-row failures.
        same = same && shownText == trimmed(text[y]) && shownColours == colours[y];
        for (char letter : colours[y])
            if (letter != '.' && !legend.contains(letter)) ADD_FAILURE() << "letter " << letter << " not in the legend";
    }
    if (!same) ADD_FAILURE() << "the whole screen shown:\n" << describeScreen(shot, legend);
}

std::string describeScreen(const memdisplay::Snapshot& shot, const ColourLegend& legend) {
    std::string out = "{\n";
    for (int y = 0; y < 25; ++y) {
        std::string row;
        for (char c : textRow(shot, y)) {
            // Quotes and backslashes are escaped so each printed row pastes back as a C++ string
            // literal.
            if (c == '"' || c == '\\') row += '\\';
            row += c;
        }
        out += "    \"" + row + "\",\n";
    }
    out += "},\n{\n";
    for (int y = 0; y < 25; ++y) out += "    \"" + colourRow(shot, y, legend, "") + "\",\n";
    return out + "}\n";
}
