# Command-path benchmark: a scripted walk through a small world built into the benchmark itself.
add_executable(command_path_bench ${CMAKE_CURRENT_LIST_DIR}/command_path_bench.cpp)
target_link_libraries(command_path_bench PRIVATE korven_session benchmark::benchmark)
