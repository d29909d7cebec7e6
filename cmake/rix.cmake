# rix_library(NAME DIR DEPS...): every .cpp below DIR becomes one static library.
function(rix_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  # A layer whose folder holds only headers so far is an interface library,
  # so the layer picture stays whole while its screens are being written.
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# rix_tools(DIR): each folder DIR/<name>/ is one program rix-<name>: its
# main.cpp or *_main.cpp, linked with a library rix_<name> of the folder's
# other sources (so tests in tests/*/<name>/ can use them) and rix_app.
function(rix_tools dir)
  file(GLOB entries LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/${dir}/*)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${entry})
      get_filename_component(tool ${entry} NAME)
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${entry}/*.cpp)
      set(mains ${sources})
      list(FILTER mains INCLUDE REGEX "(/main|_main)\\.cpp$")
      list(FILTER sources EXCLUDE REGEX "(/main|_main)\\.cpp$")
      if(sources)
        add_library(rix_${tool} STATIC ${sources})
        target_include_directories(rix_${tool} PUBLIC ${entry})
        target_link_libraries(rix_${tool} PUBLIC rix_app)
      endif()
      if(mains)
        add_executable(rix-${tool} ${mains})
        if(sources)
          target_link_libraries(rix-${tool} PRIVATE rix_${tool})
        else()
          target_link_libraries(rix-${tool} PRIVATE rix_app)
        endif()
      endif()
    endif()
  endforeach()
endfunction()

# rix_tests(DIR): each DIR/<subsystem>/<name>_test.cpp is one GoogleTest
# program linking rix_<subsystem> (tests/unit/app links rix_app).
function(rix_tests dir)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*_test.cpp)
  get_filename_component(kind ${dir} NAME)
  foreach(test ${tests})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/${dir} ${test})
    get_filename_component(sub ${rel} DIRECTORY)
    string(REGEX REPLACE "/.*" "" sub "${sub}")
    get_filename_component(stem ${test} NAME_WE)
    set(target ${kind}_${sub}_${stem})
    file(GLOB support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
    add_executable(${target} ${test} ${support})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    if(TARGET rix_${sub})
      target_link_libraries(${target} PRIVATE rix_${sub})
    else()
      target_link_libraries(${target} PRIVATE rix_app)
    endif()
    # Whole-program tests build their offices with the set-up tool's code.
    if((sub STREQUAL "app" OR sub STREQUAL "office") AND TARGET rix_setup)
      target_link_libraries(${target} PRIVATE rix_setup)
    endif()
    target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE RIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "RIX_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  endforeach()
endfunction()

# rix_embed(TARGET SYMBOL FILE): links into TARGET a function
# `std::string_view SYMBOL()` returning the bytes of FILE as they are at build time.
function(rix_embed target symbol file)
  set(out ${CMAKE_BINARY_DIR}/embedded/${symbol}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${out} -DSYMBOL=${symbol}
            -P ${CMAKE_SOURCE_DIR}/cmake/embed.cmake
    DEPENDS ${file} ${CMAKE_SOURCE_DIR}/cmake/embed.cmake
    COMMENT "Embedding ${file}")
  target_sources(${target} PRIVATE ${out})
endfunction()
