// Replacing a file whole or not at all, so a failed write never leaves a file half written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Writes all `size` bytes to `fd`, going on after interruptions; false (errno set) when a write fails.
bool writeAll(int fd, const uint8_t* data, std::size_t size);

// Writes a fresh temporary file beside `target` through `fill`, syncs it to disk and renames it over
// `target` (a regular file, or none yet), then syncs the folder. An existing target keeps its mode
// and, where the user may give it away, its owner and group. On any failure the target is left as it
// was and the temporary removed. `fill` returns false with errno set when it cannot write. Returns 0,
// or the errno of the step that failed (-1 when `fill` failed without one).
int replaceFile(const std::string& target, const std::function<bool(int fd)>& fill);
