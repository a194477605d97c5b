#include "launcher/payload.h"

// The bounds of payload.zip and of its digest, placed in the executable's read-only data by the
// generated assembler file.
extern "C" {
extern const unsigned char korven_payload_begin[] __attribute__((visibility("hidden")));
extern const unsigned char korven_payload_end[] __attribute__((visibility("hidden")));
extern const char korven_payload_digest_begin[] __attribute__((visibility("hidden")));
extern const char korven_payload_digest_end[] __attribute__((visibility("hidden")));
}

namespace korven::launcher {

Payload embedded_payload() {
    return Payload{
        std::as_bytes(std::span(korven_payload_begin, korven_payload_end)),
        std::string_view(
            korven_payload_digest_begin,
            static_cast<std::size_t>(korven_payload_digest_end - korven_payload_digest_begin)),
    };
}

}  // namespace korven::launcher
