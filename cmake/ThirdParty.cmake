# Xerces-C, TinyXML and the ANTLR 3 C runtime: Debian's -dev packages natively,
# the libraries scripts/bootstrap built for mingw otherwise.
find_package(Threads REQUIRED)

if(VEXA_WINDOWS)
  # scripts/bootstrap keeps the two targets side by side.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(_prefix "${VEXA_DEPS}/mingw32")
  else()
    set(_prefix "${VEXA_DEPS}/mingw64")
  endif()
  if(NOT EXISTS "${_prefix}/lib/libtinyxml.a")
    message(FATAL_ERROR "Third-party libraries missing in ${_prefix}: run scripts/bootstrap")
  endif()
  list(APPEND CMAKE_FIND_ROOT_PATH "${_prefix}")
  find_package(XercesC CONFIG REQUIRED PATHS "${_prefix}/cmake" NO_DEFAULT_PATH)

  add_library(vexa_tinyxml STATIC IMPORTED GLOBAL)
  set_target_properties(vexa_tinyxml PROPERTIES
    IMPORTED_LOCATION "${_prefix}/lib/libtinyxml.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_prefix}/include"
    INTERFACE_COMPILE_DEFINITIONS TIXML_USE_STL)

  add_library(vexa_antlr3c STATIC IMPORTED GLOBAL)
  set_target_properties(vexa_antlr3c PROPERTIES
    IMPORTED_LOCATION "${_prefix}/lib/libantlr3c.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_prefix}/include"
    # The runtime is linked in; nothing of it is exported from our DLL.
    INTERFACE_COMPILE_DEFINITIONS "ANTLR3_API=;ANTLR3_NODEBUGGER"
    INTERFACE_LINK_LIBRARIES ws2_32)
else()
  find_package(XercesC REQUIRED)
  # TinyXML from the same Debian sources as the Windows build, compiled with
  # the sanitizers, so that a read past its buffer shows in the native tests;
  # Debian's prebuilt library only where the sources were not fetched.
  set(_tinyxml_src "${VEXA_DEPS}/src/tinyxml-2.6.2-6+deb12u1")
  if(EXISTS "${_tinyxml_src}/tinyxmlparser.cpp")
    add_library(vexa_tinyxml STATIC
      "${_tinyxml_src}/tinyxml.cpp" "${_tinyxml_src}/tinystr.cpp"
      "${_tinyxml_src}/tinyxmlerror.cpp" "${_tinyxml_src}/tinyxmlparser.cpp")
    target_compile_options(vexa_tinyxml PRIVATE -w)
    target_include_directories(vexa_tinyxml SYSTEM PUBLIC "${_tinyxml_src}")
    target_compile_definitions(vexa_tinyxml PUBLIC TIXML_USE_STL)
  else()
    message(STATUS "TinyXML sources not in ${VEXA_DEPS}/src: linking Debian's library, not sanitized")
    find_library(TINYXML_LIB tinyxml REQUIRED)
    find_path(TINYXML_INC tinyxml.h REQUIRED)
    add_library(vexa_tinyxml INTERFACE)
    target_link_libraries(vexa_tinyxml INTERFACE ${TINYXML_LIB})
    target_include_directories(vexa_tinyxml SYSTEM INTERFACE ${TINYXML_INC})
    target_compile_definitions(vexa_tinyxml INTERFACE TIXML_USE_STL)
  endif()

  find_library(ANTLR3C_LIB antlr3c REQUIRED)
  find_path(ANTLR3C_INC antlr3.h REQUIRED)
  add_library(vexa_antlr3c INTERFACE)
  target_link_libraries(vexa_antlr3c INTERFACE ${ANTLR3C_LIB})
  target_include_directories(vexa_antlr3c SYSTEM INTERFACE ${ANTLR3C_INC})
endif()

find_program(ANTLR3_TOOL antlr3 REQUIRED)

# vexa_antlr3_generate(<out-var> <grammar>): C lexer/parser sources from an
# ANTLR 3 grammar, generated into the build tree at build time.
function(vexa_antlr3_generate out grammar)
  get_filename_component(_name "${grammar}" NAME_WE)
  set(_dir "${CMAKE_CURRENT_BINARY_DIR}/antlr3/${_name}")
  set(_outs "${_dir}/${_name}Lexer.c" "${_dir}/${_name}Lexer.h"
            "${_dir}/${_name}Parser.c" "${_dir}/${_name}Parser.h")
  add_custom_command(OUTPUT ${_outs}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${_dir}"
    COMMAND "${CMAKE_SOURCE_DIR}/scripts/antlr3-gen" "${ANTLR3_TOOL}" "${_dir}" "${grammar}"
    DEPENDS "${grammar}" "${CMAKE_SOURCE_DIR}/scripts/antlr3-gen"
    COMMENT "Generating the ${_name} lexer and parser")
  set(${out} ${_outs} PARENT_SCOPE)
  set(${out}_DIR "${_dir}" PARENT_SCOPE)
endfunction()

# GoogleTest from Debian's sources, built for each target.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
