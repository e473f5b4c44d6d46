# OpenSSL's DES is the independent oracle for our own; only the tests link it.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
target_link_libraries(storage_tests PRIVATE OpenSSL::Crypto)
# SoundMgrTest asks SDL_mixer itself what plays (the game opens it when it first sounds).
target_link_libraries(storage_tests PRIVATE ${SDL2_MIXER_LINK_LIBRARIES})
