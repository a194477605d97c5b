# Start to first prompt at a pseudo-terminal and on a pipe, against /bin/true started the same
# way (bench/launcher_bench.sh runs it when built).
add_executable(first_prompt_bench ${CMAKE_CURRENT_LIST_DIR}/first_prompt_bench.cpp)
