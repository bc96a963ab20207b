// Folds shorter names into longer ones: "Smith" and "John" into "John Smith",
// "Rob" (when it speaks) into "Robert Smith". The folded names become the
// character's aliases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pelmora::extractor {

// A name that passed the threshold, with its totals over the manuscript.
// Scenes are positions in the extractor's input (for repeated ids, the first
// scene with that id), in the order in which the name was first counted there.
struct Candidate {
    std::string name;
    uint32_t mentions = 0;
    uint32_t dialogue = 0;
    std::vector<std::size_t> scenes;
};

// The working form of a character during resolution.
struct ResolvedName {
    std::string canonical;
    std::vector<std::string> aliases;
    std::vector<std::size_t> scenes;
    uint32_t mentions = 0;
    uint32_t dialogue = 0;
};

// Sorts the candidates (most words first, then by their UTF-8 bytes) and folds
// them into entries, each candidate joining the earliest-created entry it
// qualifies for. Returns the entries in creation order. An entry that received
// aliases has its scenes in input order, so its ends are its real first and
// last scenes.
std::vector<ResolvedName> resolve_names(std::vector<Candidate> candidates);

}  // namespace pelmora::extractor
