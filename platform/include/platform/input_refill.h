// Where the input queue gets more lines once it runs dry: a user typing at
// standard input. The command line's prompts ask the host's line source
// themselves; the queue's own readers (a dialog waiting for its "@" lines,
// a file dialog or message box peeking at the next line) ask the refill.
#pragma once

namespace arv {

// Called with nothing queued, it queues one more line and answers true, or
// false when no more will come. Null: none.
using InputRefill = bool (*)();
void input_set_refill(InputRefill refill);

}  // namespace arv
