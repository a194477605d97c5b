#include "engine/presentation/input_buffer.h"

#include <algorithm>

#include "engine/text/utf8.h"

namespace korven::presentation {

void InputBuffer::append(std::string_view bytes) {
    if (pos_ > 0 && pos_ >= bytes_.size() / 2) {
        // Drop what was handed out before the buffer grows, so it never holds more than about
        // twice what is pending.
        bytes_.erase(0, pos_);
        scanned_ -= pos_;
        pos_ = 0;
    }
    bytes_.append(bytes);
}

void InputBuffer::clear() {
    bytes_.clear();
    pos_ = 0;
    scanned_ = 0;
}

std::optional<std::string> InputBuffer::take_line(bool input_ended) {
    const char* data = bytes_.data();
    std::size_t end = std::max(scanned_, pos_);
    while (end < bytes_.size() && data[end] != '\n' && data[end] != '\r')
        ++end;
    scanned_ = end;

    std::size_t next = 0;
    if (end < bytes_.size()) {
        next = end + 1;
        if (data[end] == '\r') {
            // A "\r" at the very end may be the first half of "\r\n": wait for the next byte.
            if (next == bytes_.size() && !input_ended) return std::nullopt;
            if (next < bytes_.size() && data[next] == '\n') ++next;
        }
    } else if (input_ended && end > pos_) {
        next = end;
    } else {
        return std::nullopt;
    }

    std::string line = text::sanitize_utf8(std::string(data + pos_, end - pos_));
    pos_ = next;
    scanned_ = next;
    if (empty()) clear();
    return line;
}

std::optional<char> InputBuffer::take_byte() {
    if (empty()) return std::nullopt;
    const char byte = bytes_[pos_++];
    if (scanned_ < pos_) scanned_ = pos_;
    if (empty()) clear();
    return byte;
}

std::optional<char> InputBuffer::peek_byte() const {
    if (empty()) return std::nullopt;
    return bytes_[pos_];
}

}  // namespace korven::presentation
