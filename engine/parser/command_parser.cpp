#include "engine/parser/command_parser.h"

#include <algorithm>

#include "engine/text/case.h"
#include "engine/text/utf8.h"
#include "engine/text/words.h"

namespace korven::parser {

namespace {

using Phrase = std::optional<std::string_view>;

struct Phrases {
    Phrase target = std::nullopt;
    Phrase source = std::nullopt;
    Phrase tool = std::nullopt;
    Phrase direction = std::nullopt;
};

std::optional<std::string> owned(Phrase phrase) {
    if (!phrase) return std::nullopt;
    return std::string(*phrase);
}

Command make(std::string_view verb, const Phrases& phrases = {}) {
    Command command;
    command.verb = verb;
    command.target = owned(phrases.target);
    command.source = owned(phrases.source);
    command.tool = owned(phrases.tool);
    command.direction = owned(phrases.direction);
    return command;
}

constexpr bool is_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || (c >= '\x1C' && c <= '\x1F');
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_space(text.back()))
        text.remove_suffix(1);
    return text;
}

// An empty phrase is no phrase at all.
Phrase or_none(std::string_view text) {
    if (text.empty()) return std::nullopt;
    return text;
}

// The rest of the body after a leading word, trimmed, when the body begins with it.
Phrase after_leading(std::string_view body, std::string_view leading) {
    if (!body.starts_with(leading)) return std::nullopt;
    return trim(body.substr(leading.size()));
}

// The body less the first of the leading words it begins with, tried in the table's order.
std::string_view without_leading_word(std::string_view body,
                                      std::span<const std::string_view> leading_words) {
    for (const std::string_view leading : leading_words)
        if (const Phrase rest = after_leading(body, leading)) return *rest;
    return body;
}

struct PhrasePair {
    std::string_view before;
    std::string_view after;
};

// The phrases before and after the first occurrence of a separating word such as " WITH ".
std::optional<PhrasePair> split_at(std::string_view body, std::string_view separator) {
    const std::size_t at = body.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    return PhrasePair{trim(body.substr(0, at)), trim(body.substr(at + separator.size()))};
}

// The words of a text, one at a time; rest() is what follows the last one taken.
class Words {
  public:
    explicit Words(std::string_view text) : rest_(text) {}

    std::optional<std::string_view> next() {
        while (!rest_.empty() && is_space(rest_.front()))
            rest_.remove_prefix(1);
        if (rest_.empty()) return std::nullopt;
        std::size_t length = 0;
        while (length < rest_.size() && !is_space(rest_[length]))
            ++length;
        const std::string_view word = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return word;
    }

    // Everything after the last word returned.
    std::string_view rest() const { return trim(rest_); }

  private:
    std::string_view rest_;
};

// Word comparisons run over whole tables for every line; testing the first letter before
// calling into the library's comparison keeps them cheap.
bool begins_with(std::string_view text, std::string_view prefix) {
    return prefix.empty() || (text.size() >= prefix.size() && text.front() == prefix.front() &&
                              text.compare(0, prefix.size(), prefix) == 0);
}

bool same_words(std::string_view a, std::string_view b) {
    return a.size() == b.size() && begins_with(a, b);
}

Phrase lookup_exact(std::string_view word, KeywordList table) {
    for (const Keyword& keyword : table)
        if (same_words(keyword.word, word)) return keyword.value;
    return std::nullopt;
}

// Keyword lookup on a word that is already upper case and trimmed.
Phrase lookup_keyword(std::string_view word, KeywordList table) {
    if (const Phrase exact = lookup_exact(word, table)) return exact;
    if (text::character_count(word) < MIN_ABBREVIATION) return std::nullopt;
    Phrase meaning;
    for (const Keyword& keyword : table) {
        if (!begins_with(keyword.word, word)) continue;
        if (meaning && *meaning != keyword.value) return std::nullopt;
        meaning = keyword.value;
    }
    return meaning;
}

// True when a two-word phrase of a table is these two words.
bool is_word_pair(std::string_view phrase, std::string_view first, std::string_view second) {
    return phrase.size() == first.size() + 1 + second.size() && phrase.starts_with(first) &&
           phrase[first.size()] == ' ' && phrase.ends_with(second);
}

