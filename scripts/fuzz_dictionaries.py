#!/usr/bin/env python3
"""Writes the fuzz targets' dictionaries from the game's own words: the command language's
vocabulary (engine/parser/vocabulary.h), the names, ids and field names of the shipped world
(content/) and the members of the save files in the save target's corpus. Run it again when either changes; the dictionaries are kept in the repository."""

import json
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
FUZZ = ROOT / "tests" / "fuzz"
CONTENT = ROOT / "content"


def token(text):
    out = []
    for byte in text.encode("utf-8"):
        ch = chr(byte)
        if ch in '"\\':
            out.append("\\" + ch)
        elif 32 <= byte < 127:
            out.append(ch)
        else:
            out.append("\\x%02X" % byte)
    return '"' + "".join(out) + '"'


def write(path, header, words):
    lines = ["# " + header, "# Written by scripts/fuzz_dictionaries.py; do not edit by hand."]
    lines += sorted({token(w) for w in words if w})
    path.write_text("\n".join(lines) + "\n")


def walk(value, keys, strings):
    if isinstance(value, dict):
        for key, member in value.items():
            keys.add(key)
            walk(member, keys, strings)
    elif isinstance(value, list):
        for member in value:
            walk(member, keys, strings)
    elif isinstance(value, str):
        strings.add(value)


def vocabulary_words():
    source = (ROOT / "engine" / "parser" / "vocabulary.h").read_text()
    words = set()
    for literal in re.findall(r'"((?:[^"\\]|\\.)*)"', source):
        for word in literal.split(","):
            word = word.strip()
            if word and word.upper() == word:
                words.add(word)
    return words


def content_words():
    keys, strings = set(), set()
    for file in sorted(CONTENT.glob("*.json")):
        walk(json.loads(file.read_text()), keys, strings)
    return keys, strings


def main():
    keys, strings = content_words()
    # The names a player types: ids, names and aliases, never the long descriptions.
    names = {s for s in keys | strings if s.upper() == s and 0 < len(s) <= 24}
    command_words = vocabulary_words() | names | {"\n", " ", "2", "3", "0", "-1", "ALL"}
    # "#N@K" on the first line starts the command target from the walkthrough's checkpoint K.
    checkpoints = {f"@{k}" for k in range(1, 25)}
    write(FUZZ / "command" / "command.dict", "Words of typed commands.", command_words | checkpoints)
    write(FUZZ / "parser" / "parser.dict", "Words of typed commands.", command_words)

    json_tokens = {"{", "}", "[", "]", ":", ",", "true", "false", "null", '""', "0", "-1",
                   "1e309", "9223372036854775808", "\\u0000", "\\ud800", "\r\n"}
    content_tokens = json_tokens | {json.dumps(k) for k in keys}
    content_tokens |= {json.dumps(s) for s in strings if len(s) <= 24}
    write(FUZZ / "content" / "content.dict", "JSON and the words of the shipped world.",
          content_tokens)

    save_keys, save_strings = set(), set()
    for seed in sorted((FUZZ / "save" / "corpus").glob("*")):
        # The fuzzer's merged inputs are kept too, and most are no longer JSON.
        try:
            walk(json.loads(seed.read_text(errors="replace")), save_keys, save_strings)
        except json.JSONDecodeError:
            continue
    save_tokens = json_tokens | {json.dumps(k) for k in save_keys | keys}
    save_tokens |= {json.dumps(s) for s in save_strings | strings if len(s) <= 24}
    write(FUZZ / "save" / "save.dict", "JSON, the save file's members and the world's words.",
          save_tokens)

    path_words = {"/", "\\", ".", "..", "../", "..\\", "./", "//", "C:", "c:\\", "\t", "\n",
                  "#", "%", "app/", "runtime/", "app/KORVEN/saves/korven_save.json",
                  "runtime/libkorven.so", ".carried-save", ".bundle-version", "PK\x03\x04",
                  "PK\x01\x02", "PK\x05\x06"}
    write(FUZZ / "entry_path" / "entry_path.dict", "Archive entry names.", path_words)
    write(FUZZ / "unpack" / "unpack.dict", "Archive entry names and zip signatures.", path_words)


if __name__ == "__main__":
    main()
