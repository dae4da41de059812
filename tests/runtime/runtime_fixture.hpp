// A stage, and symbols written on the spot.
#pragma once

#include "runtime/clip.hpp"
#include "runtime/stage.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace zorvane {

// Gives each test a stage and a folder of its own. The folder is deleted in the destructor body,
// while the stage still exists.
class RuntimeTest : public testing::Test {
protected:
    RuntimeTest() { std::filesystem::create_directories(folder); }
    ~RuntimeTest() override { std::filesystem::remove_all(folder); }

    // Answers the new symbol's name.
    std::string writeSymbol(const std::string& name, const std::string& body) const {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a clip reads it.
        std::ofstream(folder / (name + ".svg")) << "<svg>" << body << "</svg>";
        // The symbol's name is its full path without the .svg ending.
        return folder / name;
    }

    // The file is always Root.svg, so a second call in one test overwrites the first symbol's
    // file.
    Clip& addClip(const std::string& body) { return stage.add<Clip>(writeSymbol("Root", body)); }

    void run(int ticks) {
        while (ticks-- > 0) {
            stage.tick();
        }
    }

    void tap(Point position) {
        stage.handle({InputEvent::Kind::FingerDown, 0, position});
        stage.handle({InputEvent::Kind::FingerUp, 0, position});
    }

    Stage stage;

private:
    static inline int count = 0;
    // The process id keeps parallel test processes apart, and the counter keeps apart the fixtures
    // within one process.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("zorvane-art-" + std::to_string(getpid()) + '-' + std::to_string(++count));
};

} // namespace zorvane
