# zorvane-tests, and a test at each screen size for every script in tests/scripts.

enable_testing()
include(GoogleTest)

collect_sources(test_sources tests)
add_executable(zorvane-tests tests/support/tests_entry.cpp ${test_sources})
target_include_directories(zorvane-tests PRIVATE tests tools)
target_link_libraries(zorvane-tests PRIVATE engine game drive GTest::gmock)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(zorvane-tests PRIVATE PkgConfig::HTTPLIB crypto) # the stub server makes its own certificate
pkg_check_modules(MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
target_link_libraries(zorvane-tests PRIVATE PkgConfig::MIXER) # the tests of the sound files decode them
add_dependencies(zorvane-tests zorvane zorvane-drive) # some tests start them
gtest_discover_tests(zorvane-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)

file(GLOB scripts CONFIGURE_DEPENDS tests/scripts/*.zds)
list(FILTER scripts EXCLUDE REGEX "\\.[2-9]\\.zds$") # further starts, which the first one's test plays
foreach(script IN LISTS scripts)
    cmake_path(GET script STEM name)
    foreach(screen 768x1024 1080x1920)
        add_test(NAME Script.${name}/${screen}
            COMMAND ${PROJECT_SOURCE_DIR}/tools/play_script.sh $<TARGET_FILE:zorvane-drive> ${screen} ${script})
    endforeach()
endforeach()
