# The pop-ups run in a launched game, on the fixture the lifecycle tests use.
target_sources(promotion_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/app/AppFixture.cpp)
