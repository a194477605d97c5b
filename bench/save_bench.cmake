# Saving and loading: the snapshot written to the file, and the file read back and restored,
# on the shipped world and on the synthetic world of content_load_bench.cmake.
add_executable(save_bench ${CMAKE_CURRENT_LIST_DIR}/save_bench.cpp)
target_link_libraries(save_bench PRIVATE korven_save benchmark::benchmark)
target_compile_definitions(save_bench PRIVATE
  KORVEN_SHIPPED_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
  KORVEN_SYNTHETIC_WORLD_DIR="${KORVEN_SYNTHETIC_WORLD_DIR}")
add_dependencies(save_bench synthetic_world)
