/*
 * Emulates a terminal screen of a fixed width, well enough for tests to read what a program drew.
 * feed sorts incoming bytes into printable cells, line controls and escape sequences; print places
 * cells, deferring the wrap at the last column; and control_sequence moves the cursor or erases
 * text. Rows grow on demand through row, and wrapped_ marks each row whose text continues onto the
 * next, so resize can rejoin those rows into lines and rewrap them at a new width, carrying the
 * cursor along. rows returns each row without its trailing spaces.
 */
#include "screen.h"

#include <algorithm>
#include <optional>

namespace korven::e2e {

namespace {

constexpr char ESC = '\x1b';

// The numbers of a control sequence ("12;5"), each 0 when left out.
std::vector<std::size_t> numbers(std::string_view parameters) {
    // Starts with one 0, so an empty parameter string gives {0}; "12;5" gives {12, 5}, ";5" gives
    // {0, 5}, and non-digits such as '?' are skipped.
    std::vector<std::size_t> values(1, 0);
    for (const char c : parameters) {
        if (c == ';')
            values.push_back(0);
        else if (c >= '0' && c <= '9')
            values.back() = values.back() * 10 + static_cast<std::size_t>(c - '0');
    }
    return values;
}

}  // namespace

std::string& Screen::row(std::size_t index) {
    // rows_ and wrapped_ always grow together, so they keep the same length.
    if (rows_.size() <= index) {
        rows_.resize(index + 1);
        wrapped_.resize(index + 1, false);
    }
    return rows_[index];
}

void Screen::print(char cell) {
    // Deferred wrap: a cell written at the last column leaves the cursor there, and only the next
    // printed cell marks the row as wrapped and moves to column 0 of the next row. With 10
    // columns, the tenth character stays on row 0 and the eleventh lands on row 1.
    if (wrap_pending_) {
        row(row_);
        wrapped_[row_] = true;
        ++row_;
        column_ = 0;
        wrap_pending_ = false;
    }
    std::string& line = row(row_);
    // Pads with spaces when the cursor is beyond the row's current text.
    if (line.size() <= column_) line.resize(column_ + 1, ' ');
    line[column_] = cell;
    if (column_ + 1 >= columns_)
        wrap_pending_ = true;
    else
        ++column_;
}

void Screen::control_sequence(std::string_view parameters, char final) {
    const std::vector<std::size_t> n = numbers(parameters);
    // A count that is 0 or left out means 1, as terminals treat cursor movement.
    const std::size_t count = std::max<std::size_t>(n[0], 1);
    // Fetched first so that row_ exists before the 'K' and 'J' cases index wrapped_.
    std::string& line = row(row_);
    wrap_pending_ = false;
    switch (final) {
        case 'A':
            // Moving up stops at row 0 instead of wrapping around the unsigned value.
            row_ -= std::min(row_, count);
            break;
        case 'B':
            row_ += count;
            break;
        case 'C':
            column_ = std::min(column_ + count, columns_ - 1);
            break;
        case 'D':
            column_ -= std::min(column_, count);
            break;
        case 'G':
            column_ = std::min(count - 1, columns_ - 1);
            break;
        case 'H':
            // 'H' takes a 1-based row;column pair; a missing or 0 value means 1, and the row is
            // not clamped.
            row_ = std::max<std::size_t>(n[0], 1) - 1;
            column_ = std::max<std::size_t>(n.size() > 1 ? n[1] : 1, 1) - 1;
            break;
        case 'K':
            // Erasing to the right (0) or the whole line (2) breaks the row's continuation;
            // erasing to the left (1) keeps it.
            if (n[0] != 1) wrapped_[row_] = false;
            if (n[0] == 0 && line.size() > column_) line.resize(column_);
            // Mode 1 blanks everything from the start of the row through the cursor's own cell.
            if (n[0] == 1) line.replace(0, std::min(line.size(), column_ + 1), column_ + 1, ' ');
            if (n[0] == 2) line.clear();
            break;
        case 'J':
            // Mode 0 erases from the cursor to the end of the screen, dropping every row below the
            // cursor.
            if (n[0] == 0) {
                if (line.size() > column_) line.resize(column_);
                rows_.resize(row_ + 1);
                wrapped_.resize(row_ + 1);
                wrapped_[row_] = false;
            } else if (n[0] == 2) {
                for (std::string& each : rows_)
                    each.clear();
                wrapped_.assign(wrapped_.size(), false);
            }
            break;
        case 'P':
            if (line.size() > column_) line.erase(column_, count);
            break;
        case '@':
            if (line.size() > column_) {
                line.insert(column_, count, ' ');
                // Blanks inserted at the cursor push text past the right edge, and that text is
                // cut off.
                if (line.size() > columns_) line.resize(columns_);
            }
            break;
        case 'X':
            if (line.size() > column_)
                line.replace(column_, std::min(count, line.size() - column_),
                             std::min(count, line.size() - column_), ' ');
            break;
        default:
            break;  // colours, modes, scrolling regions: nothing a test looks at
    }
}

void Screen::feed(std::string_view bytes) {
    for (const char byte : bytes) {
        if (!sequence_.empty()) {
            sequence_ += byte;
            if (sequence_.size() == 2) {
                // Only CSI (ESC [) and OSC (ESC ]) are collected; any other second byte ends the
                // escape at once.
                if (byte != '[' && byte != ']') sequence_.clear();  // ESC = and the like
                continue;
            }
            if (sequence_[1] == ']') {
                // An OSC ends at BEL or at the string terminator ESC \; its contents are ignored.
                if (byte == '\a' || (byte == '\\' && sequence_[sequence_.size() - 2] == ESC))
                    sequence_.clear();
                continue;
            }
            // A CSI ends at its first byte in 0x40–0x7E; its parameters lie between "ESC [" and
            // that final byte.
            if (byte >= 0x40 && byte <= 0x7E) {
                control_sequence(std::string_view(sequence_).substr(2, sequence_.size() - 3), byte);
                sequence_.clear();
            }
            continue;
        }
        const auto code = static_cast<unsigned char>(byte);
        if (byte == ESC) {
            sequence_ = byte;
        } else if (byte == '\r') {
            column_ = 0;
            wrap_pending_ = false;
        } else if (byte == '\n') {
            ++row_;
            wrap_pending_ = false;
            row(row_);
        } else if (byte == '\b') {
            if (column_ > 0) --column_;
            wrap_pending_ = false;
        } else if (byte == '\t') {
            // A tab moves to the next multiple of 8, without going past the last column.
            column_ = std::min((column_ / 8 + 1) * 8, columns_ - 1);
        } else if (code >= 0x20 && code != 0x7F && (code < 0x80 || code >= 0xC0)) {
            print(byte);
        }
    }
}

void Screen::resize(std::size_t columns) {
    row(row_);
    std::vector<std::string> rows;
    std::vector<bool> wrapped;
    std::size_t cursor_row = 0;
    std::size_t cursor_column = 0;
    for (std::size_t first = 0; first < rows_.size();) {
        // One line: its rows up to the first that did not wrap, and where the cursor is in it.
        std::string text;
        std::optional<std::size_t> cursor;
        std::size_t last = first;
        for (;; ++last) {
            // The cursor's offset within the joined line; a pending wrap counts as one past the
            // last column. With 10 columns and the cursor pending at column 9 of the line's second
            // row, the offset is 10 + 9 + 1 = 20.
            if (last == row_) cursor = text.size() + column_ + (wrap_pending_ ? 1 : 0);
            std::string part = rows_[last];
            // Wrapped rows are padded to full width, so blanks inside the joined text keep their
            // place when it is rewrapped.
            if (wrapped_[last]) part.resize(columns_, ' ');
            text += part;
            if (!wrapped_[last] || last + 1 == rows_.size()) break;
        }
        const std::size_t start = rows.size();
        // The at == 0 condition makes an empty line still produce one row.
        for (std::size_t at = 0; at == 0 || at < text.size(); at += columns) {
            rows.push_back(text.substr(at, columns));
            wrapped.push_back(at + columns < text.size());
        }
        if (cursor) {
            cursor_row = start + *cursor / columns;
            cursor_column = *cursor % columns;
            // The cursor can sit one row past the text, for example right after a line that
            // exactly fills its last row, so that row is added.
            if (cursor_row >= rows.size()) {
                rows.resize(cursor_row + 1);
                wrapped.resize(cursor_row + 1, false);
            }
        }
        first = last + 1;
    }
    rows_ = std::move(rows);
    wrapped_ = std::move(wrapped);
    columns_ = columns;
    row_ = cursor_row;
    column_ = cursor_column;
    wrap_pending_ = false;
}

std::vector<std::string> Screen::rows() const {
    std::vector<std::string> shown;
    for (const std::string& line : rows_)
        shown.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    return shown;
}

}  // namespace korven::e2e
