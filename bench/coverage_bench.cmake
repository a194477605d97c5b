# Coverage report benchmark: every mechanic looked up in the shipped and the synthetic world.
add_executable(coverage_bench ${CMAKE_CURRENT_LIST_DIR}/coverage_bench.cpp)
target_link_libraries(coverage_bench PRIVATE korven_analysis benchmark::benchmark)
target_compile_definitions(coverage_bench PRIVATE
  KORVEN_SHIPPED_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
  KORVEN_SYNTHETIC_WORLD_DIR="${CMAKE_CURRENT_BINARY_DIR}/synthetic_world")
add_dependencies(coverage_bench synthetic_world)
