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

# Test code is built with the libraries' warnings, with its own folder's data
# folder (TEST_DATA_DIR), the shared test data and the program folder at hand.
function(tarv_test_settings target data_dir)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    target_compile_definitions(${target} PRIVATE
        TEST_DATA_DIR="${data_dir}"
        TEST_SUPPORT_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/support/data"
        PROGRAM_DIR="${TARV_PROGRAM_DIR}")
endfunction()

# The support code of a test folder (or of tests/support itself) as one static
# library, built once and linked by the tests that need it. Includes are written
# as "support/<File>.h"; both the folder and tests/ are include roots.
function(tarv_add_test_support target folder)
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/support/*.cpp ${folder}/support/*.h)
    if(NOT sources)
        return()
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${folder} ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${target} PUBLIC ${ARGN} Qt5::Test)
    tarv_test_settings(${target} ${folder}/data)
endfunction()

# Locale, language and time zone of every test. A test function (each row of
# its data) that runs longer than QTEST_FUNCTION_TIMEOUT ends its program,
# named: well past the longest wait for an event (eventTimeoutMs), whose check
# fails first and says which it was, and well before CTest's limit, which
# would end the program without naming what it waited for.
set(tarv_test_environment
    "LC_ALL=C.UTF-8;LANG=C.UTF-8;LANGUAGE=;TZ=Europe/Berlin;QTEST_FUNCTION_TIMEOUT=120000")

# Every tst_*.cpp in the calling folder becomes one QtTest program run by CTest,
# linked with the folder's support library (support/, when there is one) and
# the shared tests/support library.
# Tests run offscreen, in a fixed locale and time zone, with a HOME of their own
# (a fresh short folder under /tmp, also their working and temporary folder),
# so that they neither touch the user's files nor depend on the machine or the
# build folder's path.
function(tarv_add_tests subsystem)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    set(support ${subsystem}_test_support)
    tarv_add_test_support(${support} ${CMAKE_CURRENT_SOURCE_DIR}
        ${subsystem} ${ARG_DEPENDS} tarv_test_support)
    if(NOT TARGET ${support})
        set(support tarv_test_support)
    endif()
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    foreach(test_source ${tests})
        get_filename_component(test_name ${test_source} NAME_WE)
        tarv_add_test_program(${subsystem}_${test_name} ${test_source} ${subsystem}
            "${ARG_DEPENDS}" ${support})
        add_test(NAME ${subsystem}_${test_name}
            COMMAND ${PROJECT_SOURCE_DIR}/cmake/run-in-test-home.sh
                $<TARGET_FILE:${subsystem}_${test_name}>)
        set_tests_properties(${subsystem}_${test_name} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${tarv_test_environment}")
    endforeach()
    # What depends on a window system (drawing, a box's parent, what a box
    # closed from outside returns) is tested in desktop/ on a real X server
    # with a window manager, each program on a desktop of its own.
    file(GLOB desktop_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/desktop/tst_*.cpp)
    foreach(test_source ${desktop_tests})
        get_filename_component(test_name ${test_source} NAME_WE)
        set(target ${subsystem}_desktop_${test_name})
        tarv_add_test_program(${target} ${test_source} ${subsystem} "${ARG_DEPENDS}" ${support})
        add_test(NAME ${target}
            COMMAND ${PROJECT_SOURCE_DIR}/cmake/run-in-test-home.sh
                ${PROJECT_SOURCE_DIR}/cmake/run-on-desktop.sh $<TARGET_FILE:${target}>)
        set_tests_properties(${target} PROPERTIES LABELS desktop
            ENVIRONMENT "QT_QPA_PLATFORM=xcb;${tarv_test_environment}")
    endforeach()
endfunction()

# One test program of a subsystem's folder, linked with the subsystem, the
# libraries it names and its support.
function(tarv_add_test_program target source subsystem depends support)
    add_executable(${target} ${source})
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/${subsystem})
    target_link_libraries(${target} PRIVATE ${subsystem} ${depends} ${support})
    target_include_directories(${target} PRIVATE
        ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    tarv_test_settings(${target} ${CMAKE_CURRENT_SOURCE_DIR}/data)
endfunction()
