# Fights benchmark: whole fights of a scripted player against a room of enemies, many in a row.
add_executable(fight_bench ${CMAKE_CURRENT_LIST_DIR}/fight_bench.cpp)
target_link_libraries(fight_bench PRIVATE korven_session benchmark::benchmark)
