#pragma once

#include <histedit.h>

namespace korven::presentation {

// The line-editing functions the console uses, one line each.
#define KORVEN_EDIT_FUNCTIONS(X) \
    X(el_init)                   \
    X(el_end)                    \
    X(el_gets)                   \
    X(el_set)                    \
    X(el_get)                    \
    X(el_line)                   \
    X(el_insertstr)              \
    X(el_deletestr)              \
    X(el_cursor)                 \
    X(el_resize)                 \
    X(history_init)              \
    X(history_end)               \
    X(history)

// The line-editing library, loaded only when both ends of the console are terminals: a game on
// a pipe, which is every scripted run, never pays for loading it and the terminal database it
// brings along.
struct EditLibrary {
#define KORVEN_EDIT_POINTER(name) decltype(&::name) name = nullptr;
    KORVEN_EDIT_FUNCTIONS(KORVEN_EDIT_POINTER)
#undef KORVEN_EDIT_POINTER
};

// The loaded library, or nullptr when it cannot be loaded (the console then reads plain lines).
const EditLibrary* load_edit_library();

}  // namespace korven::presentation
