# zorvane-bench, and the empty window that it compares the game with.

add_executable(zorvane-empty-window bench/empty_window_entry.cpp)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2)
target_link_libraries(zorvane-empty-window PRIVATE PkgConfig::SDL)

collect_sources(bench_sources bench)
add_executable(zorvane-bench bench/bench_entry.cpp ${bench_sources}
    tests/minigames/players.cpp tests/support/child_process.cpp tests/support/raw_connection.cpp)
target_include_directories(zorvane-bench PRIVATE . tests)
target_link_libraries(zorvane-bench PRIVATE engine game drive)
add_dependencies(zorvane-bench zorvane zorvane-empty-window)
