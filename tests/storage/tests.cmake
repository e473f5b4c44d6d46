# OpenSSL's DES is the independent oracle for our own; only the tests link it.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
target_link_libraries(storage_tests PRIVATE OpenSSL::Crypto)
