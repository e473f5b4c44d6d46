# Every library comes from Debian's packages (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# Pictures go straight through libpng and libjpeg (engine/render/PictureCodec).
pkg_check_modules(PICTURES REQUIRED IMPORTED_TARGET libpng libjpeg)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
# SDL_mixer and libcurl are opened when first needed (engine/platform/LoadedLibrary):
# only their headers are used at build time.
pkg_check_modules(SDL2_MIXER REQUIRED SDL2_mixer)
pkg_check_modules(CURL REQUIRED libcurl)
add_library(opened_later_headers INTERFACE)
target_include_directories(opened_later_headers INTERFACE ${SDL2_MIXER_INCLUDE_DIRS} ${CURL_INCLUDE_DIRS})
find_package(Threads REQUIRED)
# The Java part: JNI headers for the bridge, and libjvm for the tests that start
# a VM. The headless JDK has no AWT, so only the JVM component is asked for.
find_package(JNI REQUIRED COMPONENTS JVM)
find_package(Java REQUIRED COMPONENTS Development)
