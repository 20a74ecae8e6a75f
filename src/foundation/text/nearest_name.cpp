/*
 * Compares a word with known names by edit distance and keeps the closest.
 */
#include "foundation/text/nearest_name.h"

#include <algorithm>
#include <vector>

namespace zel {

std::size_t editDistance(const Text& a, const Text& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      // The row holds the distances from the first i bytes of `a` to each prefix of `b`; the three
      // choices are taking out, putting in, and changing or keeping.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::optional<NearestName> nearestName(const Text& word, std::span<const Text> known) {
  std::optional<NearestName> nearest;
  for (const Text& name : known) {
    const std::size_t distance = editDistance(word, name);
    // Strictly less, so the first of equals stays.
    if (!nearest || distance < nearest->distance) nearest = NearestName{name, distance};
  }
  return nearest;
}

}  // namespace zel
