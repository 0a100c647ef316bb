# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# One way to declare a test program: quotello_add_test(NAME SOURCES ... LIBS ... [QT] [LABELS ...])
# QT tests run headless on the offscreen platform (with the options that ENV gives it, if any);
# every test gets a short timeout of its own.
# Every test links the shared test bench of tests/supporto: its Qt part for QT tests, its Qt-free
# part for the others.
function(quotello_add_test name)
  cmake_parse_arguments(T "QT" "TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  if(T_QT)
    target_link_libraries(${name} PRIVATE quotello_supporto_qt Qt6::Test)
    # From Qt 6.7 on, Qt's QTRY_* macros narrow their std::chrono timeout to an int in the test's
    # own lines: the warning is about Qt's code, once for every wait.
    if(Qt6_VERSION VERSION_GREATER_EQUAL 6.7)
      target_compile_options(${name} PRIVATE -Wno-conversion)
    endif()
  else()
    target_link_libraries(${name} PRIVATE quotello_supporto_test GTest::gtest_main)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(env ${T_ENV})
  if(T_QT AND NOT env MATCHES "QT_QPA_PLATFORM=")
    list(APPEND env QT_QPA_PLATFORM=offscreen)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}"
                                          ENVIRONMENT "${env}")
endfunction()
