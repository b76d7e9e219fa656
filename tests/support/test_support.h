// Shared helpers for tests: a scratch directory, file bytes, and a child process without privileges.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Creates a fresh directory, makes it the working directory, and removes it afterwards.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

std::vector<uint8_t> readFileBytes(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Runs `body` in a forked child, in a fresh scratch directory of the child's own, and reports whether
// it ended without a failed expectation (the child prints its failures itself). A child of root first
// becomes the user and group nobody (65534), so permission bits stop it as they stop any user and
// tests of refused writes run under every account.
::testing::AssertionResult runUnprivileged(const std::function<void()>& body);
