# Every tests/fuzz/NameFuzz.cpp is one fuzz target, named in snake case (LevelMapFuzz.cpp: level_map),
# with its saved inputs in tests/fuzz/corpus/<name>. It defines LLVMFuzzerTestOneInput and may use
# FuzzGame, the game started headless. A new target needs only its file and its corpus folder.
set(CHAINLINGS_FUZZ_DIR "${CMAKE_CURRENT_LIST_DIR}")

# Sets `names` to the targets' names and FUZZ_SOURCE_<name> to each one's source.
function(chainlings_fuzz_targets names)
  file(GLOB sources CONFIGURE_DEPENDS "${CHAINLINGS_FUZZ_DIR}/*Fuzz.cpp")
  set(found)
  foreach(source IN LISTS sources)
    get_filename_component(stem "${source}" NAME_WE)
    string(REGEX REPLACE "Fuzz$" "" stem "${stem}")
    string(REGEX REPLACE "([a-z0-9])([A-Z])" "\\1_\\2" stem "${stem}")
    string(TOLOWER "${stem}" name)
    list(APPEND found ${name})
    set(FUZZ_SOURCE_${name} "${source}" PARENT_SCOPE)
  endforeach()
  set(${names} ${found} PARENT_SCOPE)
endfunction()

# An executable of one target over the whole game library; `main` is libFuzzer's, or ReplayMain.cpp.
function(chainlings_fuzz_executable target source)
  add_executable(${target} "${source}" "${CHAINLINGS_FUZZ_DIR}/FuzzGame.cpp" ${ARGN})
  target_include_directories(${target} PRIVATE "${CHAINLINGS_FUZZ_DIR}")
  target_link_libraries(${target} PRIVATE chainlings_game chainlings_build_data chainlings_warnings)
endfunction()
