#include "backend/connection_arena.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace zorvane {
namespace {

double residentMebibytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::stod(line.substr(6)) / 1024;
        }
    }
    return 0;
}

struct Block {
    unsigned char* bytes;
    std::size_t size;
    unsigned char mark;
};

// Blocks of every size, given back in any order and taken again, each keep their own bytes.
TEST(ConnectionArena, KeepsEachBlockApart) {
    ConnectionArena arena;
    std::mt19937 chance(27);
    std::uniform_int_distribution<std::size_t> size(1, 9000);
    std::vector<Block> blocks;
    const auto take = [&] {
        const std::size_t bytes = size(chance);
        const auto mark = static_cast<unsigned char>(blocks.size() * 7 + 1);
        auto* block = static_cast<unsigned char*>(arena.allocate(bytes));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0U);
        std::fill(block, block + bytes, mark);
        blocks.push_back({block, bytes, mark});
    };
    for (int i = 0; i < 3000; ++i) {
        take();
    }
    std::shuffle(blocks.begin(), blocks.end(), chance);
    for (int i = 0; i < 1500; ++i) {
        arena.deallocate(blocks.back().bytes, blocks.back().size);
        blocks.pop_back();
    }
    for (int i = 0; i < 1500; ++i) {
        take();
    }
    for (const Block& block : blocks) {
        EXPECT_EQ(std::count(block.bytes, block.bytes + block.size, block.mark), block.size);
        arena.deallocate(block.bytes, block.size);
    }
}

// What a burst took goes back to the system once its blocks are free, whatever order they are freed in.
TEST(ConnectionArena, GivesBackWhatABurstTook) {
    constexpr int BLOCKS = 100000;
    ConnectionArena arena;
    std::vector<std::pair<void*, std::size_t>> blocks;
    blocks.reserve(BLOCKS);
    std::fill_n(std::back_inserter(blocks), BLOCKS, std::pair<void*, std::size_t>{});
    blocks.clear(); // its pages are in use before the measure, and stay so
    const double before = residentMebibytes();
    for (int i = 0; i < BLOCKS; ++i) {
        const std::size_t bytes = i % 3 == 0 ? 500 : 200;
        blocks.emplace_back(arena.allocate(bytes), bytes);
        std::fill_n(static_cast<char*>(blocks.back().first), bytes, 'x');
    }
    EXPECT_GT(residentMebibytes() - before, 20);
    std::mt19937 chance(4);
    std::shuffle(blocks.begin(), blocks.end(), chance);
    for (const auto& [block, bytes] : blocks) {
        arena.deallocate(block, bytes);
    }
    EXPECT_LT(residentMebibytes() - before, 1);
}

} // namespace
} // namespace zorvane
