# The drawing to scale, the build sheet and their command-line options, in a
# program of their own.
add_executable(halvane_drawing_tests
  core/drawing/DrawingCheck.cpp
  core/drawing/SheetDocumentCheck.cpp
  cli/PaperFilesCheck.cpp
)
target_include_directories(halvane_drawing_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(halvane_drawing_tests PRIVATE halvane::core halvane::cli GTest::gtest
                      GTest::gtest_main)
target_compile_definitions(halvane_drawing_tests PRIVATE
                           HALVANE_CALC="$<TARGET_FILE:halvane-calc>")
add_dependencies(halvane_drawing_tests halvane-calc)
gtest_discover_tests(halvane_drawing_tests DISCOVERY_TIMEOUT 60)
