// What the command-line tools write and print: files that replace nothing but a regular file, text
// that cannot talk to the terminal, and streams whose failures are reported instead of passed over.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Text from outside (a file name, an argument) as it may be printed: control bytes (below 32, 127,
// and the C1 range as UTF-8) and bytes that break UTF-8 are shown as \xNN, so a name can neither
// send an escape sequence nor span two lines.
std::string shownName(std::string_view text);
// The length of the UTF-8 sequence that starts at `at` (1 for ASCII), or 0 when the bytes there are
// not one: a stray or overlong lead byte, a missing or wrong continuation byte, or past U+10FFFF.
std::size_t utf8Length(std::string_view text, std::size_t at);

// The file writing `out` would replace: `out` itself, or the file its link points to. False with the
// reason (naming `out` as given) when that exists and is not a regular file, when a link leads
// nowhere, or when it is the file `input` (the world being read, through any name or link).
bool resolveOutput(const std::string& out, const std::string& input, std::string& target, std::string& reason);

// Writes `bytes` as `out` under the rules of resolveOutput, through a temporary file beside the target
// that is renamed over it: a failure leaves any old file whole. A replaced file keeps its mode (and its
// owner and group where the user may give them); a new one gets the usual mode under the umask.
bool writeOutputFile(const std::string& out, const std::string& input, const std::vector<uint8_t>& bytes,
                     std::string& reason);

// Writes all of `bytes` to a stream; false when they did not all arrive.
bool writeStream(std::FILE* stream, const std::vector<uint8_t>& bytes);

// The status a tool ends with once what it printed has been flushed: `status`, or 2 when standard
// output or standard error did not take it all (a full disk, a closed pipe), said on `err` if it can.
int finishOutput(int status, std::FILE* out, std::FILE* err);