Phrase two_word_hand(std::string_view first, std::string_view second) {
    for (const Keyword& hand : TWO_WORD_HANDS)
        if (is_word_pair(hand.word, first, second)) return hand.value;
    return std::nullopt;
}

std::optional<Command> fixed_phrase(std::string_view text) {
    for (const FixedPhrase& fixed : FIXED_PHRASES)
        if (same_words(fixed.phrase, text)) return make(fixed.verb, {.target = fixed.target});
    return std::nullopt;
}

// ---- Forms that move the player: ENTER, EXIT, CLIMB and GO with what follows them.

std::optional<Command> read_enter(std::string_view, std::string_view body) {
    return make("go", {.target = or_none(body), .direction = "in"});
}

std::optional<Command> read_exit(std::string_view, std::string_view body) {
    return make("go", {.target = or_none(body), .direction = "out"});
}

std::optional<Command> read_climb(std::string_view, std::string_view body) {
    const std::string_view route = after_leading(body, "THE ").value_or(body);
    for (const Keyword& climb : CLIMB_ROUTES)
        if (climb.word == route) return make(climb.value);
    return std::nullopt;
}

// A route that is no direction is a named exit (GO TO THE POND): its key is the route in lower
// case, and the phrase stays for matching the passage words of the room.
std::optional<Command> read_go(std::string_view, std::string_view body) {
    const std::string_view route = without_leading_word(body, ROUTE_LEADING_WORDS);
    if (const Phrase direction = resolve_direction(route))
        return make("go", {.direction = direction});
    if (route.empty()) return std::nullopt;
    Command command = make("go", {.target = route});
    command.direction = text::lower(route);
    return command;
}

// ---- Every other verb with what may follow it.

std::optional<Command> read_bare_verb(std::string_view verb, std::string_view body) {
    if (!body.empty()) return std::nullopt;
    return make(verb);
}

std::optional<Command> read_target(std::string_view verb, std::string_view body) {
    return make(verb, {.target = body});
}

std::optional<Command> read_optional_target(std::string_view verb, std::string_view body) {
    return make(verb, {.target = or_none(body)});
}

std::optional<Command> read_look(std::string_view, std::string_view body) {
    if (body == "WARES") return make("wares");
    if (body.empty() || body == "ROOM") return make("look");
    if (const Phrase inside = after_leading(body, "IN "))
        return make("look_in", {.target = inside});
    // LOOK N examines what stands on the route north, which answers to NORTH.
    if (const Phrase direction = resolve_direction(body)) {
        Command command = make("look");
        command.target = text::upper(*direction);
        return command;
    }
    return make("look", {.target = body});
}

std::optional<Command> read_put(std::string_view, std::string_view body) {
    if (const Phrase doused = after_leading(body, "OUT "))
        return make("extinguish", {.target = doused});
    if (const auto into = split_at(body, " IN "))
        return make("put", {.target = into->before, .source = into->after});
    if (const auto into = split_at(body, " INTO "))
        return make("put", {.target = into->before, .source = into->after});
    return std::nullopt;
}

std::optional<Command> read_attack(std::string_view, std::string_view body) {
    if (body.empty()) return make("attack");
    if (const Phrase hand = lookup_exact(body, HAND_BODIES))
        return make("attack", {.source = hand});
    if (const Phrase weapon = after_leading(body, "WITH ")) return make("attack", {.tool = weapon});
    if (const auto with = split_at(body, " WITH "))
        return make("attack", {.target = with->before, .tool = with->after});
    const HandSplit split = split_attack_hand(body);
    return make("attack", {.target = or_none(split.phrase), .source = split.hand});
}

std::optional<Command> read_unlock(std::string_view, std::string_view body) {
    if (const auto with = split_at(body, " WITH "))
        return make("unlock", {.target = with->before, .tool = with->after});
    return make("unlock", {.target = or_none(body)});
}

std::optional<Command> read_burn(std::string_view, std::string_view body) {
    if (const auto with = split_at(body, " WITH "))
        return make("burn", {.target = or_none(with->before), .tool = or_none(with->after)});
    return make("burn", {.target = or_none(body)});
}

