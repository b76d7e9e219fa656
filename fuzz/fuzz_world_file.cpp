// Feeds arbitrary bytes to the world file reader; whatever it accepts must write and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "world/world_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    auto world = loadWorldFromBytes(data, size);
    if (!world) return 0;

    std::vector<uint8_t> saved;
    if (!serializeWorld(*world, saved)) std::abort();
    auto again = loadWorldFromBytes(saved.data(), saved.size());
    if (!again) std::abort();
    // What was written once is written the same way again.
    std::vector<uint8_t> resaved;
    if (!serializeWorld(*again, resaved) || resaved != saved) std::abort();
    return 0;
}
