# One static library per subsystem folder under src/, built from every source
# file in that folder, linking only the subsystems named below it.
function(tarv_add_subsystem name)
    cmake_parse_arguments(ARG "" "" "DEPENDS;QT;LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    set(qt_targets)
    foreach(component ${ARG_QT})
        list(APPEND qt_targets Qt5::${component})
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} ${qt_targets} ${ARG_LIBS})
        target_compile_options(${name} PRIVATE -Wall -Wextra)
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_DEPENDS} ${qt_targets} ${ARG_LIBS})
    endif()
endfunction()

# Every tst_*.cpp in the calling folder becomes one QtTest program run by CTest,
# built with the folder's own support code, the shared tests/support code and
# the SUPPORT_FROM folders' support code (fixtures of a lower subsystem).
# Tests run offscreen, in a fixed locale and time zone, with a HOME of their own,
# so that they neither touch the user's files nor depend on the machine.
function(tarv_add_tests subsystem)
    cmake_parse_arguments(ARG "" "" "DEPENDS;SUPPORT_FROM" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    file(GLOB support CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/support/*.h
        ${PROJECT_SOURCE_DIR}/tests/support/*.cpp
        ${PROJECT_SOURCE_DIR}/tests/support/*.h)
    set(borrowed_includes)
    foreach(folder ${ARG_SUPPORT_FROM})
        file(GLOB borrowed CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/support/*.cpp)
        list(APPEND support ${borrowed})
        list(APPEND borrowed_includes ${PROJECT_SOURCE_DIR}/tests/${folder})
    endforeach()
    foreach(test_source ${tests})
        get_filename_component(test_name ${test_source} NAME_WE)
        set(target ${subsystem}_${test_name})
        add_executable(${target} ${test_source} ${support})
        set_target_properties(${target} PROPERTIES
            RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/${subsystem})
        target_link_libraries(${target} PRIVATE ${subsystem} ${ARG_DEPENDS} Qt5::Test)
        target_include_directories(${target} PRIVATE
            ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests ${borrowed_includes})
        target_compile_definitions(${target} PRIVATE
            TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
            TEST_SUPPORT_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/support/data"
            PROGRAM_DIR="${TARV_PROGRAM_DIR}")
        set(home ${CMAKE_BINARY_DIR}/test-home/${target})
        file(MAKE_DIRECTORY ${home})
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES
            WORKING_DIRECTORY ${home}
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;LANGUAGE=;TZ=Europe/Berlin;HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_DATA_HOME=${home}/.local/share;XDG_CACHE_HOME=${home}/.cache;XDG_RUNTIME_DIR=${home};TMPDIR=${home}")
    endforeach()
endfunction()
