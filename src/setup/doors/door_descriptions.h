// Door descriptions as the sysop gives them: on the command line or in a doors
// list, checked and turned into the CP437 text stored in ZEL.DAT.
#pragma once

#include <vector>

#include "foundation/text/text.h"

namespace zel {

// `given` in CP437 (see cp437FromInput) without its trailing blanks. Refuses,
// naming `where` ("the description", "doors.txt line 4"), a description that is
// not valid UTF-8, holds a character CP437 cannot show, is empty, holds a control
// byte, begins with the "DELETED" marker or is longer than 25 characters: the
// same rules on the command line and in a doors list, so nothing is stored other
// than as given.
Text doorDescription(const Text& given, const Text& where);

// The descriptions of a doors list: one per line, lines ended by CR LF, CR or LF,
// blank lines skipped, a UTF-8 byte-order mark and anything after a Ctrl-Z
// ignored. Refuses a list of more than 9998 doors and every line doorDescription
// refuses. `fileName` names the file in the messages.
std::vector<Text> descriptionsOfDoorsList(const Text& bytes, const Text& fileName);

}  // namespace zel
