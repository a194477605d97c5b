#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/presentation/console.h"

namespace korven::presentation {

// One colour of the markup: its name, the preview colour content-editing tools show, and the
// red;green;blue triple written to the terminal.
struct TextColor {
    std::string_view name;
    std::string_view preview;
    std::string_view terminal;
};

// RED's terminal colour is brighter than its preview on purpose; the terminal gets 255;92;79.
inline constexpr std::array<TextColor, 13> TEXT_COLORS{{
    {"RED", "#ef6a5b", "255;92;79"},
    {"ORANGE", "#f09a52", "240;154;82"},
    {"GOLD", "#e8bd58", "232;189;88"},
    {"YELLOW", "#f2df6b", "242;223;107"},
    {"GREEN", "#79c267", "121;194;103"},
    {"CYAN", "#62c7c9", "98;199;201"},
    {"BLUE", "#6fa8ef", "111;168;239"},
    {"CORNFLOWER", "#6495ed", "100;149;237"},
    {"PURPLE", "#aa83e8", "170;131;232"},
    {"MAGENTA", "#d77ad9", "215;122;217"},
    {"PINK", "#ed8ead", "237;142;173"},
    {"WHITE", "#f5eee4", "245;238;228"},
    {"GRAY", "#aaa39a", "170;163;154"},
}};

inline constexpr std::array<std::string_view, TEXT_COLORS.size()> COLOR_NAMES = [] {
    std::array<std::string_view, TEXT_COLORS.size()> names{};
    for (std::size_t i = 0; i < TEXT_COLORS.size(); ++i)
        names[i] = TEXT_COLORS[i].name;
    return names;
}();

// Status words coloured wherever they stand as whole words, in any letter case.
struct StatusWordColor {
    std::string_view word;
    std::string_view color;
};
inline constexpr std::array<StatusWordColor, 4> SEMANTIC_STATUS_COLORS{{
    {"POISON", "PURPLE"},
    {"PSN", "PURPLE"},
    {"BLEED", "RED"},
    {"BLD", "RED"},
}};

inline constexpr std::string_view RESET = "\x1b[0m";

// The colour of that name in any letter case; nullptr for anything else.
const TextColor* find_text_color(std::string_view name);

// How marked-up text reaches the output: with 24-bit colour sequences, or as plain text.
enum class ColorMode { Plain, Ansi };

// Every status word wrapped as "[{colour}]{word}[/]", keeping its letter case.
std::string apply_semantic_colors(std::string_view text);

// The text with every opening and closing tag removed and nothing else changed.
std::string strip_color_markup(std::string_view text);

// Tags turned into colour sequences (Ansi) or removed (Plain). Status words are not touched:
// apply_semantic_colors first for that.
std::string render_colored_text(std::string_view text, ColorMode mode);

// Colour is off when NO_COLOR is set (even empty) or TERM is "dumb" in any case; otherwise on
// exactly when the output is a terminal. Decided from what the console answers, which is the
// environment as it was when the console opened.
ColorMode color_mode(const Console& console);

// Status words coloured, markup rendered for the console, one line end.
void print_colored(Console& console, std::string_view text = {});
void print_colored(Console& console, std::string_view text, ColorMode mode);

// The default colours of room names and room descriptions, wrapped around the authored text.
std::string room_name_text(std::string_view text);
std::string room_description_text(std::string_view text);

}  // namespace korven::presentation
