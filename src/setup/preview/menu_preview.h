// "zel-setup preview": a doors menu file of any dialect shown as a caller would
// see it, or as plain text when the output is not a terminal.
#pragma once

#include <vector>

#include "console/cp437_glyphs.h"
#include "foundation/text/text.h"
#include "setup/command_words.h"
#include "setup/preview/menu_pieces.h"

namespace zel {

// The plain text: codes gone, "\n" line ends, a form feed line between pages,
// CP437 as UTF-8 glyphs, as bytes with control bytes as "?", or as ASCII
// stand-ins, by `encoding`.
Text plainPreview(const std::vector<MenuPiece>& pieces, GlyphEncoding encoding);

// The bytes for a terminal, one text per page: the BBS's colours as standard
// terminal colours (none without `colours`), a clear-screen code as a cleared
// screen.
std::vector<Text> terminalPreviewPages(const std::vector<MenuPiece>& pieces, GlyphEncoding encoding,
                                       bool colours = true);

// Reads `menuFile` and shows it on standard output: page by page with a key
// press between pages on a terminal, else as plain text. A failing read's
// RunError names the file.
void previewMenu(const Text& menuFile);

// The doors menu of the ZEL directory `zelDirectory` as a run would write it
// now from its ZEL.CFG and ZEL.DAT (its MENU-TEMPLATE included), shown as
// previewMenu shows a file. Writes and locks nothing once the doors are read.
void previewDirectoryMenu(const Text& zelDirectory);

// preview DIR [FILE]: a directory alone shows the menu a run would write; a file
// alone, or DIR and FILE, shows that file as it is.
class PreviewWords : public CommandWords {
 public:
  void take(const CLI::App& command, const Text& hint) override;

  Text directory;  // or the menu file, when it names no directory
  Text menuFile;
};

std::unique_ptr<CommandWords> declarePreview(CLI::App& app);
int runPreview(const CommandWords& words);

}  // namespace zel
