# Registers a GoogleTest executable with ctest as a few processes instead of
# one per test case: under Wine a process start costs far more than most
# tests, so each suite (or chunk of a large suite) runs in one process.
#
# vexa_add_test_groups(<target> <prefix>
#     [FOREGROUND <gtest patterns>...] [OWN_PROCESS <gtest patterns>...]
#     [CHUNK <cases per group>] [TIMEOUT <seconds>])
#
# - FOREGROUND: the cases that take the foreground lock. They run in one
#   process of their own, <prefix>.foreground, under the ctest resource lock
#   vexa_foreground, and are started first (a high COST) so that their queue
#   runs beside the other groups instead of after them.
# - FOREGROUND_DIR: the Wine folder (VEXA_WINE_DIR) the foreground cases run
#   in: a prefix and display of their own, so that the real input they send
#   (pointer moves, keys, activation) never reaches another test's windows.
# - OWN_PROCESS: cases that need a process of their own; each stays a ctest
#   entry <prefix>.<Suite>.<Case>.
# - Every other case runs in <prefix>.<Suite> (<prefix>.<Suite>.<n> when a
#   suite has more than CHUNK cases).
#
# The cases are listed when ctest starts (the executable may need Wine, which
# building does not), and listed again only when the executable changed.
# Each group runs through scripts/test-exec, which starts a process once more
# only when it never started (no output at all) and logs that.

