# The boom template's suites: the layout as tables, the PDF measured on a
# raster, and halvane-calc --template run as a user runs it.
add_executable(halvane_template_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/core/template/BoomTemplateCheck.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/template/BoomTemplateRasterCheck.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/cli/TemplateCalcCheck.cpp
)
target_include_directories(halvane_template_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(halvane_template_tests PRIVATE halvane::core halvane::cli GTest::gtest
                      GTest::gtest_main)
target_compile_definitions(halvane_template_tests PRIVATE
                           HALVANE_CALC="$<TARGET_FILE:halvane-calc>")
add_dependencies(halvane_template_tests halvane-calc)
gtest_discover_tests(halvane_template_tests DISCOVERY_TIMEOUT 60)
