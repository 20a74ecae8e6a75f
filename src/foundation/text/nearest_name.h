// The known word that a mistyped one comes closest to, for the hints of check
// and of a template's unknown field.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "foundation/text/text.h"

namespace zel {

// The fewest single bytes put in, taken out or changed that make `a` into `b`.
std::size_t editDistance(const Text& a, const Text& b);

// The first of `known` nearest to `word`, and how near it is; nothing for no words.
struct NearestName {
  Text name;
  std::size_t distance = 0;
};
std::optional<NearestName> nearestName(const Text& word, std::span<const Text> known);

// Near enough to be a slip of the keyboard: two bytes or fewer.
inline constexpr std::size_t kSlipDistance = 2;

}  // namespace zel
