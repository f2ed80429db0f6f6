// The words of a note on an entry: what Commit says of the text it read, in the sentences of the
// program's string table.
#pragma once

#include <string>

#include "calc/entry.h"

namespace zendral {

// The note on `note`, about input `field`, as the person reads it: whole sentences from the
// string table (IDS_NOTE_*), with the input's name and unit from its row of kValuesFields;
// empty for a note of kind None with nothing about a follower.
//   LeftOut "25", ",000", Separators on the price
//       -> "Read as 25: ',000' was left out. Type figures without separators."
//   OutOfRange "150", highest "100", follower the money factor, on the interest rate
//       -> "The interest rate must be from 0 to 100 %; 150 was not taken, so the interest rate
//          and the money factor are now empty."
std::string NoteText(InputField field, const EntryNote& note);

}  // namespace zendral
