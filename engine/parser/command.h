#pragma once

#include <optional>
#include <string>

namespace korven::parser {

// One typed line as the parser read it. Phrases are upper case; a phrase that is absent differs
// from an empty one (OPEN alone reaches its action with an empty target, UNLOCK alone with none).
struct Command {
    std::string verb;                   // canonical lower-case verb: "take", "look_in", "unknown"
    std::optional<std::string> target;  // the object phrase
    std::optional<std::string> source;  // container, recipient, vendor, or hand "LEFT" / "RIGHT"
    std::optional<std::string> tool;    // the instrument: key, weapon, element
    std::optional<std::string> direction;  // canonical movement word for "go"
    std::string raw;                       // the line exactly as typed

    bool operator==(const Command&) const = default;
};

}  // namespace korven::parser
