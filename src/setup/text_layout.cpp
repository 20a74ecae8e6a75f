/*
 * Lays out words for the terminal. wrappedParagraph lets wrappedLines do the breaking, at a width
 * reduced by the indent, and then indents what comes back.
 */
#include "setup/text_layout.h"

#include <sstream>

namespace zel {
namespace {

constexpr std::size_t kParagraphColumns = 78;

}  // namespace

Text wrappedLines(const Text& text, std::size_t width) {
  Text out;
  std::size_t lineLength = 0;
  std::istringstream words(text);
  Text word;
  while (words >> word) {
    // The 1 is the blank before the word: at width 10, a line of 5 takes a word of 4 but not one
    // of 5.
    if (lineLength > 0 && lineLength + 1 + word.size() > width) {
      out += '\n';
      lineLength = 0;
    } else if (lineLength > 0) {
      out += ' ';
      ++lineLength;
    }
    out += word;
    lineLength += word.size();
  }
  return out;
}

Text wrappedParagraph(const Text& text, std::size_t indent) {
  const Text lines = wrappedLines(text, kParagraphColumns - indent);
  Text out(indent, ' ');
  for (const char c : lines) {
    out += c;
    if (c == '\n') out += Text(indent, ' ');
  }
  return out + "\n";
}

Text joinedWords(const std::vector<Text>& words, std::string_view last) {
  Text joined;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Only the final gap gets `last`: with " or ", three words give "a, b or c".
    if (i > 0) joined += i + 1 == words.size() ? last : std::string_view(", ");
    joined += words[i];
  }
  return joined;
}

Text lowerCaseWords(Text text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace zel
