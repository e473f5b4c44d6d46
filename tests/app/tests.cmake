# The desktop program as a player starts it: a level opened headless ends
# cleanly, and wrong options print what is wrong and the usage. Each run starts
# as a fresh installation, in a writable folder of its own (they run in parallel).
set(smoke_writable ${CMAKE_BINARY_DIR}/smoke-writable)
add_test(NAME flippath.fresh_installation COMMAND ${CMAKE_COMMAND} -E rm -rf ${smoke_writable})
set_tests_properties(flippath.fresh_installation PROPERTIES FIXTURES_SETUP flippath_fresh)
add_test(NAME flippath.opens_a_level_headless
  COMMAND $<TARGET_FILE:flippath> --headless 40 --lang en --writable ${smoke_writable}/level --level 2 3 1)
add_test(NAME flippath.starts_plainly
  COMMAND $<TARGET_FILE:flippath> --headless 5 --writable ${smoke_writable}/plain)
# The layout viewer as the README shows it.
add_test(NAME flippath.views_a_layout
  COMMAND $<TARGET_FILE:flippath> --layout copy_layer.csb --layout-out ${smoke_writable}/copy_layer.png)
# A promotion pop-up over its plain screen, with the online switches of the tools file on.
add_test(NAME flippath.shows_a_promotion_popup
  COMMAND $<TARGET_FILE:flippath> --headless 60 --writable ${smoke_writable}/popup --popup update
          --online ${CMAKE_SOURCE_DIR}/tools/online-switches-on.json)
set_tests_properties(flippath.shows_a_promotion_popup PROPERTIES
  FAIL_REGULAR_EXPRESSION "pop-up is not shown")
set_tests_properties(flippath.opens_a_level_headless flippath.starts_plainly flippath.views_a_layout
  flippath.shows_a_promotion_popup PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" FIXTURES_REQUIRED flippath_fresh)

function(flippath_refuses name message)
  add_test(NAME flippath.refuses_${name} COMMAND $<TARGET_FILE:flippath> ${ARGN})
  set_tests_properties(flippath.refuses_${name} PROPERTIES
    PASS_REGULAR_EXPRESSION "flippath: [^\n]*${message}[^\n]*\n\nusage: flippath")
endfunction()
flippath_refuses(unknown_option "unknown option --bogus" --bogus)
flippath_refuses(missing_value "--writable needs a value" --writable)
flippath_refuses(bad_language "--lang is zh or en" --lang fr)
flippath_refuses(level_not_in_table "chapter 1 of mode 1 has levels 1 to 8, not 9" --level 1 1 9)
flippath_refuses(bad_frames "--headless needs a number of frames" --headless many)

# DesktopProgramTest starts the program itself, as a separate process.
add_dependencies(app_tests flippath)
target_compile_definitions(app_tests PRIVATE GAME_TEST_PROGRAM="$<TARGET_FILE:flippath>")
# DesktopProgramTest takes the game's window away as another X client would.
find_package(X11 REQUIRED)
target_link_libraries(app_tests PRIVATE X11::X11)
