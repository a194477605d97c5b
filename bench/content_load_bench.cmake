# Content start-up benchmark. Besides the shipped world it times a synthetic world the size of
# a full game, written into the build tree at build time by a small generator.
add_executable(synthetic_world_generator ${CMAKE_CURRENT_LIST_DIR}/synthetic_world_generator.cpp)
target_link_libraries(synthetic_world_generator PRIVATE nlohmann_json::nlohmann_json)

# korven_synthetic_world(TARGET DIR [ARGS...]): a target that writes the generator's world, with
# the generator's ARGS, into DIR.
function(korven_synthetic_world target dir)
  set(files)
  foreach(section rooms containers enemies items helms armors accessories weapons vendors settings)
    list(APPEND files ${dir}/${section}.json)
  endforeach()
  add_custom_command(
    OUTPUT ${files}
    COMMAND synthetic_world_generator ${dir} ${ARGN}
    DEPENDS synthetic_world_generator
    COMMENT "Writing the synthetic benchmark world ${ARGN}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${files})
endfunction()

set(KORVEN_SYNTHETIC_WORLD_DIR ${CMAKE_CURRENT_BINARY_DIR}/synthetic_world)
korven_synthetic_world(synthetic_world ${KORVEN_SYNTHETIC_WORLD_DIR})

add_executable(content_load_bench ${CMAKE_CURRENT_LIST_DIR}/content_load_bench.cpp)
target_link_libraries(content_load_bench PRIVATE korven_world benchmark::benchmark)
target_compile_definitions(content_load_bench PRIVATE
  KORVEN_SHIPPED_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
  KORVEN_SYNTHETIC_WORLD_DIR="${KORVEN_SYNTHETIC_WORLD_DIR}")
add_dependencies(content_load_bench synthetic_world)
