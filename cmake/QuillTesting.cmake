# quill_add_gtest(NAME SOURCES a.cpp... LIBS lib... LABELS unit|integration|e2e
#                 [LOCK resource...] [ALONE case-pattern...] [COST seconds] [ENV VAR=VALUE...])
# unit: needs nothing of the machine (offscreen platform; runs in the sanitizer build too and in
# scripts/check). integration: real sound servers, the X server or the desktop's services;
# e2e: drives the real program. Every case of an integration or e2e test runs on a test rig of
# its own (tests/own-rig), so that all of them run side by side with ctest -j. LOCK names what
# the cases still share with other tests and cannot have a copy of their own (a ctest
# RESOURCE_LOCK each): cases that name the same resource run one at a time. ALONE: the cases
# (gtest filter patterns) that judge how sound flows in real time, which run with no other test
# beside them (RUN_SERIAL): side by side, other tests' sound servers take the real-time CPU their
# own server's timing depends on, as no desktop with its one sound server does. COST: about how
# long the program's longest case runs, where that is much longer than most: ctest -j starts
# the costliest first, so that a long case does not start last (once the tests have run,
# ctest goes by the times it measured).
find_package(GTest REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Test)
include(GoogleTest)

function(quill_add_gtest name)
  cmake_parse_arguments(T "" "COST" "SOURCES;LIBS;LABELS;LOCK;ALONE;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock Qt6::Test)
  target_compile_definitions(${name} PRIVATE
    QUILL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUILL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  set(env ${T_ENV})
  if("unit" IN_LIST T_LABELS)
    list(APPEND env QT_QPA_PLATFORM=offscreen)
  else()
    # gtest_discover_tests starts every case, and the listing of them, through the program's
    # CROSSCOMPILING_EMULATOR: here the launcher that gives each case its rig.
    set_target_properties(${name} PROPERTIES
      CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/own-rig)
  endif()
  set(properties LABELS "${T_LABELS}" TIMEOUT 300)
  # An empty value would take the next property's name for its own.
  if(env)
    list(APPEND properties ENVIRONMENT "${env}")
  endif()
  if(T_LOCK)
    list(APPEND properties RESOURCE_LOCK "${T_LOCK}")
  endif()
  if(T_COST)
    list(APPEND properties COST ${T_COST})
  endif()
  if(T_ALONE)
    list(JOIN T_ALONE ":" alone)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${alone}"
      PROPERTIES ${properties} RUN_SERIAL TRUE)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${alone}"
      PROPERTIES ${properties})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  endif()
endfunction()
