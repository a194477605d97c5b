# korven-content check: the whole command's work (start-up with key positions, then every
# warning) on the shipped world and on the synthetic world of a full game's size.
add_executable(check_bench ${CMAKE_CURRENT_LIST_DIR}/check_bench.cpp)
target_link_libraries(check_bench PRIVATE korven_tools_check benchmark::benchmark)
target_compile_definitions(check_bench PRIVATE
  KORVEN_SHIPPED_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
  KORVEN_SYNTHETIC_WORLD_DIR="${CMAKE_CURRENT_BINARY_DIR}/synthetic_world")
add_dependencies(check_bench synthetic_world)
