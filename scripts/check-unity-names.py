#!/usr/bin/env python3
"""Fails when two sources of one library define the same file-scope name.

The build compiles the sources of a library (a folder whose CMakeLists.txt
calls veltorent_layer or veltorent_tests) in batches (32 sources of a layer,
24 of a test program), so names that are private to one source (in an
anonymous namespace, `static`, or a const variable at namespace scope) and the
classes a source defines meet those of the other sources of its batch. Two
sources defining one such name build today and break as soon as a new file
puts them into one batch; this check finds them first.

It reads the sources as text: comments, strings and preprocessor lines are
passed over, and only what is declared at namespace scope counts. Macro calls
(names in capitals, such as TEST) are not names.

Usage: check-unity-names.py [ROOT]   (the repository root by default)
"""

import pathlib
import re
import sys
from collections import defaultdict

LIBRARY_CALL = re.compile(r"^\s*veltorent_(layer|tests)\(", re.MULTILINE)
IDENTIFIER = re.compile(r"[A-Za-z_]\w*")
MACRO = re.compile(r"[A-Z][A-Z0-9_]*")
TYPE_HEAD = re.compile(r"(?:^|\s)(?:class|struct|union|enum(?:\s+class|\s+struct)?)\s+(?:\[\[[^\]]*\]\]\s*)?"
                       r"([A-Za-z_]\w*)\s*(?:final\s*)?(?::(?!:)|$)")


LITERAL_OR_COMMENT = re.compile(
    r'//[^\n]*|/\*.*?\*/|(?<![\w])(?:u8|u|U|L)?R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"'
    r"|(?<![\w])'(?:\\.|[^'\\\n])*'|^[ \t]*#(?:[^\n]*\\\n)*[^\n]*",
    re.DOTALL | re.MULTILINE)


def strip_code(text):
    """The text with comments, string and character literals and preprocessor
    lines blanked, line breaks kept."""
    def blank(match):
        literal = match.group(0)
        kept = '""' if literal[-1:] == '"' and literal.lstrip()[:1] != "#" else ""
        return kept + "\n" * match.group(0).count("\n")
    return LITERAL_OR_COMMENT.sub(blank, text)


def top_level(text):
    """`text` with everything inside (), <> and [] removed."""
    out, depth = [], 0
    for c in text:
        if c in "([<":
            depth += 1
        elif c in ")]>" and depth:
            depth -= 1
        elif depth == 0:
            out.append(c)
    return "".join(out)


def declared_name(head, opens_body):
    """The kind and name a namespace-scope declaration defines, or None when it
    defines nothing another source could clash with."""
    head = " ".join(head.split())
    if not head:
        return None
    head = re.sub(r"^template\s*<.*?>\s*(?=[A-Za-z])", "", head)
    first = IDENTIFIER.match(head)
    if not first:
        return None
    word = first.group(0)
    if word in ("static_assert", "extern", "friend", "namespace") or MACRO.fullmatch(word):
        return None
    if word == "using":
        alias = re.match(r"using\s+([A-Za-z_]\w*)\s*=", head)
        return ("type", alias.group(1), True) if alias else None
    if word == "typedef":
        names = IDENTIFIER.findall(top_level(head))
        return ("type", names[-1], True) if names else None
    flat = top_level(head)
    type_head = TYPE_HEAD.search(" " + flat)
    if type_head and "=" not in flat and (opens_body or flat.rstrip().endswith(type_head.group(1))):
        # A class or enum definition; a bare forward declaration defines nothing.
        return ("type", type_head.group(1), True) if opens_body else None
    internal_word = re.search(r"(?:^|\s)static\s", " " + head + " ") is not None
    if "=" in flat:
        name_part = flat.split("=", 1)[0]
    elif "(" in head and not opens_body or "(" in head.split("{", 1)[0]:
        # A function: its name stands before its parameter list.
        before = head.split("(", 1)[0]
        names = re.findall(r"(?:[A-Za-z_]\w*::)*~?[A-Za-z_]\w*|operator\W+", before)
        if not names or "::" in names[-1] or names[-1].startswith("operator"):
            return None
        name = names[-1]
        if MACRO.fullmatch(name):
            return None
        return ("function", name, internal_word)
    else:
        name_part = flat
    names = re.findall(r"(?:[A-Za-z_]\w*::)*[A-Za-z_]\w*", name_part)
    if not names or "::" in names[-1]:
        return None
    name = names[-1]
    specifiers = name_part[: name_part.rfind(name)]
    const_object = "constexpr" in specifiers or (
        re.search(r"\bconst\b", specifiers) is not None and "*" not in specifiers.split("const")[-1]
        and specifiers.strip().split()[-1:] != ["*"])
    internal = internal_word or (const_object and "inline" not in specifiers.split())
    return ("variable", name, internal)


def file_scope_names(text):
    """(namespace, kind, name, definition) of each name `text` defines at
    namespace scope that another source of its batch could clash with."""
    code = strip_code(text)
    found = []
    scopes = []  # "anon", a namespace name, or "" for extern "C"
    start = 0
    inner_depth = 0  # braces open inside a function, class or initializer
    for match in re.finditer(r"[{};]", code):
        c = match.group(0)
        if inner_depth:
            inner_depth += {"{": 1, "}": -1, ";": 0}[c]
            if inner_depth == 0:
                start = match.end()
            continue
        head = code[start:match.start()]
        start = match.end()
        if c == "{":
            ns = re.fullmatch(r"\s*(?:inline\s+)?namespace\s*([\w:]*)\s*", head)
            if ns:
                scopes.append(ns.group(1) or "anon")
            elif re.fullmatch(r'\s*extern\s*""\s*', head):
                scopes.append("")
            else:
                declared = declared_name(head, opens_body=True)
                if declared:
                    found.append((scopes[:], declared, head))
                inner_depth = 1
        elif c == "}":
            if scopes:
                scopes.pop()
        else:
            declared = declared_name(head, opens_body=False)
            if declared:
                found.append((scopes[:], declared, head))
    names = []
    for path, (kind, name, internal), head in found:
        if kind == "type" or internal or "anon" in path:
            namespace = "::".join(s for s in path if s and s != "anon")
            names.append((namespace, kind, name, " ".join(head.split()) if kind == "type" else ""))
    return names


def libraries(root):
    for cmake in sorted(root.rglob("CMakeLists.txt")):
        if "build" in cmake.relative_to(root).parts[:1]:
            continue
        if LIBRARY_CALL.search(cmake.read_text(encoding="utf-8")):
            yield cmake.parent


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    clashes = 0
    for library in libraries(root):
        defined = defaultdict(list)
        for source in sorted(library.rglob("*.cpp")):
            for namespace, kind, name, definition in sorted(set(file_scope_names(source.read_text(encoding="utf-8")))):
                defined[(namespace, name)].append((source.relative_to(root), kind, definition))
        for (namespace, name), places in sorted(defined.items()):
            if len({path for path, _, _ in places}) < 2:
                continue
            if all(kind == "type" and definition.startswith("using ") for _, kind, definition in places) and len(
                    {definition for _, _, definition in places}) == 1:
                continue  # one alias declared alike in several sources is no clash
            clashes += 1
            where = ", ".join(f"{path} ({kind})" for path, kind, _ in places)
            shown = f"{namespace}::{name}" if namespace else name
            print(f"{library.relative_to(root)}: {shown} is defined at file scope in {where}")
    if clashes:
        print(f"{clashes} file-scope names stand in two sources of one library; a unity batch holding both "
              "fails to build. Give each a distinctive name or move the shared one into a header.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
