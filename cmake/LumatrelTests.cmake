include(GoogleTest)

# lumatrel_add_test(<target> LABEL unit|gui|x11 SOURCES ... LIBS ...)
# unit: pure code; gui: Qt widgets on the offscreen platform; x11: a real X server the test starts itself.
function(lumatrel_add_test target)
    cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE lumatrel_common ${ARG_LIBS} GTest::gtest GTest::gmock)
    if(NOT ARG_LABEL)
        set(ARG_LABEL unit)
    endif()
    set(env "LUMATREL_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data")
    if(ARG_LABEL STREQUAL "gui")
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    if(ARG_LABEL STREQUAL "x11")
        list(APPEND env "LUMATREL_BIN_DIR=${CMAKE_BINARY_DIR}")
    endif()
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