set(_VEXA_TEST_GROUPS_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(vexa_add_test_groups target prefix)
  cmake_parse_arguments(ARG "" "CHUNK;TIMEOUT;LOCK;FOREGROUND_DIR" "FOREGROUND;OWN_PROCESS" ${ARGN})
  if(NOT ARG_CHUNK)
    set(ARG_CHUNK 40)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 900)
  endif()
  set(_base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(_include "${_base}_groups_include.cmake")
  set(_tests "${_base}_groups.cmake")
  set(_emulator "")
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(_emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
  endif()
  string(CONCAT _content
    "if(EXISTS \"$<TARGET_FILE:${target}>\")\n"
    "  if(NOT EXISTS \"${_tests}\" OR\n"
    "     NOT \"${_tests}\" IS_NEWER_THAN \"$<TARGET_FILE:${target}>\" OR\n"
    "     NOT \"${_tests}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")\n"
    "    include(\"${_VEXA_TEST_GROUPS_SCRIPT}\")\n"
    "    vexa_write_test_groups(\n"
    "      EXECUTABLE [==[$<TARGET_FILE:${target}>]==]\n"
    "      EMULATOR [==[${_emulator}]==]\n"
    "      RUNNER [==[${CMAKE_SOURCE_DIR}/scripts/test-exec]==]\n"
    "      PREFIX [==[${prefix}]==]\n"
    "      FOREGROUND [==[${ARG_FOREGROUND}]==]\n"
    "      OWN_PROCESS [==[${ARG_OWN_PROCESS}]==]\n"
    "      CHUNK [==[${ARG_CHUNK}]==]\n"
    "      TIMEOUT [==[${ARG_TIMEOUT}]==]\n"
    "      LOCK [==[${ARG_LOCK}]==]\n"
    "      FOREGROUND_DIR [==[${ARG_FOREGROUND_DIR}]==]\n"
    "      WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==]\n"
    "      OUTPUT [==[${_tests}]==])\n"
    "  endif()\n"
    "  include(\"${_tests}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  file(GENERATE OUTPUT "${_include}" CONTENT "${_content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_include}")
endfunction()

# A gtest pattern (*, ?; no negation) as an anchored regular expression.
function(_vexa_gtest_pattern_regex pattern out)
  string(REGEX REPLACE "([][.+^$(){}|\\\\])" "\\\\\\1" _re "${pattern}")
  string(REPLACE "*" ".*" _re "${_re}")
  string(REPLACE "?" "." _re "${_re}")
  set(${out} "^${_re}$" PARENT_SCOPE)
endfunction()

function(_vexa_pattern_regexes patterns out)
  set(_all "")
  foreach(_p IN LISTS patterns)
    _vexa_gtest_pattern_regex("${_p}" _re)
    list(APPEND _all "${_re}")
  endforeach()
  set(${out} "${_all}" PARENT_SCOPE)
endfunction()

function(_vexa_matches_any name regexes out)
  foreach(_re IN LISTS regexes)
    if(name MATCHES "${_re}")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()


# Appends to _text the ctest line of one test running the executable with a
# filter (in the caller's scope: ARG_*, _runner).
macro(_vexa_append_test name filters)
  string(APPEND _text "add_test([==[${name}]==] [==[${_runner}]==] [==[${name}]==] "
    "${ARG_EMULATOR} [==[${ARG_EXECUTABLE}]==] [==[--gtest_filter=${filters}]==])\n")
endmacro()

# Runs at ctest time: lists the cases and writes the add_test calls.
function(vexa_write_test_groups)
  cmake_parse_arguments(ARG "" "EXECUTABLE;RUNNER;PREFIX;CHUNK;TIMEOUT;LOCK;FOREGROUND_DIR;WORKING_DIR;OUTPUT"
    "EMULATOR;FOREGROUND;OWN_PROCESS" ${ARGN})
  set(_cmd ${ARG_EMULATOR} "${ARG_EXECUTABLE}" --gtest_list_tests)
  execute_process(COMMAND ${_cmd} WORKING_DIRECTORY "${ARG_WORKING_DIR}" TIMEOUT 120
    OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    # Written as a failing test, so the run shows it instead of losing the suite.
    file(WRITE "${ARG_OUTPUT}"
      "add_test([==[${ARG_PREFIX}.LISTING_FAILED]==] /bin/sh -c [==[echo 'listing the tests of ${ARG_EXECUTABLE} failed (${_rc}): ${_err}'; exit 1]==])\n")
    return()
  endif()

  # --gtest_list_tests: "Suite." lines, then "  Case" lines; parameter values
  # and type names follow a '#'.
  string(REPLACE ";" "\\;" _out "${_out}")
  string(REPLACE "\n" ";" _lines "${_out}")
  set(_suites "")
  set(_suite "")
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE "#.*" "" _line "${_line}")
    string(REGEX REPLACE "[ \t\r]+$" "" _line "${_line}")
    if(_line STREQUAL "")
      continue()
    endif()
    if(_line MATCHES "^  +(.+)$")
      if(_suite STREQUAL "")
        continue()
      endif()
      list(APPEND "_cases_${_suite}" "${_suite}.${CMAKE_MATCH_1}")
    elseif(_line MATCHES "^([^ ].*)\\.$")
      set(_suite "${CMAKE_MATCH_1}")
      list(APPEND _suites "${_suite}")
    endif()
  endforeach()

  set(_runner "${ARG_RUNNER}")
  _vexa_pattern_regexes("${ARG_FOREGROUND}" _fg_re)
  _vexa_pattern_regexes("${ARG_OWN_PROCESS}" _own_re)
  # The emulator may be a list (wine-run;--arch;32): one argument each.
  set(_emulator "")
  foreach(_arg IN LISTS ARG_EMULATOR)
    string(APPEND _emulator "[==[${_arg}]==] ")
  endforeach()
  set(ARG_EMULATOR "${_emulator}")
  # Every group takes the executable's own lock, if it has one.
  set(_lock "")
  set(_fg_lock "vexa_foreground")
  if(ARG_LOCK)
    set(_lock " RESOURCE_LOCK [==[${ARG_LOCK}]==]")
    set(_fg_lock "vexa_foreground;${ARG_LOCK}")
  endif()
  set(_fg_env "VEXA_FOREGROUND_QUEUED=1")
  if(ARG_FOREGROUND_DIR)
    string(APPEND _fg_env ";VEXA_WINE_DIR=${ARG_FOREGROUND_DIR}")
  endif()
  set(_fg "")
  set(_text "")
  foreach(_suite IN LISTS _suites)
    set(_plain "")
    foreach(_case IN LISTS "_cases_${_suite}")
      _vexa_matches_any("${_case}" "${_fg_re}" _is_fg)
      _vexa_matches_any("${_case}" "${_own_re}" _is_own)
      if(_is_own)
        set(_name "${ARG_PREFIX}.${_case}")
        _vexa_append_test("${_name}" "${_case}")
        if(_is_fg)
          string(APPEND _text "set_tests_properties([==[${_name}]==] PROPERTIES RESOURCE_LOCK [==[${_fg_lock}]==] "
            "COST 1000 ENVIRONMENT [==[${_fg_env}]==])\n")
        else()
          string(APPEND _text "set_tests_properties([==[${_name}]==] PROPERTIES ENVIRONMENT VEXA_FOREGROUND_QUEUED=0${_lock})\n")
        endif()
        string(APPEND _text "set_tests_properties([==[${_name}]==] PROPERTIES TIMEOUT ${ARG_TIMEOUT} "
          "WORKING_DIRECTORY [==[${ARG_WORKING_DIR}]==])\n")
      elseif(_is_fg)
        list(APPEND _fg "${_case}")
      else()
        list(APPEND _plain "${_case}")
      endif()
    endforeach()
    list(LENGTH _plain _count)
    if(_count EQUAL 0)
      continue()
    endif()
    # A whole suite is named by its pattern; a chunk by its cases.
    set(_groups "")
    if(_count LESS_EQUAL ARG_CHUNK)
      list(LENGTH "_cases_${_suite}" _all)
      if(_all EQUAL _count)
        set(_filters "${_suite}.*")
      else()
        list(JOIN _plain ":" _filters)
      endif()
      _vexa_append_test("${ARG_PREFIX}.${_suite}" "${_filters}")
      list(APPEND _groups "${ARG_PREFIX}.${_suite}")
    else()
      set(_n 0)
      set(_chunk "")
      foreach(_case IN LISTS _plain)
        list(APPEND _chunk "${_case}")
        list(LENGTH _chunk _len)
        if(_len EQUAL ARG_CHUNK)
          math(EXPR _n "${_n} + 1")
          list(JOIN _chunk ":" _filters)
          set(_name "${ARG_PREFIX}.${_suite}.${_n}")
          _vexa_append_test("${_name}" "${_filters}")
          list(APPEND _groups "${_name}")
          set(_chunk "")
        endif()
      endforeach()
      if(_chunk)
        math(EXPR _n "${_n} + 1")
        list(JOIN _chunk ":" _filters)
        set(_name "${ARG_PREFIX}.${_suite}.${_n}")
        _vexa_append_test("${_name}" "${_filters}")
        list(APPEND _groups "${_name}")
      endif()
    endif()
    foreach(_name IN LISTS _groups)
      string(APPEND _text "set_tests_properties([==[${_name}]==] PROPERTIES TIMEOUT ${ARG_TIMEOUT} "
        "WORKING_DIRECTORY [==[${ARG_WORKING_DIR}]==] ENVIRONMENT VEXA_FOREGROUND_QUEUED=0${_lock})\n")
    endforeach()
  endforeach()

  if(_fg)
    list(JOIN _fg ":" _filters)
    set(_name "${ARG_PREFIX}.foreground")
    _vexa_append_test("${_name}" "${_filters}")
    string(APPEND _text "set_tests_properties([==[${_name}]==] PROPERTIES TIMEOUT ${ARG_TIMEOUT} RESOURCE_LOCK [==[${_fg_lock}]==] "
      "COST 1000 WORKING_DIRECTORY [==[${ARG_WORKING_DIR}]==] ENVIRONMENT [==[${_fg_env}]==])\n")
  endif()
  file(WRITE "${ARG_OUTPUT}" "${_text}")
endfunction()
