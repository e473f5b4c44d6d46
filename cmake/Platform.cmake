# Settings of the platform bridge, and the native library the app's Java part loads.

# Values of the build, not of the code. Account ids and keys are empty unless the
# build is given them (-DGAME_UMENG_APP_KEY=...); they end up in a generated header
# only, never on a compiler command line.
set(GAME_VERSION_CODE "150" CACHE STRING "Version code of the build")
set(GAME_PACKAGE_NAME "com.tavix.flippath" CACHE STRING "Android package of the app")
set(GAME_UMENG_APP_KEY "" CACHE STRING "Analytics app key (secret)")
set(GAME_PROMOTED_APP_PACKAGE "" CACHE STRING "Package of the maker's app offered by the install gift")
set(GAME_OFFICIAL_ACCOUNT_NAME "TavixGames" CACHE STRING "The maker's WeChat official account, which the follow pop-up copies")
set(GAME_FACEBOOK_PAGE_URL "https://www.facebook.com/TavixGames" CACHE STRING "The maker's page, which the follow pop-up opens")
set(GAME_PROMOTION_EXCLUDED_1 "" CACHE STRING "A maker's app never cross-promoted")
set(GAME_PROMOTION_EXCLUDED_2 "" CACHE STRING "Another maker's app never cross-promoted")
set(GAME_PROMOTION_MAX_APPS "40" CACHE STRING "Apps the promotion list keeps; further entries are dropped")
set(GAME_PROMOTION_CACHE_BYTES "8388608" CACHE STRING "Bytes the cached promotion pictures may take; the oldest go first")
set(GAME_MAKER_GAMES_PAGE "https://www.tavix.cn/games" CACHE STRING "The maker's games web page (Chinese devices)")
set(GAME_MAKER_STORE_PAGE "https://play.google.com/store/apps/developer?id=Tavix"
    CACHE STRING "The maker's developer page in the app store (other devices)")
set(GAME_PRODUCT_WEB_PAGE "https://www.tavix.cn/flippath" CACHE STRING "The game's web page, shared from Chinese devices")
set(GAME_PRODUCT_STORE_PAGE "https://play.google.com/store/apps/details?id=${GAME_PACKAGE_NAME}"
    CACHE STRING "The game's page in the app store, shared from other devices")
set(GAME_MARKET_PAGE "market://details?id=${GAME_PACKAGE_NAME}"
    CACHE STRING "The game's page in the store app, where the rating prompts send players")
set(GAME_MAKER_BLOG_PAGE "https://weibo.com/tavixgames" CACHE STRING "The maker's microblog page (about dialog)")
set(GAME_MAKER_TWITTER_PAGE "https://twitter.com/TavixGames" CACHE STRING "The maker's Twitter page (about dialog)")
set(GAME_MAKER_WEB_SITE "https://www.tavix.cn" CACHE STRING "The maker's web site (about dialog)")
set(GAME_PRIVACY_POLICY_PAGE "https://www.tavix.cn/flippath/privacy" CACHE STRING "The game's privacy policy (settings)")
set(GAME_PLATFORM_CONFIG_KEYS
  ADGDT_APP_ID ADGDT_BANNER_ID ADGDT_INTERSTITIAL_ID ADMOB_BANNER_ID ADMOB_INTERSTITIAL_ID
  CHARTBOOST_ID CHARTBOOST_SIGNATURE QIHU_BANNNER_ID QIHU_INTERSTITIAL_ID KTPLAY_KEY
  KTPLAY_SECRET WEIXIN_APP_ID BAIDU_APP_ID BAIDU_BANNER_ID BAIDU_INTERSTITIAL_ID)
set(GAME_PLATFORM_CONFIG_ENTRIES "")
foreach(key IN LISTS GAME_PLATFORM_CONFIG_KEYS)
  set(GAME_CFG_${key} "" CACHE STRING "Platform configuration value ${key}")
  string(REPLACE "\\" "\\\\" value "${GAME_CFG_${key}}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(APPEND GAME_PLATFORM_CONFIG_ENTRIES "    {\"${key}\", \"${value}\"},\n")
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/platform/settings/PlatformSettings.h.in
               ${CMAKE_BINARY_DIR}/generated/platform/settings/PlatformSettings.h @ONLY)

target_include_directories(game PUBLIC ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(game PUBLIC JNI::JNI)
set_target_properties(game engine PROPERTIES POSITION_INDEPENDENT_CODE ON)

# The game as the shared object an Android app loads (libflippath.so): every
# native the Java part calls is in it. Built for the tests that load it into a JVM.
set(native_stub ${CMAKE_BINARY_DIR}/generated/native_library.cpp)
file(WRITE ${native_stub} "// Everything is in the game library, linked whole.\n")
add_library(flippath_native SHARED EXCLUDE_FROM_ALL ${native_stub})
# Whole archives: Java and the tests reach code nothing in the library calls.
target_link_options(flippath_native PRIVATE
  "LINKER:--whole-archive" $<TARGET_FILE:game> $<TARGET_FILE:engine> "LINKER:--no-whole-archive")
target_link_libraries(flippath_native PRIVATE game)
set_target_properties(flippath_native PROPERTIES OUTPUT_NAME flippath)
game_warnings(flippath_native)
