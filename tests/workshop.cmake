# The cut list's suites, an executable of their own for now. Their files end
# in Check.cpp so that the *Test.cpp glob of the core suites leaves them out.
add_executable(halvane_cutlist_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/core/workshop/CutListCheck.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/cli/CutListCalcCheck.cpp
)
target_include_directories(halvane_cutlist_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(halvane_cutlist_tests PRIVATE halvane::core halvane::cli GTest::gtest
                      GTest::gtest_main)
# The command line is tested as a user runs it: the suite starts the built program.
target_compile_definitions(halvane_cutlist_tests PRIVATE
                           HALVANE_CALC="$<TARGET_FILE:halvane-calc>")
add_dependencies(halvane_cutlist_tests halvane-calc)
gtest_discover_tests(halvane_cutlist_tests DISCOVERY_TIMEOUT 60)
