# The solver on the shipped world and on the synthetic world of content_load_bench.cmake made
# winnable (a finale, keys beside their locks, oil on sale for the dark rooms), written into the
# build tree by the same generator.
set(KORVEN_WINNABLE_WORLD_DIR ${CMAKE_CURRENT_BINARY_DIR}/winnable_world)
set(korven_winnable_world_files)
foreach(section rooms containers enemies items helms armors accessories weapons vendors settings)
  list(APPEND korven_winnable_world_files ${KORVEN_WINNABLE_WORLD_DIR}/${section}.json)
endforeach()
add_custom_command(
  OUTPUT ${korven_winnable_world_files}
  COMMAND synthetic_world_generator ${KORVEN_WINNABLE_WORLD_DIR} --winnable
  DEPENDS synthetic_world_generator
  COMMENT "Writing the winnable synthetic benchmark world"
  VERBATIM)
add_custom_target(winnable_world DEPENDS ${korven_winnable_world_files})

add_executable(solve_bench ${CMAKE_CURRENT_LIST_DIR}/solve_bench.cpp)
target_link_libraries(solve_bench PRIVATE korven_analysis benchmark::benchmark)
target_compile_definitions(solve_bench PRIVATE
  KORVEN_SHIPPED_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
  KORVEN_WINNABLE_WORLD_DIR="${KORVEN_WINNABLE_WORLD_DIR}")
add_dependencies(solve_bench winnable_world)
