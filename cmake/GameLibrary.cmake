# The game: one static library that the desktop program, the tests and the benchmarks link.
set(GAME_FOLDERS app platform storage services ui tools game menus promotion)
set(GAME_SOURCES)
foreach(folder IN LISTS GAME_FOLDERS)
  file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND GAME_SOURCES ${folder_sources})
endforeach()
# Program entries live beside the library but outside it.
list(FILTER GAME_SOURCES EXCLUDE REGEX "/app/main_[a-z]+\\.cpp$")
# On Android the engine's glue calls the entry hook of the library itself.
if(ANDROID)
  list(APPEND GAME_SOURCES ${CMAKE_SOURCE_DIR}/app/main_android.cpp)
endif()
list(FILTER GAME_SOURCES EXCLUDE REGEX "/tools/levelgen/")

add_library(game STATIC ${GAME_SOURCES})
if(GAME_FUZZ)
  # The cipher takes no branch on its data, so its coverage tells the fuzzers
  # nothing; its comparisons, traced, took most of a run of the hint store's target.
  set_source_files_properties(${CMAKE_SOURCE_DIR}/storage/DES.cpp PROPERTIES COMPILE_OPTIONS -fno-sanitize=fuzzer-no-link)
endif()
target_include_directories(game PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(game PUBLIC engine)
if(ANDROID)
  target_link_libraries(game PUBLIC log)
endif()
set(GAME_SEQUEL_APP_PACKAGE "com.tavix.flippath2" CACHE STRING "Android package of the maker's sequel app (empty: none)")
# What the developer test scene reports a score to and shares.
set(GAME_TEST_LEADERBOARD_ID "flippath_mode1" CACHE STRING "Leaderboard the developer test scene reports a score to")
set(GAME_TEST_SHARE_URL "https://play.google.com/store/apps/details?id=com.tavix.flippath"
    CACHE STRING "Web address the developer test scene shares")
target_compile_definitions(game PUBLIC
  GAME_VERSION_NAME="1.5.0"
  GAME_CHANNEL="android_xiaomi"
  GAME_SEQUEL_APP_PACKAGE="${GAME_SEQUEL_APP_PACKAGE}"
  GAME_TEST_LEADERBOARD_ID="${GAME_TEST_LEADERBOARD_ID}"
  GAME_TEST_SHARE_URL="${GAME_TEST_SHARE_URL}")

# The DES key of the encrypted data files (the hint store). Files written with
# one key read only with the same key, so keep the default for shipped builds.
set(GAME_DATA_FILE_KEY "qelpw274" CACHE STRING "DES key of the encrypted data files (8 ASCII characters)")
string(LENGTH "${GAME_DATA_FILE_KEY}" game_key_length)
if(NOT game_key_length EQUAL 8 OR NOT GAME_DATA_FILE_KEY MATCHES "^[A-Za-z0-9]+$")
  message(FATAL_ERROR "GAME_DATA_FILE_KEY must be 8 letters or digits")
endif()
target_compile_definitions(game PUBLIC GAME_DATA_FILE_KEY="${GAME_DATA_FILE_KEY}")
game_warnings(game)

add_executable(flippath ${CMAKE_SOURCE_DIR}/app/main_desktop.cpp)
target_link_libraries(flippath PRIVATE game)
target_compile_definitions(flippath PRIVATE GAME_DEFAULT_ASSET_ROOT="${GAME_ASSET_ROOT}")
add_dependencies(flippath assets)
game_warnings(flippath)

# The level generator and solver, a developer tool on the board's plain rules.
file(GLOB LEVELGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/levelgen/*.cpp)
add_executable(levelgen ${LEVELGEN_SOURCES})
target_link_libraries(levelgen PRIVATE game)
game_warnings(levelgen)
