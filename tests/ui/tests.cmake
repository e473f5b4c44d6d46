# The formatter refuses formats that are not literals or do not match their
# arguments when the game is compiled: each case below must fail to compile.
set(misuse_source ${CMAKE_CURRENT_LIST_DIR}/FormatterMisuse.cc)
set(misuse_cases "compiles;not_a_literal;string_object;too_few_arguments;too_many_arguments;number_for_text;writes_through_n;float_for_int;long_for_int")
set(misuse_case 0)
foreach(case_name IN LISTS misuse_cases)
  add_test(NAME formatter_misuse.${case_name}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -x c++ -DFORMAT_CASE=${misuse_case}
            -I${CMAKE_SOURCE_DIR} ${misuse_source})
  if(NOT misuse_case EQUAL 0)
    set_tests_properties(formatter_misuse.${case_name} PROPERTIES WILL_FAIL TRUE)
  endif()
  math(EXPR misuse_case "${misuse_case} + 1")
endforeach()
