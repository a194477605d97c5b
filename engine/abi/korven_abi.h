#pragma once

// The engine library's C entry points. The launcher loads libkorven.so at run time and
// resolves these by name, so their names and signatures are the library's whole interface:
// nothing C++ crosses it. Call order: set the two folders, initialise, run main, print the
// error when main returned non-zero, finalise.

#include <stdint.h>

#if defined(__GNUC__)
#define KORVEN_EXPORT __attribute__((visibility("default")))
#else
#define KORVEN_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

// The folder the engine library was unpacked into.
KORVEN_EXPORT void korven_set_runtime_dir(const char* path);
// The folder holding the game package KORVEN/ (its content/ and saves/).
KORVEN_EXPORT void korven_set_app_dir(const char* path);
KORVEN_EXPORT void korven_initialize(void);
// Runs the game on standard input and output. 0 when the game ended; 1 when an error escaped
// the game, which korven_print_error then reports.
KORVEN_EXPORT int32_t korven_run_main(void);
// Writes the error that ended korven_run_main to standard error as "{Kind}: {message}".
KORVEN_EXPORT void korven_print_error(void);
KORVEN_EXPORT void korven_finalize(void);

#ifdef __cplusplus
}
#endif
