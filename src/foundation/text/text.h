// Texts are CP437 byte strings, never re-encoded: what is read is what is written.
#pragma once

#include <cstddef>
#include <string>

namespace zel {

using Text = std::string;

// The longest text a run may build; joining beyond it is RunError 5.
inline constexpr std::size_t kMaxTextLength = 32767;

// CP437 bytes that the system writes by name.
inline constexpr char kBoxHorizontal = '\xC4';   // ─
inline constexpr char kBoxVertical = '\xB3';     // │
inline constexpr char kBoxTopLeft = '\xDA';      // ┌
inline constexpr char kBoxTopTee = '\xC2';       // ┬
inline constexpr char kBoxTopRight = '\xBF';     // ┐
inline constexpr char kBoxLeftTee = '\xC3';      // ├
inline constexpr char kBoxCross = '\xC5';        // ┼
inline constexpr char kBoxRightTee = '\xB4';     // ┤
inline constexpr char kBoxBottomLeft = '\xC0';   // └
inline constexpr char kBoxBottomTee = '\xC1';    // ┴
inline constexpr char kBoxBottomRight = '\xD9';  // ┘
inline constexpr char kBullet = '\xFE';          // ■
inline constexpr char kEndOfData = '\x1A';       // Ctrl-Z: text data ends here

}  // namespace zel
