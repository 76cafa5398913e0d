// What a start-up step tells its caller: go on with the next step, or end the
// program. Ending is the front end's job; a step that returns End has already
// shown its message, so the caller only stops (and the desktop program quits).
#pragma once

namespace vexal {

enum class Outcome { Continue, End };

}  // namespace vexal
