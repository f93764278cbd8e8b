/*
 * Holds the lettering as small text patterns and hands out references to them. Each face has its
 * own static table, built on first use, and goes through lookup(), so a character without a
 * pattern throws instead of being drawn as a gap. The references stay valid until the program
 * ends.
 */
#include "PixelFont.h"

#include <map>
#include <stdexcept>

namespace {

const Glyph& lookup(const std::map<char, Glyph>& table, char c) {
    auto it = table.find(c);
    if (it == table.end()) throw std::out_of_range(std::string("no pixel glyph for ") + c);
    return it->second;
}

}  // namespace

// Glyphs share one top line, so drawing them at the same y aligns them: letters stand on row 5 and
// the tail of p uses rows 6 and 7.
const Glyph& PixelFont::nameLetter(char c) {
    static const std::map<char, Glyph> letters = {
        {'Q', {{".###.", "#...#", "#...#", "#.#.#", "#..#.", ".##.#", ".....", "....."}}},
        {'u', {{"....", "....", "#..#", "#..#", "#..#", ".###", "....", "...."}}},
        {'i', {{"#", ".", "#", "#", "#", "#", ".", "."}}},
        {'l', {{"#", "#", "#", "#", "#", "#", ".", "."}}},
        {'o', {{"....", "....", ".##.", "#..#", "#..#", ".##.", "....", "...."}}},
        {'t', {{".#.", ".#.", "###", ".#.", ".#.", "..#", "...", "..."}}},
        {'r', {{"...", "...", "#.#", "##.", "#..", "#..", "...", "..."}}},
        {'p', {{"....", "....", "###.", "#..#", "#..#", "###.", "#...", "#..."}}},
        {'e', {{"....", "....", ".##.", "####", "#...", ".###", "....", "...."}}},
    };
    return lookup(letters, c);
}

// Turns the number into its character, so 3 finds '3'. Just 1 to 4 have patterns; 0 and 5 throw.
const Glyph& PixelFont::digit(int d) {
    static const std::map<char, Glyph> digits = {
        {'1', {{".#.", "##.", ".#.", ".#.", "###"}}},
        {'2', {{"##.", "..#", ".#.", "#..", "###"}}},
        {'3', {{"##.", "..#", ".#.", "..#", "##."}}},
        {'4', {{"#.#", "#.#", "###", "..#", "..#"}}},
    };
    return lookup(digits, char('0' + d));
}

const Glyph& PixelFont::buttonLetter(char c) {
    static const std::map<char, Glyph> letters = {
        {'N', {{"#..#", "##.#", "#.##", "#..#", "#..#"}}},
        {'M', {{"#...#", "##.##", "#.#.#", "#...#", "#...#"}}},
    };
    return lookup(letters, c);
}
