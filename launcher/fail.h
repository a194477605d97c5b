#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace korven::launcher {

// The four ways the launcher can fail before the game starts; "%v" is replaced by the
// underlying failure's message.
inline constexpr std::string_view CANNOT_READ_PAYLOAD = "cannot read embedded game payload: %v";
inline constexpr std::string_view CANNOT_CREATE_FOLDER = "cannot create runtime directory: %v";
inline constexpr std::string_view CANNOT_UNPACK = "cannot unpack embedded game: %v";
inline constexpr std::string_view CANNOT_FINALIZE = "cannot finalize embedded runtime: %v";

// `format` with its first "%v" replaced by `value`.
std::string fill_message(std::string_view format, std::string_view value);

// Writes "KORVEN: {message}" and "Press ENTER to close." to `errors`, then waits for one line
// of `input` (input that ends stops the wait at once). The player who started the game from a
// desktop gets to read the message before the window closes.
void report_failure(std::string_view message, std::FILE* errors, std::FILE* input);

// Reports a launcher failure on the process's own streams and exits with status 1.
[[noreturn]] void fail(std::string_view format, std::string_view value);

}  // namespace korven::launcher
