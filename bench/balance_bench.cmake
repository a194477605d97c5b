# Balance report benchmark: the whole report (the solver's route, then every chosen fight fought
# 200 times) on the shipped world and on the synthetic 25-floor world.
add_executable(balance_bench ${CMAKE_CURRENT_LIST_DIR}/balance_bench.cpp)
target_link_libraries(balance_bench PRIVATE korven_analysis benchmark::benchmark)
target_compile_definitions(balance_bench PRIVATE
  KORVEN_SHIPPED_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
  KORVEN_SYNTHETIC_WORLD_DIR="${CMAKE_CURRENT_BINARY_DIR}/synthetic_world")
add_dependencies(balance_bench synthetic_world)
