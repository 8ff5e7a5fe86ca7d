# The windows on small and scaled screens: one program, run once per screen
# configuration under the offscreen platform.
add_executable(halvane_screen_tests ${CMAKE_CURRENT_LIST_DIR}/ScreenFitCheck.cpp)
target_link_libraries(halvane_screen_tests PRIVATE halvane_gui_test_support)
file(GLOB screen_configs ${CMAKE_CURRENT_LIST_DIR}/*.json)
foreach(config ${screen_configs})
  get_filename_component(screen ${config} NAME_WE)
  add_test(NAME screens-${screen} COMMAND halvane_screen_tests)
  set_tests_properties(screens-${screen} PROPERTIES LABELS gui
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${config}")
endforeach()
