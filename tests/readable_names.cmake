# Every test in the build has a name `ctest -R` can aim at: no value dump such as
# "# GetParam() = 4-byte object <...>" (bytes that change between builds), and no bare index
# ("/0", "/1") where a parameterised test was given no name for its case.
#   cmake -DCTEST=... -DBUILD_DIR=... -P tests/readable_names.cmake
execute_process(COMMAND ${CTEST} -N WORKING_DIRECTORY ${BUILD_DIR} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest -N failed (${status})")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(bad "")
foreach(line IN LISTS lines)
    if(line MATCHES "^ *Test +#[0-9]+: (.*)$")
        set(name "${CMAKE_MATCH_1}")
        if(name MATCHES "#|GetParam|byte object|/[0-9]+$|/[0-9]+\\.")
            string(APPEND bad "\n  ${name}")
        endif()
    endif()
endforeach()
if(bad)
    message(FATAL_ERROR "tests without a readable name:${bad}")
endif()
