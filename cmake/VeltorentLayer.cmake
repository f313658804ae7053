# A layer is one static library made of every source file in its folder tree; ENGINE marks a
# layer of the database engine (see veltorent_whole_engine).
#   veltorent_layer(<target> [ENGINE] [DEPENDS <targets and libraries>...])
function(veltorent_layer target)
  cmake_parse_arguments(ARG "ENGINE" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${sources})
  # Batching layer sources reads the shared headers once per batch, not once per file, and
  # compiles the inline functions and templates the sources share once per batch: in batches of
  # 32 rather than 8 the storage layer's sources take about a tenth less processor time (up to a
  # third less in some batches), the window and data layers' a third to two fifths less.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 32)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPENDS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  endif()
  if(VELTORENT_WHOLE_ENGINE AND ARG_ENGINE)
    target_compile_options(${target} PRIVATE -flto=auto -ffat-lto-objects)
  endif()
endfunction()

# A program that runs the engine as shipped links it optimised across its files: a point
# lookup passes through some thirty functions of several layers, which the linker then
# inlines into one another.
#   veltorent_whole_engine(<target>)
function(veltorent_whole_engine target)
  if(VELTORENT_WHOLE_ENGINE)
    set_target_properties(${target} PROPERTIES VELTORENT_WHOLE_ENGINE ON)
    target_link_options(${target} PRIVATE -flto=auto)
  endif()
endfunction()

# One test program per area, made of every source file in the area's folder but those of a
# subfolder with a CMakeLists.txt of its own: that is a library other programs share too,
# which the tests' folder adds and the area links rather than compiling its sources again.
#   veltorent_tests(<target> [DEPENDS <targets>...])
function(veltorent_tests target)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB_RECURSE libraries CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(library IN LISTS libraries)
    cmake_path(GET library PARENT_PATH folder)
    foreach(source IN LISTS sources)
      cmake_path(IS_PREFIX folder "${source}" inside)
      if(inside)
        list(REMOVE_ITEM sources "${source}")
      endif()
    endforeach()
  endforeach()
  add_executable(${target} ${sources})
  # Test sources spend most of their compile time reading the same headers
  # (the test framework's, Qt's): a batch of 16 compiles in the time of one of 8.
  # Batches of 24 put most areas in one, at under 1 GB of compiler memory each.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 24)
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Listed when ctest runs, not after each link: the test script runs the
  # programs itself, and a build should not start every program it links.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "VELTORENT_SOURCE_DIR=${PROJECT_SOURCE_DIR}" LABELS ${target})
endfunction()
