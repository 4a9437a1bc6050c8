#pragma once

#include <string>
#include <string_view>
#include <vector>

// A gettext catalogue as translators' tools write it: entries of msgid, msgid_plural and
// msgstr / msgstr[N], strings continued over lines, C escapes, # comments. Entries marked
// "#, fuzzy" are read but flagged, as msgfmt leaves them out. The first entry, of an empty
// msgid, is the header.
struct PoFile {
    struct Entry {
        std::string context;  // msgctxt
        std::string id, idPlural;
        std::vector<std::string> strings;  // msgstr, or msgstr[0], msgstr[1], …
        bool fuzzy = false;
        int line = 0;
    };
    std::vector<Entry> entries;

    // The file, or nothing useful with `error` naming the first bad line.
    static PoFile Parse(std::string_view text, std::string& error);
    // The value of a header field ("Plural-Forms"), empty when missing.
    std::string Header(std::string_view field) const;
};
