# Renders the recipes of assets/effects and the scores of assets/music; docs/audio.md describes both.
#   sounds   the effects and the built-in track, into Sounds/
#   songs    the tracks that the local backend serves, into Songs/

option(ZORVANE_ALL_SONGS "Render every song along with the programs, not only the built-in one" ON)

function(render_audio)
    set(tools ${PROJECT_SOURCE_DIR}/tools/audio)
    set(assets ${PROJECT_SOURCE_DIR}/assets)
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/Sounds ${PROJECT_BINARY_DIR}/Songs)

    file(GLOB recipes CONFIGURE_DEPENDS ${assets}/effects/*.sox ${assets}/effects/*.abc)
    foreach(recipe IN LISTS recipes)
        cmake_path(GET recipe STEM name)
        set(output Sounds/${name}.wav)
        add_custom_command(OUTPUT ${output} VERBATIM
            COMMAND ${tools}/render_effect.sh ${recipe} ${output}
            DEPENDS ${recipe} ${tools}/render_effect.sh ${tools}/common.sh)
        list(APPEND sounds ${output})
    endforeach()

    file(GLOB scores CONFIGURE_DEPENDS ${assets}/music/*.abc)
    foreach(score IN LISTS scores)
        cmake_path(GET score STEM name)
        string(REGEX MATCH "[1-9][0-9]*" track ${name})
        if(track EQUAL 1)
            set(output Sounds/Mus1.mp3)
            list(APPEND sounds ${output})
        else()
            set(output Songs/Mus${track}.mp3)
            list(APPEND songs ${output})
        endif()
        add_custom_command(OUTPUT ${output} VERBATIM
            COMMAND ${tools}/render_song.sh ${score} ${track} ${output}
            DEPENDS ${score} ${tools}/render_song.sh ${tools}/common.sh ${tools}/arrange.awk
                ${assets}/music/instruments.txt ${assets}/music/grooves.txt ${assets}/data/track_volumes.txt)
    endforeach()

    add_custom_target(sounds DEPENDS ${sounds})
    add_custom_target(songs DEPENDS ${songs})
endfunction()

# Audio does not depend on compiler flags, so a second build (the sanitizers') links to the first one's.
function(borrow_audio lender)
    foreach(folder Sounds Songs)
        string(TOLOWER ${folder} target)
        file(CREATE_LINK ${lender}/${folder} ${PROJECT_BINARY_DIR}/${folder} SYMBOLIC)
        add_custom_target(${target} COMMAND ${CMAKE_COMMAND} --build ${lender} --target ${target} VERBATIM)
    endforeach()
    add_dependencies(songs sounds) # one build at a time in the lender's folder
endfunction()

function(attach_audio_to_programs)
    foreach(program zorvane zorvane-drive zorvane-backend zorvane-tests)
        if(TARGET ${program})
            add_dependencies(${program} sounds)
            if(ZORVANE_ALL_SONGS)
                add_dependencies(${program} songs)
            endif()
        endif()
    endforeach()
    set_property(SOURCE tests/assets/audio_test.cpp APPEND PROPERTY
        COMPILE_DEFINITIONS ZORVANE_ALL_SONGS=$<BOOL:${ZORVANE_ALL_SONGS}>)
endfunction()

set(main_build ${PROJECT_SOURCE_DIR}/build)
set(own_audio ${PROJECT_BINARY_DIR}/Sounds)
if(PROJECT_BINARY_DIR STREQUAL main_build OR NOT EXISTS ${main_build}/Sounds
        OR (EXISTS ${own_audio} AND NOT IS_SYMLINK ${own_audio}))
    render_audio()
else()
    borrow_audio(${main_build})
endif()
cmake_language(DEFER CALL attach_audio_to_programs)