std::optional<Command> read_take(std::string_view, std::string_view body) {
    if (const auto from = split_at(body, " FROM "))
        return make("take", {.target = from->before, .source = from->after});
    return make("take", {.target = body});
}

// THROW names the item thrown as its tool: THROW DAGGER R AT WOLF.
std::optional<Command> read_throw(std::string_view, std::string_view body) {
    if (const auto at = split_at(body, " AT ")) {
        const HandSplit thrown = split_attack_hand(at->before);
        return make(
            "throw",
            {.target = or_none(at->after), .source = thrown.hand, .tool = or_none(thrown.phrase)});
    }
    const HandSplit thrown = split_attack_hand(body);
    return make("throw", {.source = thrown.hand, .tool = or_none(thrown.phrase)});
}

std::optional<Command> read_unequip(std::string_view, std::string_view body) {
    if (body.empty()) return make("unequip");
    if (const Phrase hand = lookup_exact(body, HAND_BODIES))
        return make("unequip", {.source = hand});
    return make("unequip", {.target = body});
}

std::optional<Command> read_equip(std::string_view, std::string_view body) {
    if (const Phrase hand = lookup_exact(body, EQUIP_HAND_BODIES))
        return make("equip", {.source = hand});
    for (const Keyword& ending : EQUIP_HAND_ENDINGS) {
        if (!body.ends_with(ending.word)) continue;
        const std::string_view item = trim(body.substr(0, body.size() - ending.word.size()));
        return make("equip", {.target = item, .source = ending.value});
    }
    return make("equip", {.target = body});
}

// USE WHET ON AXE: the short word for the stone names the item.
std::optional<Command> read_use(std::string_view, std::string_view body) {
    if (const auto on = split_at(body, " ON ")) {
        const std::string_view tool = on->before == "WHET" ? "WHETSTONE" : on->before;
        return make("use_on", {.target = on->after, .tool = tool});
    }
    return make("use", {.target = body});
}

// SOCKET FIRE INTO LEFT HAND, SOCKET WHETSTONE ON R: a whetstone, or an element standing for its
// whetstone, into one hand. The words after INTO or ON are the target; a hand among them is the
// source, as for ATTACK.
std::optional<Command> read_socket(std::string_view, std::string_view body) {
    // Padded, so that a separator opening or closing the body (SOCKET INTO LEFT) still parts it.
    const std::string padded = " " + std::string(body) + " ";
    std::string_view stone = body;
    std::string_view place;
    for (const std::string_view separator : SOCKET_SEPARATORS) {
        const std::size_t at = padded.find(separator);
        if (at == std::string::npos) continue;
        stone = trim(std::string_view(padded).substr(0, at));
        place = trim(std::string_view(padded).substr(at + separator.size()));
        break;
    }
    const Phrase element = lookup_exact(stone, ELEMENT_ALIASES);
    return make("socket", {.target = or_none(place),
                           .source = lookup_exact(place, HAND_BODIES),
                           .tool = element ? element : or_none(stone)});
}

// TALK TO THE MERCHANT, ASK AT THE STALL: whom one addresses, without the filler words.
std::optional<Command> read_address(std::string_view verb, std::string_view body) {
    const std::string_view whom = trim(without_leading_word(body, ADDRESS_LEADING_WORDS));
    return make(verb, {.target = or_none(whom)});
}

std::optional<Command> read_give(std::string_view, std::string_view body) {
    if (const auto to = split_at(body, " TO "))
        return make("give", {.target = to->before, .source = to->after});
    return make("give", {.target = or_none(body)});
}

std::optional<Command> read_buy(std::string_view, std::string_view body) {
    if (const auto from = split_at(body, " FROM "))
        return make("buy", {.target = from->before, .source = from->after});
    return make("buy", {.target = body});
}

std::optional<Command> read_finale_choice(std::string_view verb, std::string_view body) {
    if (!body.empty()) return std::nullopt;
    return make("finale_choice", {.target = verb == "yes" ? "YES" : "NO"});
}

using FormReader = std::optional<Command> (*)(std::string_view verb, std::string_view body);

struct VerbForms {
    std::string_view verb;
    FormReader read;
    // The verbs the reader's commands may carry, comma-separated; none listed means the row's
    // own verb. The dispatcher needs a row for each (see command_verbs).
    std::string_view produces = {};
};

