# The solver on the shipped world and on the synthetic world of content_load_bench.cmake made
# winnable (a finale, keys beside their locks, oil on sale for the dark rooms), written into the
# build tree by the same generator.
set(KORVEN_WINNABLE_WORLD_DIR ${CMAKE_CURRENT_BINARY_DIR}/winnable_world)
korven_synthetic_world(winnable_world ${KORVEN_WINNABLE_WORLD_DIR} --winnable)

add_executable(solve_bench ${CMAKE_CURRENT_LIST_DIR}/solve_bench.cpp)
target_link_libraries(solve_bench PRIVATE korven_analysis benchmark::benchmark)
target_compile_definitions(solve_bench PRIVATE
  KORVEN_SHIPPED_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
  KORVEN_WINNABLE_WORLD_DIR="${KORVEN_WINNABLE_WORLD_DIR}")
add_dependencies(solve_bench winnable_world)