// Movement is read before the bare climbing words (ASC, DESC), everything else after them.
constexpr VerbForms MOVEMENT_FORMS[] = {
    {"enter", read_enter, "go"},
    {"exit", read_exit, "go"},
    {"climb", read_climb, "ascend, descend"},
    {"go", read_go},
};

// A verb without a row here, or whose reader finds no form for the body, is unknown: "save",
// "load", "start" and "swap_hands" come only from fixed phrases, and "turn" never stands alone.
constexpr VerbForms VERB_FORMS[] = {
    {"look", read_look, "look, look_in, wares"},
    {"block", read_bare_verb},
    {"dodge", read_bare_verb},
    {"parry", read_bare_verb},
    {"advance", read_optional_target},
    {"retreat", read_optional_target},
    {"extinguish", read_target},
    {"put", read_put, "put, extinguish"},
    {"attack", read_attack},
    {"unlock", read_unlock},
    {"open", read_target},
    {"close", read_target},
    {"break", read_target},
    {"burn", read_burn},
    {"take", read_take},
    {"drop", read_target},
    {"throw", read_throw},
    {"unequip", read_unequip},
    {"equip", read_equip},
    {"use", read_use, "use, use_on"},
    {"sharpen", read_optional_target},
    {"socket", read_socket},
    {"oil", read_target},
    {"light", read_target},
    {"wares", read_bare_verb},
    {"talk", read_address},
    {"ask", read_address},
    {"give", read_give},
    {"buy", read_buy},
    {"inventory", read_bare_verb},
    {"status", read_bare_verb},
    {"help", read_optional_target},
    {"quit", read_bare_verb},
    {"bag", read_bare_verb},
    {"yes", read_finale_choice, "finale_choice"},
    {"no", read_finale_choice, "finale_choice"},
};

std::optional<Command> read_form(std::span<const VerbForms> forms, const VerbSplit& split) {
    if (!split.verb) return std::nullopt;
    for (const VerbForms& form : forms)
        if (form.verb == *split.verb) return form.read(form.verb, split.body);
    return std::nullopt;
}

Command read_normalized(std::string text) {
    if (text.empty()) return make(EMPTY_VERB);
    if (std::optional<Command> enchant = parse_enchant_text(text)) return std::move(*enchant);
    if (std::optional<Command> fixed = fixed_phrase(text)) return std::move(*fixed);
    if (const Phrase direction = resolve_direction(text))
        return make(WALK_VERB, {.direction = direction});

    const VerbSplit split = split_verb(text);
    if (std::optional<Command> movement = read_form(MOVEMENT_FORMS, split))
        return std::move(*movement);
    // The climbing verbs alone, shortened or not (U and UP were taken as directions already).
    if (const Phrase climb = lookup_keyword(text, ASCEND_WORDS)) return make(*climb);
    if (const Phrase climb = lookup_keyword(text, DESCEND_WORDS)) return make(*climb);
    if (std::optional<Command> command = read_form(VERB_FORMS, split)) return std::move(*command);

    Command unknown = make(UNKNOWN_VERB);
    unknown.target = std::move(text);
    return unknown;
}

}  // namespace

Command parse_command(std::string_view raw) {
    Command command = read_normalized(text::normalize_typed_text(raw));
    command.raw = raw;
    return command;
}

std::vector<std::string_view> command_verbs() {
    std::vector<std::string_view> verbs;
    const auto add = [&verbs](std::string_view verb) {
        if (std::find(verbs.begin(), verbs.end(), verb) == verbs.end()) verbs.push_back(verb);
    };
    for (const std::string_view verb : {EMPTY_VERB, UNKNOWN_VERB, WALK_VERB})
        add(verb);
    for (const Keyword& word : ENCHANT_WORDS)
        add(word.value);
    for (const FixedPhrase& fixed : FIXED_PHRASES)
        add(fixed.verb);
    for (const Keyword& word : ASCEND_WORDS)
        add(word.value);
    for (const Keyword& word : DESCEND_WORDS)
        add(word.value);
    using Forms = std::span<const VerbForms>;
    for (const Forms forms : {Forms(MOVEMENT_FORMS), Forms(VERB_FORMS)}) {
        for (const VerbForms& form : forms) {
            if (form.produces.empty()) add(form.verb);
            for (const std::string_view verb : ListedWords(form.produces))
                add(verb);
        }
    }
    return verbs;
}

std::optional<std::string_view> resolve_keyword(std::string_view word, KeywordList options) {
    if (text::is_normalized_ascii(word)) return lookup_keyword(word, options);
    return lookup_keyword(text::normalize_typed_text(word), options);
}

VerbSplit split_verb(std::string_view text) {
    const std::size_t space = text.find(' ');
    const std::string_view first = text.substr(0, space);
    const std::string_view body =
        space == std::string_view::npos ? std::string_view() : trim(text.substr(space + 1));
    return {resolve_keyword(first, VERB_ALIASES), body};
}

std::optional<std::string_view> resolve_direction(std::string_view text) {
    // A text of MIN_ABBREVIATION letters or more can only begin direction words at least as long.
    return lookup_keyword(text, DIRECTIONS);
}

HandSplit split_attack_hand(std::string_view body) {
    struct Match {
        std::size_t first_word;
        std::size_t word_count;
        std::string_view hand;
    };
    std::optional<Match> match;
    bool several = false;

    Words words(body);
    std::optional<std::string_view> word = words.next();
    for (std::size_t index = 0; word; ++index) {
        std::optional<std::string_view> following = words.next();
        if (const Phrase hand = following ? two_word_hand(*word, *following) : std::nullopt) {
            several = several || match.has_value();
            match = Match{index, 2, *hand};
            ++index;
            following = words.next();
        } else if (const Phrase single = lookup_exact(*word, HAND_WORDS)) {
            several = several || match.has_value();
            match = Match{index, 1, *single};
        }
        word = following;
    }
    if (!match || several) return {std::string(body), std::nullopt};

    std::string phrase;
    Words rest(body);
    std::size_t index = 0;
    for (std::optional<std::string_view> kept = rest.next(); kept; kept = rest.next(), ++index) {
        if (index >= match->first_word && index < match->first_word + match->word_count) continue;
        if (!phrase.empty()) phrase += ' ';
        phrase += *kept;
    }
    return {std::move(phrase), match->hand};
}

std::optional<Command> parse_enchant_text(std::string_view text) {
    Words words(text);
    std::size_t words_before = 0;
    std::string_view first_word;
    bool found = false;
    for (std::optional<std::string_view> word = words.next(); word; word = words.next()) {
        if (resolve_keyword(*word, ENCHANT_WORDS)) {
            found = true;
            break;
        }
        if (words_before++ == 0) first_word = *word;
    }
    if (!found) return std::nullopt;

    // Everything after the enchant word, already single-spaced: the weapon and the element.
    const std::string_view after = words.rest();
    if (words_before > 0) {
        // FIRE ENCHANT AXE: one element word in front, the weapon behind.
        const Phrase element =
            words_before == 1 ? lookup_exact(first_word, ELEMENT_ALIASES) : std::nullopt;
        if (!element) return std::nullopt;
        return make("enchant", {.target = or_none(after), .tool = element});
    }

    Words after_words(after);
    std::string_view weapon = after;
    Phrase element;
    std::optional<std::string_view> leading = after_words.next();
    for (std::optional<std::string_view> word = leading; word; word = after_words.next()) {
        if (*word != "WITH") continue;
        // ENCHANT AXE WITH FIRE: only a single word after WITH can name the element.
        weapon = trim(after.substr(0, static_cast<std::size_t>(word->data() - after.data())));
        const std::optional<std::string_view> named = after_words.next();
        if (named && !after_words.next()) element = lookup_exact(*named, ELEMENT_ALIASES);
        return make("enchant", {.target = or_none(weapon), .tool = element});
    }
    // ENCHANT FIRE AXE: the element first, then the weapon.
    if (leading) element = lookup_exact(*leading, ELEMENT_ALIASES);
    if (element) weapon = trim(after.substr(leading->size()));
    return make("enchant", {.target = or_none(weapon), .tool = element});
}

}  // namespace korven::parser
